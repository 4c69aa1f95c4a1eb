#pragma once

namespace Zorvane::GameEvent {

/// A banner ad finished loading.
struct BannerLoadedEvent {};

}  // namespace Zorvane::GameEvent
