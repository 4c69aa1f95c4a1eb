#pragma once
#include <memory>
#include <vector>

/// Base of the plain-object singletons (`class UserDataManager : public Singleton<UserDataManager>`).
/// The one T of the run is created with its parameterless constructor on the first call of Instance()
/// and kept for the run. After Destory() Instance() answers nullptr and nothing creates a new one.
template <class T>
class Singleton {
 public:
  virtual ~Singleton() = default;

  /// The one T of the run (created now if this is the first use); nullptr once it was destroyed.
  static T* Instance() {
    State& s = S();
    if (!s.created) {
      s.created = true;
      s.instance = std::make_unique<T>();
    }
    return s.instance.get();
  }

  /// Clears Instance for the rest of the run. The object itself stays alive until the end of the run,
  /// so a pointer a caller still holds does not dangle.
  virtual void Destory() {
    State& s = S();
    if (s.instance.get() == this) s.retired.push_back(std::move(s.instance));
  }

  /// Tests only: forgets the instance entirely, so the next Instance() creates a new one (as a new run
  /// of the program would). Pointers taken before become invalid.
  static void ResetForTests() { S() = State{}; }

 protected:
  Singleton() = default;

 private:
  struct State {
    bool created = false;
    std::unique_ptr<T> instance;
    std::vector<std::unique_ptr<T>> retired;
  };
  static State& S() {
    static State s;
    return s;
  }
};
