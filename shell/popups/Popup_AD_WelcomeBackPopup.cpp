/*
 * Pays out the welcome-back gift by two routes that meet in SetReward: the collect button reaches
 * it at once, the ad button only through OnRewardCallBack. Both put up the loading screen first.
 * SetReward, a refused request and the failure callback each take it down again.
 */
#include "shell/popups/Popup_AD_WelcomeBackPopup.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/UserDataManager.h"
#include "engine/Log.h"
#include "engine/render/TextRenderer.h"

namespace {
// Sums in 64 bits and clamps, so a balance near the int32_t limit stops there instead of wrapping:
// 2147483646 + 4 gives 2147483647.
void Add(engine::Observable<int32_t>& value, int64_t qty) {
  const int64_t sum = int64_t(value.Value()) + qty;
  value = int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

void Popup_AD_WelcomeBackPopup::Awake() {
  if (engine::TextRenderer* t = textScript.get()) msgBase = t->text();
}

void Popup_AD_WelcomeBackPopup::OnClickShowAD() {
  ShowLoading();
  if (!RequestRewardAd()) {
    HideLoading();
    engine::Log::Info("Show reward failed!!!");
  }
}

void Popup_AD_WelcomeBackPopup::OnRewardCallBack() { SetReward(true, 2); }

void Popup_AD_WelcomeBackPopup::OnFailedCallBack(bool isUserCancel) {
  HideLoading();
  engine::Log::Info(std::string("Reward failed : ") + (isUserCancel ? "True" : "False"));
}

bool Popup_AD_WelcomeBackPopup::IsAvailable() const { return true; }

void Popup_AD_WelcomeBackPopup::OnGetRewardWithoutAD() {
  ShowLoading();
  SetReward(false, 1);
}

void Popup_AD_WelcomeBackPopup::SetReward(bool adWatched, int nHoney) {
  if (auto* users = Tarvello::LocalData::UserDataManager::Instance()) {
    auto& data = users->Data();
    Add(data.ItemInfo.item_1, adWatched ? 2 : 1);
    users->Save();
    Add(data.Honey, 2 * int64_t(nHoney));
    users->Save();
  }
  // Outside the user data check, so the loading screen goes down even when nothing could be
  // granted.
  HideLoading();
  ShowRewardEffect();
}

void Popup_AD_WelcomeBackPopup::ShowRewardEffect() { engine::Log::Info("Popup_AD_WelcomeBackPopup: ShowRewardEffect"); }
