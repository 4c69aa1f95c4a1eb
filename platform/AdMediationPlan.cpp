/*
 * Decides how simulated ad requests turn out, from a written plan or from a seeded generator.
 * Parse reads text such as "banner=nofill,fill;reward=timeout" into a queue of outcomes per
 * format, and Next takes them from the front, giving Fill once a queue is empty. In random mode
 * Next ignores the queues and draws among the outcomes that suit the format. The two name tables
 * serve both parsing and printing.
 */
#include "platform/AdMediationPlan.h"

#include <array>
#include <utility>

namespace platform {
namespace {
constexpr std::array<std::pair<AdOutcome, std::string_view>, 6> kOutcomes{{
    {AdOutcome::Fill, "fill"},
    {AdOutcome::NoFill, "nofill"},
    {AdOutcome::Timeout, "timeout"},
    {AdOutcome::DisplayFail, "displayfail"},
    {AdOutcome::Close, "close"},
    {AdOutcome::Reward, "reward"},
}};
constexpr std::array<std::pair<AdFormat, std::string_view>, 4> kFormats{{
    {AdFormat::Banner, "banner"},
    {AdFormat::Interstitial, "interstitial"},
    {AdFormat::Rewarded, "reward"},
    {AdFormat::MRec, "mrec"},
}};

// Strips spaces and tabs alone. The result is a view into the caller's text, so that text must
// outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Splits on `sep`, dropping empty parts.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  while (!s.empty()) {
    size_t at = s.find(sep);
    // With no separator left, `at` is npos and substr takes the whole rest. "fill,,nofill" yields
    // two parts.
    std::string_view part = Trim(s.substr(0, at));
    if (!part.empty()) out.push_back(part);
    if (at == std::string_view::npos) break;
    s.remove_prefix(at + 1);
  }
  return out;
}
}  // namespace

std::string_view AdMediationPlan::Name(AdOutcome outcome) {
  for (const auto& [o, name] : kOutcomes)
    if (o == outcome) return name;
  return "fill";
}

std::optional<AdOutcome> AdMediationPlan::ParseOutcome(std::string_view name) {
  // The match is exact, so "Fill" is not accepted.
  for (const auto& [o, n] : kOutcomes)
    if (n == name) return o;
  return std::nullopt;
}

std::string_view AdMediationPlan::Name(AdFormat format) {
  for (const auto& [f, name] : kFormats)
    if (f == format) return name;
  return "banner";
}

std::optional<AdFormat> AdMediationPlan::ParseFormat(std::string_view name) {
  for (const auto& [f, n] : kFormats)
    if (n == name) return f;
  return std::nullopt;
}

AdMediationPlan AdMediationPlan::Random(uint32_t seed) {
  AdMediationPlan plan;
  plan.random_ = true;
  plan.state_ = seed;
  return plan;
}

std::optional<AdMediationPlan> AdMediationPlan::Parse(std::string_view text, uint32_t seed, std::string& error) {
  text = Trim(text);
  // The word stands for the whole plan; it cannot be mixed with format entries. Empty text is
  // valid too and leaves every format at Fill.
  if (text == "random") return Random(seed);
  AdMediationPlan plan;
  for (std::string_view entry : Split(text, ';')) {
    size_t eq = entry.find('=');
    if (eq == std::string_view::npos) {
      // The first bad entry ends the parse: `error` tells why and no partial plan is returned. On
      // success `error` is not touched.
      error = "an ad plan entry reads format=outcome,...: '" + std::string(entry) + "'";
      return std::nullopt;
    }
    std::string_view formatName = Trim(entry.substr(0, eq));
    std::optional<AdFormat> format = ParseFormat(formatName);
    if (!format) {
      error = "unknown ad format '" + std::string(formatName) + "' (banner, interstitial, reward, mrec)";
      return std::nullopt;
    }
    std::vector<AdOutcome> outcomes;
    for (std::string_view name : Split(entry.substr(eq + 1), ',')) {
      std::optional<AdOutcome> outcome = ParseOutcome(name);
      if (!outcome) {
        error = "unknown ad outcome '" + std::string(name) +
                "' (fill, nofill, timeout, displayfail, close, reward)";
        return std::nullopt;
      }
      outcomes.push_back(*outcome);
    }
    plan.Set(*format, std::move(outcomes));
  }
  return plan;
}

AdOutcome AdMediationPlan::Next(AdFormat format) {
  if (random_) {
    // A small linear congruential generator, so that a seed gives the same run on every platform.
    state_ = state_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat in short cycles, so the upper ones are used. Seed 0
    // gives state 1013904223 and roll 15470; 15470 % 3 is 2, a Timeout for a banner. The state is
    // shared by the formats, so the order of requests across them affects the results.
    const uint32_t roll = state_ >> 16;
    switch (format) {
      case AdFormat::Banner:
      case AdFormat::MRec: {
        // DisplayFail, Close and Reward are not drawn for these two formats.
        constexpr AdOutcome kChoices[] = {AdOutcome::Fill, AdOutcome::NoFill, AdOutcome::Timeout};
        return kChoices[roll % 3];
      }
      case AdFormat::Interstitial: {
        constexpr AdOutcome kChoices[] = {AdOutcome::Fill, AdOutcome::NoFill, AdOutcome::Timeout,
                                          AdOutcome::DisplayFail, AdOutcome::Close};
        return kChoices[roll % 5];
      }
      case AdFormat::Rewarded: {
        // The one format that can draw Reward.
        constexpr AdOutcome kChoices[] = {AdOutcome::Fill,        AdOutcome::NoFill, AdOutcome::Timeout,
                                          AdOutcome::DisplayFail, AdOutcome::Close,  AdOutcome::Reward};
        return kChoices[roll % 6];
      }
    }
    return AdOutcome::Fill;
  }
  auto it = queued_.find(format);
  if (it == queued_.end() || it->second.empty()) return AdOutcome::Fill;
  // Copied before the erase, which removes the element it comes from.
  AdOutcome next = it->second.front();
  it->second.erase(it->second.begin());
  return next;
}

const std::vector<AdOutcome>& AdMediationPlan::Remaining(AdFormat format) const {
  // Static, so that the returned reference stays valid for a format without a queue. Looking up
  // with find adds no entry to the map.
  static const std::vector<AdOutcome> kNone;
  auto it = queued_.find(format);
  return it == queued_.end() ? kNone : it->second;
}

}  // namespace platform
