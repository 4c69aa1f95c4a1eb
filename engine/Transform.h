#pragma once
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

/// Position, rotation and scale of a game object relative to its parent, plus the parent link and the
/// ordered children. Local Euler angles are kept as set (each reported in [0, 360)); world values are
/// derived from the parent chain on demand.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  /// Local Euler angles in degrees, each in [0, 360).
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(Vec3 e) { localEuler_ = e; }
  Quat localRotation() const { return Quat::Euler(localEuler_); }
  void SetLocalRotation(Quat q) { localEuler_ = q.ToEuler(); }

  /// World position.
  Vec3 position() const;
  void SetPosition(Vec3 world);
  /// World rotation.
  Quat rotation() const;
  void SetRotation(Quat world);
  /// World Euler angles in [0, 360). Chains that turn only about z stay exact.
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 world);
  /// Product of the scales up the chain (rotation ignored).
  Vec3 lossyScale() const;

  /// A local point to world space, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  Transform* parent() const { return parent_; }
  /// Reparents this transform (nullptr: to the root). With worldPositionStays the world pose is kept,
  /// otherwise the local pose is kept. Re-parenting under a descendant is refused with an error.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(children_.size()); }
  /// The child at an index, or nullptr outside the range.
  Transform* GetChild(int index) const;
  /// A direct child by exact name, or a path "a/b/c" of such names; active or not. nullptr when absent.
  Transform* Find(std::string_view nameOrPath) const;
  /// A copy of the children list, safe to walk while children are reparented away.
  std::vector<Transform*> children() const { return children_; }
  /// The children list itself, for walks that change no parent (no copy).
  const std::vector<Transform*>& childList() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsChildOf(const Transform& other) const;

 private:
  friend class World;
  void Detach();
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
