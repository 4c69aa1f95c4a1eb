#include "engine/physics/PhysicsSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kAngularDamping = 0.05f;

/// World x, y and z rotation (degrees) of a transform, as a body takes them.
Vec3 PoseOf(const Transform& t) {
  Vec3 p = t.position();
  return {p.x, p.y, t.eulerAngles().z};
}

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// (b2Fixture::GetUserData has no const form.)
Collider2D* ColliderOf(const b2Fixture* f) {
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

bool IsDynamic(const b2Body* b) { return b->GetType() == b2_dynamicBody; }

/// Collects the fixtures whose fat bounds overlap a box.
struct FixtureQuery : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* fixture) override {
    found.push_back(fixture);
    return true;
  }
};

/// Keeps the nearest hit of a ray; equal distances go to the collider created first.
struct NearestRay : b2RayCastCallback {
  Collider2D* best = nullptr;
  float fraction = 2;
  b2Vec2 point{}, normal{};
  float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float f) override {
    Collider2D* c = ColliderOf(fixture);
    if (!c) return -1;
    if (f < fraction || (f == fraction && best && c->physicsId() < best->physicsId())) {
      best = c;
      fraction = f;
      point = p;
      normal = n;
    }
    return f;
  }
};

}  // namespace

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {}

PhysicsSystem::~PhysicsSystem() {
  // The world destroys its objects before its systems, so normally nothing is left here.
  for (Collider2D* c : colliders_) {
    c->system_ = nullptr;
    c->fixtures_.clear();
    c->fixtureBody_ = c->staticBody_ = nullptr;
    c->owner_ = nullptr;
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->system_ = nullptr;
    rb->body_ = nullptr;
    rb->attached_.clear();
  }
}

PhysicsSystem& PhysicsSystem::Of(World& world) {
  if (auto* s = world.GetSystem<PhysicsSystem>()) return *s;
  return world.AddSystem<PhysicsSystem>(kOrder);
}

// ---- registration ----

void PhysicsSystem::Register(Rigidbody2D& rb) {
  Vec3 pose = PoseOf(rb.transform());
  b2BodyDef def;
  def.type = rb.type_ == RigidbodyType2D::Dynamic ? b2_dynamicBody : b2_kinematicBody;
  def.position = {pose.x, pose.y};
  def.angle = pose.z * kDeg2Rad;
  def.gravityScale = rb.gravityScale_;
  def.angularDamping = kAngularDamping;
  if (rb.type_ == RigidbodyType2D::Dynamic) def.linearVelocity = ToB2(rb.velocity_);
  def.enabled = false;  // OnEnable switches it on
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = world_->CreateBody(&def);
  rb.system_ = this;
  rb.syncedPose_ = pose;
  rb.massDirty_ = true;
  bodies_.push_back(&rb);
  ++ownerVersion_;
}

void PhysicsSystem::Unregister(Rigidbody2D& rb) {
  if (!rb.body_) return;
  // Its colliders fall back to the next rigidbody up, or become fixed, at the next sync; their pairs
  // carry on if they still touch then.
  for (Collider2D* c : rb.attached_) {
    c->fixtures_.clear();  // destroyed with the body
    c->fixtureBody_ = nullptr;
    c->built_ = {};
    c->owner_ = nullptr;
    c->ownerVersion_ = 0;
    c->changed_ = true;
  }
  rb.attached_.clear();
  world_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
  std::erase(bodies_, &rb);
  ++ownerVersion_;
}

void PhysicsSystem::Register(Collider2D& c) {
  c.system_ = this;
  c.id_ = nextColliderId_++;
  c.changed_ = true;
  colliders_.push_back(&c);  // ids grow, so the list stays in id order
}

void PhysicsSystem::Unregister(Collider2D& c) {
  contacts_.Forget(c);
  DestroyFixtures(c);
  DetachFromOwner(c);
  if (c.staticBody_) {
    world_->DestroyBody(c.staticBody_);
    c.staticBody_ = nullptr;
  }
  std::erase(colliders_, &c);
}

