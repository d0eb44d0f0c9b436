#pragma once
// Keeps a button's caption readable on whichever face the button shows: the normal one, the
// pressed one, or the quiet panel of a button that cannot be pressed yet. The caption takes its
// preferred colour where that reads at 4.5:1 on the face, else the lighter or darker ink that
// reads better.
#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace stuntway {
class Image;
class Pressable;
class Text;
}  // namespace stuntway

namespace stuntway::game {

class ReadableLabel : public Component {
public:
    Ref<Pressable> widget;
    Ref<Image> face;
    glm::vec4 preferred{1.0f};

    void OnActivate() override { Apply(); }
    void OnLateFrame() override { Apply(); }

private:
    void Apply();
};

/// Gives `label` (a caption on `widget`, whose face is `face`) a ReadableLabel.
void KeepReadable(Text& label, Pressable& widget, Image& face, glm::vec4 preferred);

}  // namespace stuntway::game
