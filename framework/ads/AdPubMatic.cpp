/*
 * Passes the game's store page to the header-bidding SDK and writes adapter parameters onto single
 * ad units. The public helpers only choose the kind of unit, and for a profile its number; two
 * file-local functions do the writing, under the keys from the header. Nothing is kept between
 * calls, so each helper affects just the unit id it is given.
 */
#include "framework/ads/AdPubMatic.h"

#include "data/BuildSettings.h"
#include "platform/HeaderBiddingSdk.h"

namespace AdImpl {
namespace {
using Kind = platform::HeaderBiddingSdk::AdUnitKind;

void TestMode(Kind kind, const std::string& unit) {
  platform::HeaderBiddingSdk::SetAdUnitExtraParameter(kind, unit, AdPubMatic::kTestModeKey, true);
  platform::HeaderBiddingSdk::SetAdUnitExtraParameter(kind, unit, AdPubMatic::kDebugModeKey, true);
}

void Profile(Kind kind, const std::string& unit, int version) {
  platform::HeaderBiddingSdk::SetAdUnitExtraParameter(kind, unit, AdPubMatic::kProfileVersionKey, version);
}
}  // namespace

void AdPubMatic::Initialize() {
  // The store's app-details page of the game, with the language and country the SDK expects.
  std::string url = BuildSettings::GetString("GooglePlayStoreURL").value_or("");
  // A page that already has a query, such as one ending in "?id=x", gains "&hl=en_US&gl=US"; one
  // without gains "?hl=en_US&gl=US". A missing setting stays an empty string, so the SDK is not
  // handed a query without a page.
  if (!url.empty()) url += (url.find('?') == std::string::npos ? "?" : "&") + std::string("hl=en_US&gl=US");
  platform::HeaderBiddingSdk::SetApplicationInfo(url);
}

void AdPubMatic::EnableBannerTestMode(const std::string& adUnitId) { TestMode(Kind::Banner, adUnitId); }
void AdPubMatic::EnableInterstitialTestMode(const std::string& adUnitId) { TestMode(Kind::Interstitial, adUnitId); }
void AdPubMatic::EnableRewardTestMode(const std::string& adUnitId) { TestMode(Kind::Rewarded, adUnitId); }
void AdPubMatic::EnableBannerTestProfile(const std::string& adUnitId) { Profile(Kind::Banner, adUnitId, 1165); }
void AdPubMatic::EnableInterstitialTestProfile(const std::string& adUnitId) { Profile(Kind::Interstitial, adUnitId, 1165); }
void AdPubMatic::EnableRewardTestProfile(const std::string& adUnitId) { Profile(Kind::Rewarded, adUnitId, 1757); }

}  // namespace AdImpl
