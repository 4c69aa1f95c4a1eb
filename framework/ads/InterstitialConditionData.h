#pragma once

namespace Advertisement::Msg {

/// One row of the interstitial table: from level `UserLevel` on, an interstitial is due once the play
/// count is above `PlayCount` or `PassedTime` seconds have passed since the cool-down started.
class InterstitialConditionData {
 public:
  InterstitialConditionData(int userLevel, int playCount, int passedTime)
      : userLevel_(userLevel), playCount_(playCount), passedTime_(passedTime) {}

  int UserLevel() const { return userLevel_; }
  int PlayCount() const { return playCount_; }
  /// Seconds.
  int PassedTime() const { return passedTime_; }

 private:
  int userLevel_;
  int playCount_;
  int passedTime_;
};

}  // namespace Advertisement::Msg
