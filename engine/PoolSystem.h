#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Pool.h"
#include "engine/World.h"

namespace engine {

/// Holds the named pools of one world and their bookkeeping (order 500, added on first use):
/// which pool and template each instance belongs to, whether it is out, and the delayed despawns,
/// which run in OnUpdate once their game time has come.
class PoolSystem : public System {
 public:
  static constexpr int kOrder = 500;

  explicit PoolSystem(World& world);
  ~PoolSystem() override;

  /// The pool system of `world`, added when absent.
  static PoolSystem& Of(World& world);

  /// The pool `name`, made on first use.
  Pool& Get(std::string_view name);

  void OnUpdate() override;
  void OnObjectDestroyed(GameObject& obj) override;

 private:
  friend class Pool;
  struct Instance {
    Pool* pool = nullptr;
    std::string templateName;
    bool spawned = false;
    uint64_t life = 0;  // a serial number per spawn, never reused
  };
  struct DelayedDespawn {
    GameObject* obj;
    uint64_t life;
    double due;
  };
  /// The next name for an instance of `templateName`.
  std::string CloneName(std::string_view templateName);
  Instance* InstanceOf(const GameObject& obj);
  const Instance* InstanceOf(const GameObject& obj) const;

  World& world_;
  std::map<std::string, std::unique_ptr<Pool>, std::less<>> pools_;
  std::unordered_map<const GameObject*, Instance> instances_;
  std::map<std::string, int, std::less<>> cloneCounters_;
  std::vector<DelayedDespawn> delayed_;
  uint64_t nextLife_ = 1;
  int64_t lastFrame_ = -1;
};

}  // namespace engine
