#pragma once

namespace Zorvane::GameEvent {

/// A banner ad came on screen.
struct ShowBannerEvent {};

}  // namespace Zorvane::GameEvent