void PhysicsSystem::BodyOn(Rigidbody2D& rb) {
  if (!rb.body_) return;
  Vec3 pose = PoseOf(rb.transform());
  rb.body_->SetTransform({pose.x, pose.y}, pose.z * kDeg2Rad);
  rb.body_->SetEnabled(true);
  Moved(*rb.body_);
  rb.syncedPose_ = pose;
  for (Collider2D* c : rb.attached_) c->changed_ = true;
}

void PhysicsSystem::BodyOff(Rigidbody2D& rb) {
  if (!rb.body_) return;
  for (Collider2D* c : rb.attached_) contacts_.EndContactsOf(*c);
  rb.body_->SetLinearVelocity({0, 0});
  rb.body_->SetAngularVelocity(0);
  rb.body_->SetEnabled(false);
  rb.velocity_ = {};
}

void PhysicsSystem::ColliderOff(Collider2D& c) {
  contacts_.EndContactsOf(c);
  DestroyFixtures(c);
  c.changed_ = true;
}

void PhysicsSystem::ApplyBodyType(Rigidbody2D& rb) {
  if (!rb.body_) return;
  bool kinematic = rb.type_ == RigidbodyType2D::Kinematic;
  // SetType drops the body's contacts; FindNewContacts at the next sync brings back those that still
  // touch before the step evaluates them, so a pair that keeps touching sends no events.
  rb.body_->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
  if (kinematic) {
    rb.body_->SetLinearVelocity({0, 0});
    rb.body_->SetAngularVelocity(0);
  }
  rb.body_->SetAwake(true);
  rb.massDirty_ = true;
  for (Collider2D* c : rb.attached_) c->changed_ = true;
}

void PhysicsSystem::ApplyTrigger(Collider2D& c) {
  // Box2D wakes the bodies of a solid contact that ends, but not of one whose side turns into a sensor:
  // a body asleep on a collider that becomes a trigger would stay where it was, in the air. The dynamic
  // bodies it touches are woken here.
  if (c.fixtureBody_)
    for (b2ContactEdge* e = c.fixtureBody_->GetContactList(); e; e = e->next)
      if (IsDynamic(e->other) &&
          (ColliderOf(e->contact->GetFixtureA()) == &c || ColliderOf(e->contact->GetFixtureB()) == &c))
        e->other->SetAwake(true);
  for (b2Fixture* f : c.fixtures_) f->SetSensor(c.isTrigger_);
  c.changed_ = true;
}

void PhysicsSystem::ApplyMaterial(Collider2D& c) {
  for (b2Fixture* f : c.fixtures_) {
    f->SetFriction(c.friction_);
    f->SetRestitution(c.bounciness_);
  }
  if (!c.fixtureBody_) return;
  for (b2ContactEdge* e = c.fixtureBody_->GetContactList(); e; e = e->next) {
    b2Contact* k = e->contact;
    if (ColliderOf(k->GetFixtureA()) == &c || ColliderOf(k->GetFixtureB()) == &c) {
      k->ResetFriction();
      k->ResetRestitution();
    }
  }
}

// ---- sync ----

Rigidbody2D* PhysicsSystem::ResolveOwner(Collider2D& c) {
  bool valid = c.ownerVersion_ == ownerVersion_;
  if (valid) {
    // The cached chain runs from the collider's transform up to its owner's (or to the root).
    const Transform* t = &c.transform();
    for (Transform* cached : c.chain_) {
      if (t != cached) { valid = false; break; }
      t = t->parent();
    }
    if (valid && !c.owner_ && t) valid = false;
  }
  if (valid) return c.owner_;
  Rigidbody2D* found = nullptr;
  c.chain_.clear();
  for (Transform* t = &c.transform(); t; t = t->parent()) {
    c.chain_.push_back(t);
    auto* rb = t->gameObject().GetComponent<Rigidbody2D>();
    if (rb && rb->body_) {
      found = rb;
      break;
    }
  }
  c.ownerVersion_ = ownerVersion_;
  if (found != c.owner_) {
    DestroyFixtures(c);
    DetachFromOwner(c);
    c.owner_ = found;
    if (found) found->attached_.push_back(&c);
    c.changed_ = true;
  }
  return found;
}

