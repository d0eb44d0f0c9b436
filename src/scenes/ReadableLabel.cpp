/*
 * Recolours a caption to suit the face its button is showing. KeepReadable sets the colour once at
 * build time, and Apply works it out again on activation and late in each frame, so it follows
 * changes of state.
 */
#include "scenes/ReadableLabel.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/Contrast.h"
#include "platform/ui/Image.h"
#include "platform/ui/Pressable.h"
#include "platform/ui/Text.h"

namespace stuntway::game {

void ReadableLabel::Apply() {
    auto* text = Object().GetComponent<Text>();
    if (!text || !widget || !face) return;
    // The state's face, read from the state itself: the widget may repaint after this runs.
    SpritePtr shown = widget->SpriteFor(widget->State());
    // A state without a sprite of its own shows the face's normal one.
    if (!shown) shown = face->sprite;
    text->color = ReadableOn(glm::vec3(PaintedColour(*face, shown)), preferred);
}

void KeepReadable(Text& label, Pressable& widget, Image& face, glm::vec4 preferred) {
    auto& readable = label.Object().AddComponent<ReadableLabel>();
    readable.widget = &widget;
    readable.face = &face;
    readable.preferred = preferred;
    label.color = ReadableOn(glm::vec3(PaintedColour(face)), preferred);
}

}  // namespace stuntway::game
