#pragma once
// What the loading screen shows around its bar each time it covers a scene change: the
// picture of the era being played and the next of the game's tips, in turn.
#include <array>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class RawImage;
class Text;
}  // namespace stuntway

namespace stuntway::game {

class LoadingDressing : public Component {
public:
    static constexpr std::array<std::string_view, 6> kTips{
        "Hold nitro off a ramp's lip to fly further.",
        "Land on all four wheels to keep your speed.",
        "Brake before a loop, never inside it.",
        "Cash from every level buys faster cars in the garage.",
        "Each era has cars of its own: look in the garage.",
        "A failed level can earn a second chance: watch a video.",
    };

    Ref<RawImage> picture;
    Ref<Text> tip;

    /// The panel opens for a load: the current era's picture and the next tip.
    void OnActivate() override;

private:
    static inline std::size_t nextTip_ = 0;
};

}  // namespace stuntway::game
