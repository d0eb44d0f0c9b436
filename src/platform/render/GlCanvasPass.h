#pragma once
// Draws a DrawList2D over the bound framebuffer: one upload, then one draw per batch with its
// texture and scissor. Needs a current GL context.
#include <cstdint>

#include "platform/render/DrawList2D.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResourceCache.h"

namespace stuntway {

class GlCanvasPass {
public:
    GlCanvasPass() = default;
    ~GlCanvasPass();
    GlCanvasPass(const GlCanvasPass&) = delete;
    GlCanvasPass& operator=(const GlCanvasPass&) = delete;

    [[nodiscard]] bool Init();
    /// Returns the number of batches drawn.
    int Draw(const DrawList2D& list, int width, int height, GlResourceCache& cache);

private:
    GlProgram program_;
    std::uint32_t vao_ = 0;
    std::uint32_t vbo_ = 0;
    std::uint32_t ibo_ = 0;
};

}  // namespace stuntway