void PhysicsSystem::DetachFromOwner(Collider2D& c) {
  if (!c.owner_) return;
  std::erase(c.owner_->attached_, &c);
  c.owner_ = nullptr;
}

void PhysicsSystem::SyncBody(Rigidbody2D& rb) {
  if (!rb.body_ || !rb.isActiveAndEnabled()) return;
  Vec3 pose = PoseOf(rb.transform());
  if (pose == rb.syncedPose_) return;
  // Game code moved the transform: the body goes there (a dynamic body keeps its velocity).
  rb.body_->SetTransform({pose.x, pose.y}, pose.z * kDeg2Rad);
  Moved(*rb.body_);
  rb.syncedPose_ = pose;
  for (Collider2D* c : rb.attached_) c->changed_ = true;
}

void PhysicsSystem::BuildShapes(Collider2D& c, const Transform& bodyTransform, ShapeSet2D& out) const {
  c.LocalShape(out);
  const Transform& ct = c.transform();
  Vec3 bodyScale = bodyTransform.lossyScale();
  for (Vec2& p : out.points) {
    // Up the chain to the body's object with each link's local pose, then the body object's scale:
    // the body's frame carries its position and z rotation but no scale.
    Vec3 q{p.x, p.y, 0};
    for (const Transform* t = &ct; t && t != &bodyTransform; t = t->parent()) {
      q = Vec3::Scale(q, t->localScale());
      if (t->localEulerAngles() != Vec3{}) q = t->localRotation() * q;
      q = q + t->localPosition();
    }
    q = Vec3::Scale(q, bodyScale);
    p = {q.x, q.y};
  }
  if (out.kind == ShapeSet2D::Kind::Circle) {
    Vec3 s = ct.lossyScale();
    out.radius *= std::max(std::fabs(s.x), std::fabs(s.y));
  }
}

void PhysicsSystem::CreateFixtures(Collider2D& c, b2Body& body) {
  c.fixtureBody_ = &body;
  b2FixtureDef def;
  def.isSensor = c.isTrigger_;
  def.friction = c.friction_;
  def.restitution = c.bounciness_;
  def.density = 1;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  const ShapeSet2D& s = c.built_;
  switch (s.kind) {
    case ShapeSet2D::Kind::Circle: {
      if (s.points.empty() || !(s.radius > 0)) break;
      b2CircleShape circle;
      circle.m_p = ToB2(s.points[0]);
      circle.m_radius = s.radius;
      def.shape = &circle;
      c.fixtures_.push_back(body.CreateFixture(&def));
      break;
    }
    case ShapeSet2D::Kind::Polygon: {
      // Box2D needs a hull with area whose corners are apart by more than its slop.
      size_t n = s.points.size();
      if (n < 3 || n > b2_maxPolygonVertices) break;
      float area2 = 0;
      bool apart = true;
      b2Vec2 v[b2_maxPolygonVertices];
      for (size_t i = 0; i < n; ++i) {
        Vec2 a = s.points[i], b = s.points[(i + 1) % n];
        area2 += a.x * b.y - a.y * b.x;
        if ((b - a).Magnitude() <= b2_linearSlop) apart = false;
        v[i] = ToB2(a);
      }
      if (!apart || std::fabs(area2) <= b2_linearSlop * b2_linearSlop) break;
      b2PolygonShape poly;
      poly.Set(v, static_cast<int32>(n));
      def.shape = &poly;
      c.fixtures_.push_back(body.CreateFixture(&def));
      break;
    }
    case ShapeSet2D::Kind::Edges: {
      for (size_t i = 0; i + 1 < s.points.size(); ++i) {
        Vec2 a = s.points[i], b = s.points[i + 1];
        if ((b - a).Magnitude() <= b2_linearSlop) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(ToB2(a), ToB2(b));
        def.shape = &edge;
        c.fixtures_.push_back(body.CreateFixture(&def));
      }
      break;
    }
  }
  Moved(body);
}

