/*
 * Turns the two buttons of a stuck popup into calls on the in-game purchase popup. Force_Start has
 * to run at each opening, since it stores the close event and clears the guard that OnClickClose
 * sets. The buy button acts directly, while the close button builds a finishing step and lets
 * closeEvent decide when it runs.
 */
#include "shell/popups/PopupStuck.h"

#include <string>
#include <utility>

#include "board/GamePlayDatas.h"
#include "engine/Log.h"
#include "shell/Core.h"
#include "shell/popups/PopupManager.h"
#include "stage/InGame_PopupItem.h"

// A value outside the enum gives an empty name.
std::string_view PopupStuck::PageName(StuckPopupType type) {
  switch (type) {
    case StuckPopupType::StuckHoneyDipper: return "Hammer";
    case StuckPopupType::StuckLongGuideLine: return "LongGuide";
    case StuckPopupType::StuckRainbow: return "Rainbow";
    case StuckPopupType::StuckSwatter: return "Swatter";
    case StuckPopupType::StuckFireball: return "Fireball";
  }
  return "";
}

InGame_PopupItem* PopupStuck::Item() {
  if (!ingame_PopupItem.get()) ingame_PopupItem = engine::Ref<InGame_PopupItem>(InGame_PopupItem::FindInstance());
  return ingame_PopupItem.get();
}

void PopupStuck::Force_Start(CloseEvent event) {
  closeEvent = std::move(event);
  Item();
  isClicked = false;
}

void PopupStuck::OnClickBuy() {
  if (PopupManager* pm = Core::popupManager()) pm->TurnOffAll();
  if (InGame_PopupItem* item = Item()) item->Popup_Buy_Item(std::string(PageName(type)));
  else engine::Log::Error("stuck popup: no Popup_Ingame_item to buy from");
}

void PopupStuck::OnClickClose() {
  if (isClicked) return;
  isClicked = true;
  // The step may run after this popup has closed, so it holds its own reference and the retry
  // choice as it stood at the click, and nothing of the popup itself.
  const engine::Ref<InGame_PopupItem> item(Item());
  const bool retry = GamePlayDatas::willRetryInStuck;
  std::function<void()> finish = [item, retry] {
    InGame_PopupItem* page = item.get();
    if (!page) {
      engine::Log::Error("stuck popup: no Popup_Ingame_item to finish the stage with");
      return;
    }
    if (retry) page->Click_Retry();
    else page->Click_Close();
  };
  if (closeEvent) closeEvent(std::move(finish));
  else finish();
}
