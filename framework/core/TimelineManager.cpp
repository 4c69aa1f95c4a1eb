/*
 * Records named time spans as ticks relative to construction and formats them as text reports. An
 * end time below 1 marks a timeline as still open; StartTimeline resets it, and EndTimeline or
 * PrintTimeline fills it in. Disabling stops StartTimeline and EndTimeline from recording, while
 * lookups and reports keep working on what is stored.
 */
#include "framework/core/TimelineManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/World.h"

namespace Zorvane::Util {

TimelineManager::TimelineManager() : startTick_(GetCurrentTickCount()) {}

int TimelineManager::GetCurrentTickCount() {
  const engine::World* world = engine::World::Current();
  if (!world) return 0;
  const auto ms = static_cast<int64_t>(world->clock().realtimeSinceStartup() * 1000.0);
  // Masking to 31 bits keeps the int non-negative; the count returns to 0 after 2147483647 ms,
  // about 24.8 days.
  return static_cast<int>(ms & 0x7FFFFFFF);
}

void TimelineManager::StartTimeline(const std::string& id, const std::vector<std::string>& tags) {
  if (disabled_) return;
  // A missing id gets a new entry, while a known one is overwritten in place and so restarted.
  Timeline& t = timelines_[id];
  t.Id = id;
  t.Tags = tags;
  t.EndTime = 0;
  t.StartTime = Now();
}

void TimelineManager::EndTimeline(const std::string& id) {
  if (disabled_) return;
  auto it = timelines_.find(id);
  if (it == timelines_.end()) return;
  // The first end counts: a timeline ended at 5000 keeps 5000 when this runs again.
  if (it->second.EndTime < 1) it->second.EndTime = Now();
}

bool TimelineManager::IsRunning(const std::string& id) const {
  auto it = timelines_.find(id);
  return it != timelines_.end() && it->second.StartTime > 0 && it->second.EndTime < 1;
}

// An unknown id gives -1, because 0 is a possible start time.
int TimelineManager::GetStartTime(const std::string& id) const {
  auto it = timelines_.find(id);
  return it == timelines_.end() ? -1 : it->second.StartTime;
}

int TimelineManager::GetEndTime(const std::string& id) const {
  auto it = timelines_.find(id);
  return it == timelines_.end() ? -1 : it->second.EndTime;
}

int TimelineManager::GetElapsedTime(const std::string& id) const {
  auto it = timelines_.find(id);
  return it == timelines_.end() ? -1 : it->second.GetElapsedTime();
}

std::string TimelineManager::Report(const Timeline& t) {
  char seconds[32];
  // Start 1200 and end 3700 give 2500 ms, printed as 2.5.
  std::snprintf(seconds, sizeof seconds, "%g", static_cast<float>(t.GetElapsedTime()) / 1000.0f);
  return "[" + t.Id + "]\nElapsedTime: " + seconds + " secs\nStartTime: " + std::to_string(t.StartTime) +
         "\nEndTime: " + std::to_string(t.EndTime);
}

std::string TimelineManager::PrintTimeline(const std::string& id) {
  auto it = timelines_.find(id);
  if (it == timelines_.end()) return {};
  // Ends a running timeline even when recording is disabled.
  if (it->second.EndTime < 1) it->second.EndTime = Now();
  return Report(it->second);
}

std::vector<const TimelineManager::Timeline*> TimelineManager::SortedByStart() const {
  std::vector<const Timeline*> sorted;
  for (const auto& [id, t] : timelines_) sorted.push_back(&t);
  // A stable sort keeps timelines with equal start times in the map's id order. The pointers refer
  // into timelines_, so they must not outlive a Clear.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Timeline* a, const Timeline* b) { return a->StartTime < b->StartTime; });
  return sorted;
}

std::string TimelineManager::PrintTimelineByTags(const std::vector<std::string>& tags) const {
  std::string text;
  for (const Timeline* t : SortedByStart()) {
    // With no tags the test holds for every timeline, so an empty list reports them all.
    const bool all = std::all_of(tags.begin(), tags.end(), [t](const std::string& tag) {
      return std::find(t->Tags.begin(), t->Tags.end(), tag) != t->Tags.end();
    });
    if (all) text += Report(*t) + "\n\n";
  }
  return text;
}

std::string TimelineManager::PrintAllTimeline() const {
  std::string text;
  for (const Timeline* t : SortedByStart()) text += Report(*t) + "\n";
  return text;
}

}  // namespace Zorvane::Util
