#include "stage/Tutorial_Manager.h"

// Filled in next.
void Tutorial_Manager::Force_Start() {}
void Tutorial_Manager::Click_OK_BT() {}
void Tutorial_Manager::SetActiveFalsePopup(const std::vector<engine::ObjectRef>&) {}
void Tutorial_Manager::SetTutorialTouchPoint(int) {}
void Tutorial_Manager::SetTouchPointStart() {}
void Tutorial_Manager::Tutorial_HoleSetting() {}
void Tutorial_Manager::SetTutorialTouchPointOff() {}
void Tutorial_Manager::Tutorial_After8_View() {}
void Tutorial_Manager::Tutorial_After8_ClickOk() {}
void Tutorial_Manager::SetHoneyChipAfterTutorial() {}
void Tutorial_Manager::SetHoneyChipAfterTutorial_After() {}
void Tutorial_Manager::Popup_Close_Tutorial5() {}
void Tutorial_Manager::Popup_Close_Tutorial6() {}
void Tutorial_Manager::Popup_Close_Tutorial8() {}
void Tutorial_Manager::Popup_Close_Tutorial22() {}
void Tutorial_Manager::Popup_Close_Tutorial26() {}
void Tutorial_Manager::Popup_Close_Tutorial61() {}
void Tutorial_Manager::Popup_Close_Tutorial411() {}
void Tutorial_Manager::Close_BlackBG() {}
void Tutorial_Manager::SetNewInit() {}
std::vector<std::string> Tutorial_Manager::ActivePanelNames() const { return {}; }
engine::Routine Tutorial_Manager::Delayland(int, int) { co_return; }
engine::Routine Tutorial_Manager::delayOKtime() { co_return; }
