#pragma once
// Finding one thing's pixels in a rendered frame: the same frozen moment drawn with and without
// it, compared pixel by pixel.
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Bitmap.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace stuntway::game::test {

/// Where the pixels of one thing lie in a frame.
struct Footprint {
    int pixels = 0;
    double meanRow = 0.0;
    int left = 0, right = -1, top = 0, bottom = -1;  ///< bounding box of the pixels
    int frame = 1;                                   ///< pixels in the whole frame
    float Share() const { return static_cast<float>(pixels) / static_cast<float>(frame); }
};

/// The pixels that differ between two frames, counting rows above `belowRow` only (all: -1).
inline Footprint Difference(const Bitmap& with, const Bitmap& without, int belowRow = -1) {
    Footprint f{.left = with.Width(), .top = with.Height(), .frame = with.Width() * with.Height()};
    const int rows = belowRow < 0 ? with.Height() : std::min(belowRow, with.Height());
    double rowSum = 0.0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < with.Width(); ++x) {
            const glm::vec4 d = glm::abs(with.ColorAt(x, y) - without.ColorAt(x, y));
            if (d.r + d.g + d.b < 0.08f) continue;
            ++f.pixels;
            rowSum += y;
            f.left = std::min(f.left, x);
            f.right = std::max(f.right, x);
            f.top = std::min(f.top, y);
            f.bottom = std::max(f.bottom, y);
        }
    }
    f.meanRow = f.pixels > 0 ? rowSum / f.pixels : 0.0;
    return f;
}

/// One frame drawn with the renderers under `hidden` switched off; an empty bitmap of the
/// screen's size when nothing could be read.
inline Bitmap DrawWithout(Engine& engine, RenderSystem& render, SceneObject* hidden = nullptr) {
    std::vector<MeshRenderer*> off;
    if (hidden) hidden->GetComponentsInChildren<MeshRenderer>(off);
    std::erase_if(off, [](const MeshRenderer* r) { return !r->Enabled(); });
    for (MeshRenderer* r : off) r->SetEnabled(false);
    engine.RunFrame();
    for (MeshRenderer* r : off) r->SetEnabled(true);
    std::optional<Bitmap> frame = render.ReadFrame();
    return frame ? std::move(*frame) : Bitmap(engine.GetScreen().Width(), engine.GetScreen().Height());
}

}  // namespace stuntway::game::test
