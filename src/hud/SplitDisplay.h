#pragma once
// The split at a checkpoint: for a few seconds after the car passes one, the time against the
// best run at the same checkpoint, "-0.85" in green when ahead, "+1.20" in red when behind.
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace stuntway {
class Text;
}

namespace stuntway::game {

class SplitDisplay : public Component {
public:
    static constexpr float kShownSeconds = 2.5f;

    Ref<Text> splitText;
    glm::vec4 aheadColour{0.3f, 0.9f, 0.4f, 1.0f};
    glm::vec4 behindColour{1.0f, 0.35f, 0.3f, 1.0f};

    void OnActivate() override;
    void OnDeactivate() override;
    /// Shows `seconds` against the best run: negative ahead, positive (or zero) behind.
    void ShowSplit(float seconds);

private:
    Routine HideLater();

    Subscription split_;
    RoutineHandle hiding_;
};

/// "-0.85", "+1.20", "+1:02.30": the sign, then seconds to hundredths, minutes from one on.
std::string FormatSplit(float seconds);

}  // namespace stuntway::game
