#pragma once
// The root of an interface tree. Its children are laid out in canvas units: the reference
// resolution is scaled to the screen by blending the width and the height ratios (in log space,
// so 0.5 gives the geometric middle), and canvases are drawn in ascending sort order, later ones
// on top. A canvas inside another canvas adds nothing: it is laid out as a plain rectangle.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace stuntway {

/// Screen pixels per canvas unit of a canvas with these settings on a screen of `screen` pixels.
float CanvasScale(glm::vec2 screen, glm::vec2 reference, float match, bool expand);

class Canvas : public Component {
public:
    static constexpr glm::vec2 kReferenceResolution{1920.0f, 1080.0f};
    static constexpr float kDefaultMatch = 0.5f;

    glm::vec2 referenceResolution = kReferenceResolution;
    /// 0 follows the screen's width, 1 its height.
    float matchWidthOrHeight = kDefaultMatch;
    /// Instead of the match: the whole reference fits on the screen, which adds canvas units
    /// along its longer side (a 4:3 tablet gets a taller canvas, a 19.5:9 phone a wider one).
    bool expand = false;
    /// Drawing order between canvases; ties keep the order of creation.
    int sortOrder = 0;

    /// Screen pixels per canvas unit for a screen of `screenSize` pixels.
    float ScaleFor(glm::vec2 screenSize) const;
    /// The canvas's own size in canvas units for that screen.
    glm::vec2 SizeFor(glm::vec2 screenSize) const { return screenSize / ScaleFor(screenSize); }

private:
    mutable bool warnedBadReference_ = false;
};

}  // namespace stuntway
