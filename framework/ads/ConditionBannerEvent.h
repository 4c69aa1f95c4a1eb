#pragma once

namespace Advertisement::Msg {

/// Asks the ad manager for the banner.
struct ConditionBannerEvent {};

}  // namespace Advertisement::Msg
