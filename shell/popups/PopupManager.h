#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class UICamera;
class World;
}
class OrientationManager;

/// Owns one instance of every out-of-game popup (scene object "PopupManager") and opens and closes them
/// by type: an open popup is active with the dimmer behind it and plays a short pop-in; only one popup
/// counts as current at a time.
class PopupManager : public engine::Component {
 public:
  enum class PopupType : int32_t {
    HoneyStore = 0,
    LevelStart = 1,
    AskForLives = 2,
    AskForLives_Scrollable = 3,
    Congratulations = 4,
    Completed = 5,
    Failed = 6,
    Rankbox_Scrollable = 7,
    Rankbox_Scrollable_Vertical = 8,
    CommingSoon = 9,
    ConnectLost = 10,
    Quit = 11,
    RateMe = 12,
    DailyBonus = 13,
    FailedLowPoint = 14,
    StarterPack = 15,
    StuckHoneyDipper = 16,
    StuckLongGuideLine = 17,
    StuckRainbow = 18,
    StuckSwatter = 19,
    StuckFireball = 20,
    NewItemFireball = 21,
    DefaultEvent = 22,
    All = 23,
    None = 24,
  };

  engine::ObjectRef honeyStorePopup, levelStartPopup, congratulationsPopup, completedPopup, failedPopup,
      rankboxPopup_Scrollable, rankboxPopup_Scrollable_Vertical, commingsoonDarariPopup, connectlostPopup, quitPopup,
      rateMePopup, dailyBonusPopup, failedLowPointPopup, starterPackPopup, stuckHoneyDipperPopup,
      stuckLongGuideLinePopup, stuckRainbowPopup, stuckSwatterPopup, stuckFireballPopup, newItemFireballPopup,
      defaultEventPopup, tokenExchangePopup;
  /// The dimmer ("Img_Popup_Blind" under "Popups").
  engine::ObjectRef imgPopupBlind;
  /// "Popups", the parent of every popup; empty until the first Force_Start.
  engine::ObjectRef popups_Transform;
  /// The touch camera of the object "3DCamera", switched off while a popup is open (outside the
  /// title). Empty while no scene has such an object; then nothing is switched.
  engine::Ref<engine::UICamera> uiCameraInCamera3D;
  /// Found by the name "OrientationManager".
  engine::Ref<OrientationManager> orientationManager;
  float popupRatio = 1.0f;
  PopupType currentPopupType = PopupType::None;
  PopupType beforePopupType = PopupType::None;
  /// The type and the action given to the last TurnOn (stored, never run).
  std::pair<PopupType, std::function<void()>> afterCloseWindowEvent{PopupType::None, {}};

  /// The component on "PopupManager", or nullptr when there is no such object.
  static PopupManager* FindInstance();
  /// Creates "PopupManager" (under `parent`, or as a root object) with its "Popups" parent (at world
  /// z -600, in front of every scene) and dimmer in `world`, registers the templates the pool lacks,
  /// and runs Force_Start when `startNow` (the start-up scene leaves that to the first world-map entry).
  static PopupManager& CreateInScene(engine::World& world, engine::GameObject* parent = nullptr, bool startNow = true);
  /// Registers in "PoolManager" the connection-lost popup ("Popup_Connectlost", with its Popup_Connectlost,
  /// "btn_Retry" and close button) and a plain titled panel with a close button under each other popup
  /// template name it does not hold yet. Each panel takes the touches that land on it.
  static void RegisterPanelTemplates();
  /// The template name of a type ("Popup_Failed" ...); empty for a type without a popup.
  static std::string_view TemplateName(PopupType type);
  /// The name of a type ("Failed" ...); "None" for a value that names no type.
  static std::string_view TypeName(PopupType type);

  /// Spawns the popups that do not exist yet, parents all of them under "Popups", hides them and the
  /// dimmer, and sets both popup types to None. The rankbox is anchored to the middle of the camera of
  /// "MainCamera2d" (offset (0, 90)); outside the title the touch camera of "3DCamera" is looked up.
  void Force_Start();
  /// Opens the popup of `type` with the dimmer and its pop-in and makes it current; returns the popup
  /// object (nullptr for None or a type without a popup). `afterCloseWindow` is stored, never run.
  /// Outside the title an open options menu folds first and the 3D touch camera is switched off.
  engine::GameObject* TurnOn(PopupType type, std::function<void()> afterCloseWindow = {});
  /// Closes by type (All closes every popup) with the dimmer; no popup is current afterwards. Outside
  /// the title the 3D touch camera is switched on again.
  void TurnOff(PopupType type);
  /// Closes that popup object and the dimmer (a close button passes its popup); outside the title the
  /// 3D touch camera is switched on again.
  void TurnOff(engine::GameObject& popup);
  /// TurnOff(All).
  void TurnOffAll() { TurnOff(PopupType::All); }
  /// The popup object of a type (nullptr when it has none or it does not exist).
  engine::GameObject* PopupOf(PopupType type);

 private:
  engine::ObjectRef* FieldOf(PopupType type);
  /// The activation rules: the popup of `type` (every popup for All) and the dimmer take `on`; the
  /// honey store also moves the play screen's top bar in play, and the fail popup's click guard clears.
  void SetState(PopupType type, bool on);
  /// Switches the 3D touch camera, unless the title is shown.
  void SetUICamera(bool on);
};
