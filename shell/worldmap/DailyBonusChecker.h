#pragma once
#include "data/DateTime.h"
#include "engine/Component.h"
#include "engine/Ref.h"

/// On the world map: each time it is enabled (each time the map is shown) it pops the daily bonus
/// panel in while today's bonus is still open, that is while the player's last claim
/// (UserData::AttenDateTime) is the minimum date-time or lies on another local calendar date than now.
class DailyBonusChecker : public engine::Component {
 public:
  /// The daily bonus panel ("Panel_DailyBonus").
  engine::ObjectRef goPopupDailyBounus;

  /// Builds the map's daily bonus under `mapRoot`: the panel (Popup_DailyBonus::Build) and the object
  /// "DailyBonusChecker" carrying this component, which pops it in.
  static DailyBonusChecker& Build(engine::GameObject& mapRoot);

  void OnEnable() override;

  /// True when a claim made at `claim` leaves the bonus open at `now`: no claim yet, or the two fall on
  /// different local calendar dates (a later or an earlier one).
  static bool IsBonusOpen(DateTime claim, DateTime now);
  /// The panel's pop-in: nothing for a missing target; otherwise scale 0, active, then four in-out
  /// quadratic scale steps to (1.3, 1.3), (1.2, 1.0), (1.0, 1.1) and (1, 1) in 0.05, 0.1, 0.15 and 0.2 s.
  static void PopIn(engine::GameObject* target);
};
