#pragma once
#include <map>
#include <string>
#include <vector>

#include "framework/core/ITimelineManager.h"

namespace Zorvane::Util {

/// The plain timeline table. Ticks are the engine clock's real time in milliseconds with the top bit
/// cleared; times are kept relative to the tick at construction.
class TimelineManager : public ITimelineManager {
 public:
  struct Timeline {
    std::string Id;
    int StartTime = 0;
    int EndTime = 0;  ///< 0 while running
    std::vector<std::string> Tags;
    int GetElapsedTime() const { return EndTime - StartTime; }
    bool IsEnded() const { return EndTime > 0; }
  };

  TimelineManager();

  void DisableTimeline() override { disabled_ = true; }
  bool IsDisabled() const override { return disabled_; }
  void StartTimeline(const std::string& id, const std::vector<std::string>& tags = {}) override;
  void EndTimeline(const std::string& id) override;
  bool DoesExist(const std::string& id) const override { return timelines_.count(id) != 0; }
  bool IsRunning(const std::string& id) const override;
  int GetStartTime(const std::string& id) const override;
  int GetEndTime(const std::string& id) const override;
  int GetElapsedTime(const std::string& id) const override;
  std::string PrintTimeline(const std::string& id) override;
  std::string PrintTimelineByTags(const std::vector<std::string>& tags) const override;
  std::string PrintAllTimeline() const override;
  void Clear() override { timelines_.clear(); }

  /// The current tick: the engine clock's real time in ms, AND 0x7FFFFFFF (0 without a world).
  static int GetCurrentTickCount();

 private:
  static std::string Report(const Timeline& t);
  std::vector<const Timeline*> SortedByStart() const;
  int Now() const { return GetCurrentTickCount() - startTick_; }

  std::map<std::string, Timeline> timelines_;
  int startTick_;
  bool disabled_ = false;
};

}  // namespace Zorvane::Util
