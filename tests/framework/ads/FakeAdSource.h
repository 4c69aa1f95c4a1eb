#pragma once
// A scripted ad source for the combined-service tests: each source answers every show the way it is
// told and writes what it was asked into a journal shared by all sources of a test.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/IAdvertisementsService.h"

namespace ads_test {

using Zorvane::Ads::AdType;

/// How a source answers a show request.
enum class Answer {
  Show,          // shows it: (true, false, type) at once
  Closed,        // the player closed it early: (false, true, type) at once
  Fallback,      // cannot show: calls the fallback callback
  NotAvailable,  // the source is not available: falls back, as any source must
  Hold,          // keeps the request; the test ends it (or a cross-promotion fallback event moves it on)
};

inline std::string TypeName(AdType t) { return std::to_string(static_cast<int>(t)); }

class FakeAdSource : public Zorvane::Ads::IAdvertisementsService {
 public:
  FakeAdSource(std::string name, Answer answer, std::vector<std::string>& journal)
      : name_(std::move(name)), answer_(answer), journal_(journal) {}

  void AddOnInitializedEvent(const void*, Zorvane::Ads::Action) override {}
  void RemoveOnInitializedEvent(const void*) override {}
  void Initialize() override { Note("Initialize"); }
  bool IsAvailable() const override { return answer_ != Answer::NotAvailable; }
  bool IsAdReady(AdType type) const override { return ready == type; }
  void Register(AdType type, const std::string& adUnit) override { Note("Register(" + TypeName(type) + "," + adUnit + ")"); }
  void Show(AdType type, const Zorvane::Ads::ResultCallback& result, const Zorvane::Ads::Action& fallback,
            const std::any& data) override {
    Note("Show(" + TypeName(type) + ")");
    lastData = data;
    switch (answer_) {
      case Answer::Show:
        if (result) result(true, false, type);
        break;
      case Answer::Closed:
        if (result) result(false, true, type);
        break;
      case Answer::Fallback:
      case Answer::NotAvailable:
        if (fallback)
          fallback();
        else if (result)
          result(false, false, type);
        break;
      case Answer::Hold:
        held = result;
        break;
    }
  }
  void LoadAd(AdType type) override { Note("LoadAd(" + TypeName(type) + ")"); }
  void CloseAds(AdType type) override { Note("CloseAds(" + TypeName(type) + ")"); }
  bool IsAdsShowing(AdType type) const override { return showing == type; }
  Zorvane::Ads::AdRect GetBannerSize() const override { return bannerRect; }
  DateTime GetWatchedTime(AdType) const override { return DateTime::Now(); }

  /// The type this source reports as showing (None: nothing shows).
  AdType showing = AdType::None;
  /// The type this source reports as ready.
  AdType ready = AdType::None;
  Zorvane::Ads::AdRect bannerRect{};
  /// The result callback of a held request.
  Zorvane::Ads::ResultCallback held;
  std::any lastData;

 private:
  void Note(const std::string& what) { journal_.push_back(name_ + "." + what); }

  std::string name_;
  Answer answer_;
  std::vector<std::string>& journal_;
};

}  // namespace ads_test
