#pragma once
#include "engine/Component.h"

/// The lives offers' buttons of the lives store. Each names an item row of the lives offers; a tap
/// checks the network first (offline: the connection-lost popup), then the honey balance against the
/// row's `normal_price` (short: the honey store). With enough honey nothing happens: the game keeps no
/// lives to grant and takes no honey. A missing row or a price that is not an integer is logged and
/// the tap does nothing more.
class Btn_LivesOffer : public engine::Component {
 public:
  explicit Btn_LivesOffer(int itemRow) : itemRow_(itemRow) {}
  void OnClick();
  int itemRow() const { return itemRow_; }

 protected:
  /// The button's name in the log lines.
  virtual const char* LogName() const = 0;

 private:
  int itemRow_;
};

/// 5 lives: item row 1.
class Btn_5Lives : public Btn_LivesOffer {
 public:
  Btn_5Lives() : Btn_LivesOffer(1) {}

 protected:
  const char* LogName() const override { return "Btn_5Lives"; }
};

/// 10 lives: item row 2.
class Btn_10Lives : public Btn_LivesOffer {
 public:
  Btn_10Lives() : Btn_LivesOffer(2) {}

 protected:
  const char* LogName() const override { return "Btn_10Lives"; }
};

/// 15 lives: item row 3.
class Btn_15Lives : public Btn_LivesOffer {
 public:
  Btn_15Lives() : Btn_LivesOffer(3) {}

 protected:
  const char* LogName() const override { return "Btn_15Lives"; }
};

/// The ads box's ad button: does nothing.
class Btn_ShowAds : public engine::Component {
 public:
  void OnClick() {}
};

/// The add-honey button ("+" by the honey counter): closes every popup and opens the honey store.
class Btn_Honey_Add : public engine::Component {
 public:
  void OnClick();
};

/// The level-start popup's play button: folds the options menu, sets the level the start-up state keeps
/// ready and switches to the play scene.
class Btn_Play : public engine::Component {
 public:
  void OnClick();
};
