#pragma once
// Shrinks a pinned panel, evenly, so that it fits inside its parent with a margin: a dialogue
// keeps its whole layout when the space left beside the adverts (or a small screen) is smaller
// than the panel. It never grows a panel beyond its own size.
#include "platform/engine/Component.h"

namespace stuntway::game {

class ScaleToFit : public Component {
public:
    /// Canvas units kept free round the panel on each side.
    float margin = 24.0f;

    void OnActivate() override { Apply(); }
    void OnFrame() override { Apply(); }

private:
    void Apply();
};

}  // namespace stuntway::game
