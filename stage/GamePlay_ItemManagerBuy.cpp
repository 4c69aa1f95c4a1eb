// The purchase of boosters and five more bubbles with honey, and the extra moves it shares with the
// retry wheel's reward.
#include <cstdint>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "board/BoardLog.h"
#include "board/GamePlayDatas.h"
#include "board/GamePlay_ShootManager.h"
#include "board/SceneLookup.h"
#include "data/JSON_Exchange_Honey_Root.h"
#include "data/NumberText.h"
#include "data/StaticSet.h"
#include "data/UserDataManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Transform.h"
#include "engine/render/TextRenderer.h"
#include "obstacles/QueenAnimation_Manager.h"
#include "shell/SceneManager.h"
#include "shell/popups/PopupManager.h"
#include "shell/popups/Popup_Connectlost.h"
#include "shell/sound/AudioPlay_Manager.h"
#include "stage/DarariAnimation_Manager.h"
#include "stage/GamePlay_ComboManager.h"
#include "stage/GamePlay_GameClearManager.h"
#include "stage/GamePlay_ItemManager.h"
#include "stage/GamePlay_Main.h"
#include "stage/InGame_PopupItem.h"

using Tarvello::LocalData::JSON_Exchange_Honey_Root;
using Tarvello::LocalData::UserDataManager;
using GPD = GamePlayDatas;
using PT = PopupManager::PopupType;

namespace {

// The honey the purchase under way has taken; a failed answer gives it back.
int honeyTakenByPurchase = 0;

// The world point where the extra-moves effect shows, in front of the board.
constexpr engine::Vec3 kPlusEffectPos{0, 0.85f, -301};

// Turns a result record into one line of JSON for the protocol log. The myinfo field is written as
// null whatever the record holds.
std::string RecordText(const JSON_Exchange_Honey_Root& record) {
  // Both sides of the conditional must have one type, so a missing value becomes a default-built
  // json, which dumps as null; a null in the log thus differs from an empty string.
  auto text = [](const std::optional<std::string>& v) { return v ? nlohmann::json(*v) : nlohmann::json(); };
  nlohmann::json items = nlohmann::json::array();
  for (const auto& i : record.item)
    items.push_back({{"iid", text(i.iid)}, {"cnt", text(i.cnt)}, {"valid_time", text(i.valid_time)}});
  return nlohmann::json{{"result", text(record.result)}, {"myinfo", nullptr}, {"item", items}}.dump();
}

// A count added to an owned count, held within the 32-bit range.
void Add(engine::Observable<int32_t>& owned, int cnt) {
  // The sum is formed in 64 bits because signed 32-bit overflow is undefined in C++. An owned
  // count of 2147483645 plus 5 is held at 2147483647 instead of wrapping to a negative count.
  int64_t sum = static_cast<int64_t>(owned.Value()) + cnt;
  if (sum > std::numeric_limits<int32_t>::max()) sum = std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) sum = std::numeric_limits<int32_t>::min();
  owned = static_cast<int32_t>(sum);
}

void HideLoadingScene() {
  if (auto* scenes = Wimbro2::GameStart::SceneManager::FindInstance()) scenes->HideLoadingScene();
}

// After a purchase from the stuck-level offer the level is retried or given up, as that offer chose.
void EndStuckOffer() {
  InGame_PopupItem* item = InGame_PopupItem::FindInstance();
  if (!item) return;
  if (GPD::willRetryInStuck)
    item->Click_Retry();
  else
    item->Click_Close();
}

// A failed answer gives back the honey its purchase took, saved at once.
void GiveHoneyBack() {
  // The amount is copied and cleared before it is returned, so a second call finds 0 and adds
  // nothing: 300 honey taken comes back as 300 once.
  const int honey = honeyTakenByPurchase;
  honeyTakenByPurchase = 0;
  if (honey > 0) UserDataManager::Instance()->IncHoney(honey);
}

}  // namespace

// The whole purchase runs within this call: honey off, a record with one entry built, the result
// step run. With 300 honey a price of 300 passes and leaves 0; with 299 the call returns with
// nothing changed and no popup.
void GamePlay_ItemManager::BuyItem(int type, int cnt, int honey) {
  auto& data = UserDataManager::Instance()->Data();
  if (data.Honey.Value() < honey) return;
  // Saved by the result step, with what it adds.
  data.Honey = data.Honey.Value() - honey;
  JSON_Exchange_Honey_Root record;
  record.result = resultCodeForTests ? resultCodeForTests : "1";
  record.item.push_back({std::to_string(type), std::to_string(cnt), std::nullopt});
  // Must be set before the result step runs, because a "0" or "-1" answer reads it there to know
  // how much to give back.
  honeyTakenByPurchase = honey;
  Item_Buy_Result(record);
  honeyTakenByPurchase = 0;
}

