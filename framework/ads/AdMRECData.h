#pragma once

namespace Zorvane::Ads {

/// Where a medium rectangle goes: the event data of an MREC show request.
class AdMRECData {
 public:
  AdMRECData(float x, float y) : x_(x), y_(y) {}

  float X() const { return x_; }
  float Y() const { return y_; }

 private:
  float x_;
  float y_;
};

}  // namespace Zorvane::Ads