void PhysicsSystem::DestroyFixtures(Collider2D& c) {
  if (c.fixtureBody_) {
    for (b2Fixture* f : c.fixtures_) c.fixtureBody_->DestroyFixture(f);
    if (c.owner_) c.owner_->massDirty_ = true;
  }
  c.fixtures_.clear();
  c.fixtureBody_ = nullptr;
  c.built_ = {};
}

void PhysicsSystem::SyncCollider(Collider2D& c) {
  bool live = c.isActiveAndEnabled();
  Rigidbody2D* owner = live ? ResolveOwner(c) : c.owner_;
  if (live && owner && !owner->isActiveAndEnabled()) live = false;
  if (!live) {
    if (c.fixtureBody_) ColliderOff(c);
    return;
  }
  b2Body* body;
  const Transform* bodyTransform;
  if (owner) {
    body = owner->body_;
    bodyTransform = &owner->transform();
  } else {
    Vec3 pose = PoseOf(c.transform());
    if (!c.staticBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = {pose.x, pose.y};
      def.angle = pose.z * kDeg2Rad;
      c.staticBody_ = world_->CreateBody(&def);
      c.staticPose_ = pose;
    } else if (pose != c.staticPose_) {
      c.staticBody_->SetTransform({pose.x, pose.y}, pose.z * kDeg2Rad);
      c.staticPose_ = pose;
      c.changed_ = true;
      Moved(*c.staticBody_);
    }
    body = c.staticBody_;
    bodyTransform = &c.transform();
  }
  // A collider on its body's own object changes shape only through its settings or its scale; one on
  // a child also through the poses between them, so it is recomputed each time.
  Vec3 scale = c.transform().lossyScale();
  bool onBodyObject = bodyTransform == &c.transform();
  if (onBodyObject && !c.shapeDirty_ && body == c.fixtureBody_ && scale == c.builtScale_) return;
  BuildShapes(c, *bodyTransform, scratch_);
  c.shapeDirty_ = false;
  c.builtScale_ = scale;
  if (body != c.fixtureBody_ || scratch_ != c.built_) {
    DestroyFixtures(c);
    c.built_ = scratch_;
    CreateFixtures(c, *body);
    c.changed_ = true;
    if (owner) owner->massDirty_ = true;
  }
}

void PhysicsSystem::ApplyMass(Rigidbody2D& rb) {
  rb.massDirty_ = false;
  b2Body* b = rb.body_;
  if (!b || !IsDynamic(b)) return;
  // The mass is the body's own setting; the colliders only give its distribution (inertia).
  b->ResetMassData();
  b2MassData md;
  b->GetMassData(&md);
  if (md.mass > 0) {
    md.I *= rb.mass_ / md.mass;
  } else {
    md.I = 0;
    md.center.SetZero();
  }
  md.mass = rb.mass_;
  b->SetMassData(&md);
}

void PhysicsSystem::Moved(b2Body& body) {
  // A dynamic body wakes itself. Others are not woken: an idle kinematic body left asleep costs the
  // step nothing, which matters for a board of them that scrolls; their partners are woken instead.
  if (IsDynamic(&body))
    body.SetAwake(true);
  else
    movedBodies_.push_back(&body);  // a body listed twice is harmless
}

void PhysicsSystem::FindNewContacts() {
  // Pairs of proxies created or moved since the last step become contacts now, so that the step
  // evaluates them at once (Box2D alone would wait for the end of the step): a body that changes type
  // or a collider that is rebuilt keeps touching without a gap.
  const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
  // A fixed or kinematic body that moved or was rebuilt wakes the sleeping dynamic bodies it now meets,
  // or their contacts would not be evaluated.
  for (b2Body* b : movedBodies_)
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
      if (IsDynamic(e->other)) e->other->SetAwake(true);
  movedBodies_.clear();
}

