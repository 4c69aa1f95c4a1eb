#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/MessageBroker.h"
#include "engine/Observable.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"

/// The busy overlay: shown, with the UI input switched off, while at least one long operation has
/// said Inc and not yet Dec. The count never goes below 0, and disabling the overlay's owner resets
/// it (the overlay hides and input returns).
class Indicator : public engine::Component {
 public:
  struct Msg {
    bool inc = false;  ///< true adds one busy user, false removes one
  };

  engine::ObjectRef goTarget;
  engine::Observable<int> count{0};

  /// The broker that carries Msg for the whole run.
  static engine::MessageBroker& indicatorBroker();
  static void Inc() { indicatorBroker().Publish(Msg{true}); }
  static void Dec() { indicatorBroker().Publish(Msg{false}); }

  /// The count of the enabled indicators of the current world added up (0 when there is none).
  static int BusyCount();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Show(bool busy);
  engine::ReadOnlyObservable<bool> busy_;
  engine::Subscription shown_, messages_;
};

/// A looping frame animation: the set frames of `goAni` take turns, one shown at a time, each for
/// `delta` seconds (a frame that overshoots drops the remainder).
class IndicatorLoadingAni : public engine::Component {
 public:
  std::vector<engine::ObjectRef> goAni;
  float delta = 0.1f;
  std::vector<engine::ObjectRef> listAni;
  float updateTime = 0;

 protected:
  void Awake() override;
  void Update() override;
};
