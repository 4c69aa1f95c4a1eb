#pragma once

namespace engine {

/// Easing curves of tweens: the standard In / Out / InOut shapes of each family, plus Linear.
/// In starts slowly, Out ends slowly, InOut does both. Back overshoots (pulls back first for In),
/// Elastic springs around the end, Bounce bounces against the end.
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

/// The ease every new tween gets unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress for a linear progress `t` in [0, 1]: 0 at 0 and exactly 1 at 1 for every
/// curve (values in between may leave [0, 1] for Back and Elastic). `t` outside [0, 1] is clamped.
float ApplyEase(Ease ease, float t);

}  // namespace engine
