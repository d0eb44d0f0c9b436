#pragma once
// Easing curves: map a linear progress 0..1 to an eased progress. Every curve gives exactly 0 at
// 0 and exactly 1 at 1, so a tween always starts and lands on its end values; back and elastic
// curves overshoot in between.
#include <array>
#include <string_view>

namespace stuntway {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The curve a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

inline constexpr std::array kAllEases = {
    Ease::Linear,       Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,
    Ease::OutCubic,     Ease::InOutCubic, Ease::InSine,    Ease::OutSine,     Ease::InOutSine,
    Ease::InBack,       Ease::OutBack,    Ease::InOutBack, Ease::InElastic,   Ease::OutElastic,
    Ease::InOutElastic, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce,
};

/// The eased progress for `t`; `t` is clamped to 0..1.
float Evaluate(Ease ease, float t);

std::string_view EaseName(Ease ease);

}  // namespace stuntway
