/*
 * Computes world positions, rotations and scales by walking the parent chain on every call, so a
 * moved parent shows at once and nothing has to be invalidated. The world setters work the other
 * way: they convert the value into the parent's space and store only local fields. Reparenting and
 * reordering keep the parent link and the parent's child list in step, and tell the world about
 * the change.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {
bool IsZAxisOnly(Vec3 e) { return NormalizeAngle(e.x) == 0 && NormalizeAngle(e.y) == 0; }
}  // namespace

Vec3 Transform::localEulerAngles() const {
  return {NormalizeAngle(localEuler_.x), NormalizeAngle(localEuler_.y), NormalizeAngle(localEuler_.z)};
}

Quat Transform::rotation() const {
  Quat q = localRotation();
  for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation() * q;
  return q;
}

// Adds the z angles when the whole chain turns only about z, which avoids the rounding of a trip
// through quaternions: 350 under a parent at 20 gives 370, reported as 10. One tilted ancestor is
// enough to fall back to the full rotation.
Vec3 Transform::eulerAngles() const {
  bool zOnly = true;
  float z = 0;
  for (const Transform* t = this; t; t = t->parent_) {
    if (!IsZAxisOnly(t->localEuler_)) { zOnly = false; break; }
    z += t->localEuler_.z;
  }
  if (zOnly) return {0, 0, NormalizeAngle(z)};
  return rotation().ToEuler();
}

// Takes the same z-only shortcut as eulerAngles: world z 10 under a parent at 30 gives -20, stored
// as 340. A root keeps the angles exactly as given, without normalizing them.
void Transform::SetEulerAngles(Vec3 world) {
  if (!parent_) { localEuler_ = world; return; }
  Vec3 pe = parent_->eulerAngles();
  if (IsZAxisOnly(world) && pe.x == 0 && pe.y == 0) {
    localEuler_ = {0, 0, NormalizeAngle(world.z - pe.z)};
    return;
  }
  SetRotation(Quat::Euler(world));
}

// World rotation is parent times local, so the parent's inverse has to be applied from the left.
void Transform::SetRotation(Quat world) {
  if (!parent_) { SetLocalRotation(world); return; }
  SetLocalRotation(parent_->rotation().Inverse() * world);
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
  return s;
}

// Each level scales, then rotates, then translates, and the result is a point in the next parent's
// space. With scale 2, no rotation and position 5, x = 1 becomes 2 and then 7.
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p = local;
  for (const Transform* t = this; t; t = t->parent_) {
    p = Vec3::Scale(p, t->localScale_);
    if (t->localEuler_ != Vec3{}) p = t->localRotation() * p;
    p = p + t->localPosition_;
  }
  return p;
}

Vec3 Transform::position() const {
  if (!parent_) return localPosition_;
  return parent_->TransformPoint(localPosition_);
}

// Recurses to the root first, so the outermost transform is undone first; each level then reverses
// the steps of TransformPoint. With scale 2 and position 5, x = 7 becomes 2 and then 1. An axis
// with scale 0 cannot be inverted and yields 0 instead of a division by zero.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  p = p - localPosition_;
  if (localEuler_ != Vec3{}) p = localRotation().Inverse() * p;
  auto inv = [](float s) { return s != 0 ? 1.0f / s : 0.0f; };
  return Vec3::Scale(p, {inv(localScale_.x), inv(localScale_.y), inv(localScale_.z)});
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

// A transform counts as a child of itself, which is how SetParent also refuses to make a transform
// its own parent.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::Detach() {
  if (!parent_) return;
  owner_->world().TouchStructure();
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  parent_ = nullptr;
}

// Setting the current parent again returns early, so the sibling order stays as it is; a new
// parent gets the transform as its last child.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("SetParent: cannot parent '" + owner_->name() + "' under its own descendant");
    return;
  }
  Vec3 wp{}, ws{};
  Quat wr{};
  Vec3 we{};
  if (worldPositionStays) {
    // The world pose must be read before Detach, because these getters walk the old parent chain.
    wp = position();
    wr = rotation();
    we = eulerAngles();
    ws = lossyScale();
  }
  // Taken before the links change, so that OnParentChanged can compare the old active state with
  // the new one.
  bool wasActive = owner_->activeInHierarchy();
  Detach();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetEulerAngles(we);
    (void)wr;
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // Divides out the new parent's scale per axis: world scale 6 under a parent scale of 3 is
    // stored as 2. Under a parent scale of 0 the world value is stored unchanged.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    SetPosition(wp);
  }
  owner_->world().OnParentChanged(*owner_, wasActive);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[index];
}

// Takes the first child with a matching name at each level and never backtracks: if two children
// are named "a" and only the second has a "b", "a/b" is not found. An empty path gives nullptr,
// while a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->owner_->name() == part) { next = c; break; }
    if (!next) return nullptr;
    cur = next;
    // Needed because npos + 1 wraps to 0, which would leave the path unchanged and search for the
    // same name again.
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return owner_->world().RootIndex(*owner_);
  auto& sib = parent_->children_;
  return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

// Does nothing for a root, whose order the world holds. The index counts positions after this
// transform was taken out: moving A to 2 in A, B, C gives B, C, A.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  owner_->world().TouchStructure();
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  index = std::clamp(index, 0, static_cast<int>(sib.size()));
  sib.insert(sib.begin() + index, this);
}

// childCount() is one past the last valid place once this transform is taken out; the clamp in
// SetSiblingIndex brings it back.
void Transform::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->childCount() : 0); }

}  // namespace engine
