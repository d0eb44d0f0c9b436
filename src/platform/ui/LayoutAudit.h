#pragma once
// Checks a laid-out interface the way a reviewer looks at a screenshot: no text or pressable
// widget reaches past the screen's edge, no two of them overlap unless one sits inside the
// other, and every text stands out from what is painted under it by a contrast ratio of at
// least 4.5:1. Text is measured by its ink (the laid-out glyphs within its box), not its box.
// Widgets hidden under a later, mostly opaque image (a dialogue's dim) are out of sight and
// not checked, and the backdrop under a text counts only where the interface paints one. What
// lies under an object marked KeepClear (an advert banner) is not out of sight but a fault.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace stuntway {

class UiLayout;

struct LayoutFault {
    enum class Kind { OffScreen, Overlap, Contrast, UnderAdvert };
    Kind kind;
    /// Names the widgets, with their paths, and the figures.
    std::string message;
};

/// The faults of `layout` as laid out for a screen of `screenSize` pixels.
[[nodiscard]] std::vector<LayoutFault> AuditLayout(const UiLayout& layout, glm::vec2 screenSize);

}  // namespace stuntway
