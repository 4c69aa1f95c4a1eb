#pragma once
#include <string>
#include <vector>

namespace Zorvane::Util {

/// Named timing spans in milliseconds since the manager's start, with tags to select reports by.
class ITimelineManager {
 public:
  virtual ~ITimelineManager() = default;
  /// Stops recording for good: later starts and ends do nothing.
  virtual void DisableTimeline() = 0;
  virtual bool IsDisabled() const = 0;
  /// Starts (or restarts) the timeline `id` with these tags.
  virtual void StartTimeline(const std::string& id, const std::vector<std::string>& tags = {}) = 0;
  /// Ends the timeline `id`; a second end keeps the first.
  virtual void EndTimeline(const std::string& id) = 0;
  virtual bool DoesExist(const std::string& id) const = 0;
  virtual bool IsRunning(const std::string& id) const = 0;
  /// Milliseconds since the manager's start; -1 for an unknown id.
  virtual int GetStartTime(const std::string& id) const = 0;
  /// Milliseconds since the manager's start, 0 while running; -1 for an unknown id.
  virtual int GetEndTime(const std::string& id) const = 0;
  /// End minus start (negative while running); -1 for an unknown id.
  virtual int GetElapsedTime(const std::string& id) const = 0;
  /// Ends the timeline when running and returns its report; empty for an unknown id.
  virtual std::string PrintTimeline(const std::string& id) = 0;
  /// The reports of the timelines carrying every given tag (all when none given), by start time.
  virtual std::string PrintTimelineByTags(const std::vector<std::string>& tags) const = 0;
  /// The reports of every timeline, by start time.
  virtual std::string PrintAllTimeline() const = 0;
  virtual void Clear() = 0;
};

}  // namespace Zorvane::Util
