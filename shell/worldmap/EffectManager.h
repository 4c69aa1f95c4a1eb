#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"

namespace engine {
class MessageBroker;
}

/// Flies honey coins to the honey counter. Anyone asks for it with CreateEffHoney (which publishes
/// EffHoney on the manager's own broker); the coins fly only while an EffectManager is enabled, and a
/// request made while none is enabled is lost. Coin k takes off 0.2 x (k + 1) s after the request
/// (its start marker shown from 0.2 s before), flies 0.3 s to 70 percent of the way while growing to
/// scale 3, then 0.2 s onto the counter, 20 units nearer the camera, back to scale 1; there its end
/// marker shows for 1 s. The honey itself is added by the caller; the coins only show it.
class EffectManager : public engine::Component {
 public:
  /// A request for coins: where they appear (world position) and how many fly.
  struct EffHoney {
    engine::Vec3 start{};
    int count = 0;
  };
  /// Where the coins start when the request's start is (0, 0, ...): a spot off the screen.
  static constexpr engine::Vec3 kOffScreenStart{-5.0f, -5.0f, -605.0f};

  /// Asks for `count` coins flying from `start` to the counter.
  static void CreateEffHoney(engine::Vec3 start, int count);

  /// The coins, and per coin a marker shown at its start and one shown on arrival (same lengths).
  std::vector<engine::ObjectRef> honeyEffect;
  std::vector<engine::ObjectRef> honeyEffectStart;
  std::vector<engine::ObjectRef> honeyEffectEnd;
  /// The honey counter the coins fly to.
  engine::ObjectRef honeyEnd;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Takes the honey references as the running set, hides every marker, puts every coin at the start
  /// (5 nearer the camera) and starts the coin routine for `count` coins.
  void CreateUIEffect(engine::Vec3 start, int count);
  /// Coin `index` has landed: its markers switch and the end marker goes 1 s later.
  void CreateUIEffect_End(int index);
  /// Hides every start and end marker of the running set.
  void TurnOffuiStartAndEndEffect();

 private:
  /// The broker that carries EffHoney, apart from the process-wide one; it lives for the run.
  static engine::MessageBroker& effectBroker();
  engine::Routine CoCreateUIEffect(int count);
  engine::Routine CoEffectEnd(int index);

  std::vector<engine::ObjectRef> uiEffect;
  std::vector<engine::ObjectRef> uiEffectStart;
  std::vector<engine::ObjectRef> uiEffectEnd;
  engine::ObjectRef uiEnd;
  engine::Subscription subscription_;
};
