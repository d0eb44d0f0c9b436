/*
 * Activation zeroes both clock and fill; each frame then advances the clock and sets the fill.
 */
#include "scenes/FillOverTime.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

namespace stuntway::game {

void FillOverTime::OnActivate() {
    elapsed_ = 0.0f;
    if (auto* image = Object().GetComponent<Image>()) image->SetFillAmount(0.0f);
}

void FillOverTime::OnFrame() {
    elapsed_ += Time::Delta();
    if (auto* image = Object().GetComponent<Image>()) {
        // With seconds at 5, 2 elapsed gives 0.4. A zero or negative length shows full instead of
        // dividing.
        image->SetFillAmount(seconds > 0.0f ? std::min(elapsed_ / seconds, 1.0f) : 1.0f);
    }
}

}  // namespace stuntway::game
