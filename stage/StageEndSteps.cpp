#include "stage/StageEndSteps.h"

#include "board/GamePlayScene.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/input/UIControl.h"
#include "engine/render/TextRenderer.h"
#include "stage/InGame_PopupItem.h"

using engine::GameObject;

namespace {
void BuildEndObjects(GameObject& root) {
  engine::World& w = root.world();
  GameObject& popup = w.CreateObject("Popup_Ingame_item", &root);
  auto& item = popup.AddComponent<InGame_PopupItem>();
  GameObject& blind = w.CreateObject("Balck_BG", &popup);
  blind.SetActive(false);
  GameObject& top = w.CreateObject("Top_Bar", &popup);
  top.SetActive(false);
  GameObject& page = w.CreateObject("Popup_fail", &popup);
  page.transform().SetLocalPosition({0, 0, -210});
  w.CreateObject("Title", &page).AddComponent<engine::TextRenderer>("5 more bubbles?", 0.5f);
  GameObject& price = w.CreateObject("Text_Price", &page);
  price.transform().SetLocalPosition({0, -1, 0});
  item.text5BubblesPrice = &price.AddComponent<engine::TextRenderer>("", 0.4f);
  GameObject& close = w.CreateObject("Btn_Close", &page);
  close.transform().SetLocalPosition({2.5f, 2.5f, 0});
  auto& closer = close.AddComponent<InGame_PopupClose>();
  close.AddComponent<engine::UIControl>(engine::Vec2{1, 1}).onClick.Add([&closer] { closer.ClosePopup(); });
  page.SetActive(false);
  item.Balck_BG = engine::ObjectRef(&blind);
  item.Top_Bar = engine::ObjectRef(&top);
  item.item_5Bubbles = engine::ObjectRef(&page);
}
}  // namespace

void StageEndSteps::Add() {
  if (!GamePlayScene::HasStep("stage.end")) GamePlayScene::AddStep("stage.end", 310, BuildEndObjects);
}
