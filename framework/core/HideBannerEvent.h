#pragma once

namespace Zorvane::GameEvent {

/// A banner ad was closed.
struct HideBannerEvent {};

}  // namespace Zorvane::GameEvent