void GamePlay_ItemManager::Item_Buy_Result(const JSON_Exchange_Honey_Root& record) {
  if (StaticSet::IS_LOG_PROTOCOL) engine::Log::Info("protocol", "Item_Buy_Result / cData / " + RecordText(record));
  HideLoadingScene();
  InGame_PopupItem* popup = FindIfEmpty(inGame_PopupItem, "Popup_Ingame_item");
  // A missing result becomes an empty text, which matches none of the three codes below.
  const std::string result = record.result.value_or("");
  if (result == "1") {
    // Forgotten before anything is granted, so that honey spent on delivered goods can't be given
    // back by a later failed answer.
    honeyTakenByPurchase = 0;
    auto& items = UserDataManager::Instance()->Data().ItemInfo;
    for (const auto& entry : record.item) {
      // A missing or unreadable id becomes 0, which matches no case in either switch; the save,
      // the refresh and the closing of the popup still run for such an entry.
      const int iid = entry.iid ? Tarvello::LocalData::NumberText::TryInt(*entry.iid).value_or(0) : 0;
      const int cnt = Tarvello::LocalData::NumberText::ToInt(entry.cnt, 0, "bought count");
      // First pass: the goods are added. The item_N numbers don't follow the id order: id 9 goes
      // to item_1, while 7 and 8 go to item_2 and item_3.
      switch (iid) {
        case 7: Add(items.item_2, cnt); break;
        case 8: Add(items.item_3, cnt); break;
        case 9: Add(items.item_1, cnt); break;
        case 10: Add(items.item_4, cnt); break;
        case 13: Add(items.item_5, cnt); break;
        // Five more bubbles have no owned count; they are spent on the spot as extra moves.
        case 11: AddMoves(5, "Eff_Plus5bubble", true); break;
        case 1: BoardLog::InGame("5 Lives"); break;
        default: break;
      }
      // This save holds both the honey that BuyItem took and the goods just added.
      UserDataManager::Instance()->Save();
      SetItemCountText();
      if (popup) {
        popup->SetTopUIText();
        popup->isFailSound = false;
        popup->Close_Popup(true);
      }
      // With a stuck-level offer the stage is about to be retried or left, so the booster stays in
      // the owned count and the second switch, which would use it at once, is skipped.
      if (GPD::isAfterStuck) {
        EndStuckOffer();
        continue;
      }
      // Second pass: a bought booster is used straight away through its button handler. The unlock
      // flag and the new count are in place before the handler runs.
      switch (iid) {
        case 7: isAvailable_LongGuide = true; UseItem_LongGuide(); break;
        case 8: isAvailable_Hammer = true; UseItem_Hammer(); break;
        case 9: isAvailable_Rainbow = true; UseItem_Rainbow(); break;
        case 10: isAvailable_Swatter = true; break;  // the player presses it when it is wanted
        case 13: isAvailable_Fireball = true; UseItem_Fireball(); break;
        default: break;
      }
    }
    return;
  }
  if (result == "0") {
    engine::Log::Warning("Buy Item Fail Exception !!!!!!!!!!!!!!");
    GiveHoneyBack();
    HideLoadingScene();
    if (PopupManager* pm = PopupManager::FindInstance()) {
      // All popups go off before the connection popup is turned on; the other way round it would
      // be closed with them.
      pm->TurnOffAll();
      if (engine::GameObject* lost = pm->TurnOn(PT::ConnectLost))
        if (auto* c = lost->GetComponent<Popup_Connectlost>()) c->SetPopup();
    }
    // The stuck-level offer ends in its retry or close even when the purchase failed.
    if (GPD::isAfterStuck) {
      if (popup) popup->Close_Popup(true);
      EndStuckOffer();
    }
    return;
  }
  if (result == "-1") {
    GiveHoneyBack();
    if (PopupManager* pm = PopupManager::FindInstance()) pm->TurnOffAll();
    BoardLog::InGame("Buy Item Fail Not Honey !!!!!!!!!!!!!!");
    // Within a stage the player is led on to the page that sells honey; a stuck-level offer ends
    // instead.
    if (!GPD::isAfterStuck) {
      if (popup) popup->Popup_Buy_Honey();
    } else {
      if (popup) popup->Close_Popup(true);
      EndStuckOffer();
    }
    return;
  }
  honeyTakenByPurchase = 0;
}

