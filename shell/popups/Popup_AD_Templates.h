#pragma once

namespace engine {
class Pool;
}

namespace popup_templates {
/// The ad-reward popups "Popup_AD_WelcomeBack", "Popup_AD_BonusItem", "Popup_AD_NoReward" and
/// "Popup_AD_RewardResult", each registered only when the pool lacks it.
void RegisterAdRewardPopups(engine::Pool& pool);
}  // namespace popup_templates
