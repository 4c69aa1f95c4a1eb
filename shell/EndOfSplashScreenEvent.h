#pragma once

namespace Wimbro2::GameStart {
/// Published once on the default message broker when the splash has ended.
class EndOfSplashScreenEvent {};
}  // namespace Wimbro2::GameStart