void GamePlay_ItemManager::Buy_Item_Plus5Bubbles() {
  if (InGame_PopupItem* item = FindIfEmpty(inGame_PopupItem, "Popup_Ingame_item")) item->Popup_Buy_Item("Plus_bubble5");
}

void GamePlay_ItemManager::AddMoreMoveItem(EnumSpinReward type) {
  const bool fifteen = type == EnumSpinReward::More15Moves;
  // With false the face depends on the balls left: from 0 balls, 5 more gives 5 and the Bubbles5
  // face, while 15 more gives the Default face.
  AddMoves(fifteen ? 15 : 5, fifteen ? "Eff_Plus15bubble" : "Eff_Plus5bubble", false);
  SetItemCountText();
  if (InGame_PopupItem* popup = FindIfEmpty(inGame_PopupItem, "Popup_Ingame_item")) {
    popup->SetTopUIText();
    popup->isFailSound = false;
    popup->Close_Popup(true);
  }
}

void GamePlay_ItemManager::AddMoves(int moves, const char* effect, bool fiveLeftFace) {
  GamePlay_ShootManager* shoot = FindIfEmpty(gamePlay_ShootManager, "GamePlay_ShootManager");
  if (shoot) shoot->CheckRemainBubble_Change();

  engine::Pool& pool = engine::Pools::Get("PoolManager");
  if (pool.HasTemplate(effect))
    if (engine::GameObject* e = pool.Spawn(effect, kPlusEffectPos))
      StartRoutine("ResetPlus5_bubbleEffect", ResetPlus5_bubbleEffect(engine::ObjectRef(e)));

  AudioPlay_Manager::InGame_BuyItemRequest_BGM_Stop();
  engine::GameObject* comboObj = FindSceneObject("GamePlay_ComboManager");
  auto* combo = comboObj ? comboObj->GetComponent<GamePlay_ComboManager>() : nullptr;
  // Without a combo manager the combo counts as 0. Combos 0 to 4 bring the normal music, 5 to 8
  // the first fever track, 9 and up the second.
  const int current = combo ? combo->current_Combo : 0;
  if (current > 8)
    AudioPlay_Manager::InGame_Fever2_BGM_Play();
  else if (current > 4)
    AudioPlay_Manager::InGame_Fever1_BGM_Play();
  else
    AudioPlay_Manager::InGame_BGM_Play();
  AudioPlay_Manager::Plus_5Move();

  engine::GameObject* clearObj = FindSceneObject("GamePlay_GameClearManager");
  auto* clear = clearObj ? clearObj->GetComponent<GamePlay_GameClearManager>() : nullptr;
  // Lowered before the two clear calls further down, which then start from unset flags.
  if (clear) clear->isBeforeClearCheck = clear->isClearCheck = false;

  if (shoot) {
    // Raised before the queue is rebuilt and the clear check runs, so both work with the new
    // number of balls.
    shoot->ballCount += moves;
    if (shoot->Ball_Count_Text) shoot->Ball_Count_Text->SetText(std::to_string(shoot->ballCount));
    shoot->plusMoveReadyBubble();
  }

  if (clear) {
    clear->Before_ClearCheck();
    clear->Check_GameClear();
  }
  // Set after the clear check, so it replaces whatever state that left, and before the swatter
  // poll restarts: the poll's loop ends as soon as it sees success or failure.
  GPD::CURRENT_STATE = GPD::STATE_READY;
  if (engine::GameObject* mainObj = FindSceneObject("GamePlay"))
    if (auto* main = mainObj->GetComponent<GamePlay_Main>()) main->Swatter_ItemIconSet_Start();

  if (engine::GameObject* darariObj = FindSceneObject("Darari_Set"))
    if (auto* darari = darariObj->GetComponent<DarariAnimation_Manager>()) {
      const bool fewLeft = fiveLeftFace || (shoot && shoot->ballCount < 6);
      darari->SetAnimation(fewLeft ? Darari::Darari_AnimType::Bubbles5 : Darari::Darari_AnimType::Default);
    }
  if (GPD::GameMode == GPD::GameMode_Boss && shoot)
    if (QueenAnimation_Manager* queen = shoot->queenAnimation_Manager.get()) queen->SetAnimation(Queen::Queen_AnimType::Default);
}

engine::Routine GamePlay_ItemManager::ResetPlus5_bubbleEffect(engine::ObjectRef effect) {
  co_await engine::Seconds(5);
  engine::Pool& pool = engine::Pools::Get("PoolManager");
  // Five seconds later the effect may be destroyed or already back in the pool, so both are tested
  // before it is returned.
  if (engine::GameObject* e = effect.get(); e && pool.IsSpawned(*e)) pool.Despawn(*e);
}