void PhysicsSystem::Sync() {
  for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
  for (size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i]);
  for (Rigidbody2D* rb : bodies_)
    if (rb->massDirty_) ApplyMass(*rb);
  FindNewContacts();
}

// ---- step ----

void PhysicsSystem::OnFixedStep() { Simulate(static_cast<float>(Clock::kFixedDeltaTime)); }

void PhysicsSystem::Simulate(float dt) {
  Sync();
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  WriteBack();
  GatherContacts();
  contacts_.EndStep();
  contacts_.Dispatch();
}

void PhysicsSystem::WriteBack() {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b || !b->IsEnabled() || !IsDynamic(b) || !b->IsAwake()) continue;
    Transform& t = rb->transform();
    b2Vec2 p = b->GetPosition();
    t.SetPosition({p.x, p.y, t.position().z});
    float angle = NormalizeAngle(b->GetAngle() * kRad2Deg);
    if (angle != rb->syncedPose_.z) {
      Vec3 e = t.eulerAngles();
      t.SetEulerAngles({e.x, e.y, angle});
    }
    // What the transform now reads, so that only a move by game code counts as a change.
    rb->syncedPose_ = PoseOf(t);
  }
}

void PhysicsSystem::GatherContacts() {
  for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext()) {
    if (!k->IsTouching()) continue;
    Collider2D* x = ColliderOf(k->GetFixtureA());
    Collider2D* y = ColliderOf(k->GetFixtureB());
    if (x && y && x != y) contacts_.Observe(*x, *y, k, false);
  }

  overlaps_.Find(colliders_, *world_, contacts_);
  for (Collider2D* c : colliders_) c->changed_ = false;
}

// ---- queries ----

std::vector<Collider2D*> PhysicsSystem::OverlapPointAll(Vec2 point) {
  Sync();
  FixtureQuery query;
  b2AABB box;
  box.lowerBound = {point.x - b2_epsilon, point.y - b2_epsilon};
  box.upperBound = {point.x + b2_epsilon, point.y + b2_epsilon};
  world_->QueryAABB(&query, box);
  std::vector<Collider2D*> out;
  for (b2Fixture* f : query.found) {
    Collider2D* c = ColliderOf(f);
    if (c && f->TestPoint(ToB2(point)) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  std::sort(out.begin(), out.end(), [](Collider2D* a, Collider2D* b) { return a->physicsId() < b->physicsId(); });
  return out;
}

Collider2D* PhysicsSystem::OverlapPoint(Vec2 point) {
  auto all = OverlapPointAll(point);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance) {
  RaycastHit2D hit;
  Vec2 dir = direction.Normalized();
  // Box2D does not report a ray that starts inside a shape: that case is a point query.
  if (Collider2D* inside = OverlapPoint(origin)) {
    hit.collider = inside;
    hit.point = origin;
    hit.normal = -dir;
    hit.distance = 0;
    return hit;
  }
  if (dir == Vec2{} || !(distance > 0)) return hit;
  // An unlimited ray ends just past the farthest shape, which keeps Box2D's fractions precise.
  float reach = 0;
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    if (!b->IsEnabled()) continue;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      const b2AABB& box = f->GetAABB(0);
      float dx = std::max(std::fabs(box.lowerBound.x - origin.x), std::fabs(box.upperBound.x - origin.x));
      float dy = std::max(std::fabs(box.lowerBound.y - origin.y), std::fabs(box.upperBound.y - origin.y));
      reach = std::max(reach, std::sqrt(dx * dx + dy * dy));
    }
  }
  if (reach == 0) return hit;
  float length = std::min(distance, reach + 1.0f);
  NearestRay ray;
  b2Vec2 p1 = ToB2(origin);
  b2Vec2 p2 = ToB2(origin + dir * length);
  world_->RayCast(&ray, p1, p2);
  if (!ray.best) return hit;
  hit.collider = ray.best;
  hit.point = FromB2(ray.point);
  hit.normal = FromB2(ray.normal);
  hit.distance = ray.fraction * length;
  return hit;
}

}  // namespace engine
