#pragma once
// Where the 2D layer is collected each frame. Painters (the UI's canvases, debug overlays)
// register with a sort order; when the renderer is about to draw the 2D layer it clears the
// list and asks every painter, lowest order first (ties in registration order), to add to it.
// The null renderer never paints, so headless runs pay nothing for drawing; tests call Paint().
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/render/DrawList2D.h"

namespace stuntway {

class Canvas2D {
public:
    using Painter = std::function<void(DrawList2D&)>;

    /// Registers `paint`; it is called until the returned subscription is released.
    [[nodiscard]] Subscription AddPainter(int sortOrder, Painter paint);
    /// Clears the list and runs every painter into it.
    const DrawList2D& Paint();
    const DrawList2D& List() const { return list_; }
    std::size_t PainterCount() const { return painters_->size(); }

    /// The canvas of the running engine's RenderSystem; nullptr when there is none.
    static Canvas2D* Current();

private:
    struct Entry {
        int sortOrder;
        std::uint64_t sequence;
        Painter paint;
    };
    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> painters_ =
        std::make_shared<std::vector<std::shared_ptr<Entry>>>();
    std::uint64_t nextSequence_ = 0;
    DrawList2D list_;
};

}  // namespace stuntway
