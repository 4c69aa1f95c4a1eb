#pragma once
#include <cstdint>
#include <type_traits>

namespace engine {

class GameObject;
class Component;
class World;

/// A weak handle to a game object that can tell when the object was destroyed or handed out again by
/// the pool (each spawn renews the object's generation). get() is nullptr for a stale handle.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(GameObject* obj);  // NOLINT: implicit from a pointer
  ObjectRef(GameObject& obj) : ObjectRef(&obj) {}
  GameObject* get() const;
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectRef& o) const { return world_ == o.world_ && index_ == o.index_ && gen_ == o.gen_; }
  uint32_t generation() const { return gen_; }
  void reset() { *this = ObjectRef(); }

 private:
  uint32_t world_ = 0;  // id of the world, 0 for none
  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

/// A weak handle to a component of type T: stale once its object is stale or the component is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c);  // NOLINT: implicit from a pointer
  Ref(T& c) : Ref(&c) {}
  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return object_ == o.object_ && serial_ == o.serial_; }
  ObjectRef object() const { return object_; }
  void reset() { *this = Ref(); }

 private:
  ObjectRef object_;
  T* ptr_ = nullptr;
  uint64_t serial_ = 0;
};

}  // namespace engine
