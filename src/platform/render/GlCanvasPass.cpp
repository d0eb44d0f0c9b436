/*
 * Turns a 2D draw list into GL calls. Init builds the program and records the vertex layout in a
 * vertex array, and must succeed before Draw is called. Draw uploads the whole list, then walks
 * its batches in list order, so later ones blend over earlier ones. A list with content leaves
 * scissoring and blending off afterwards; an empty one touches no GL state.
 */
#include "platform/render/GlCanvasPass.h"

#include <cmath>

#include <epoxy/gl.h>

#include "platform/render/GlVertexAttribute.h"
#include "platform/render/ShaderSources.h"

namespace stuntway {

GlCanvasPass::~GlCanvasPass() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

bool GlCanvasPass::Init() {
    if (!program_.Build("canvas", shaders::kCanvasVertex, shaders::kCanvasFragment)) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array records this binding, so it has to be made while vao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    FloatAttribute(0, 2, stride, offsetof(Vertex2D, position));
    FloatAttribute(1, 2, stride, offsetof(Vertex2D, uv));
    FloatAttribute(2, 4, stride, offsetof(Vertex2D, color));
    glBindVertexArray(0);
    return true;
}

int GlCanvasPass::Draw(const DrawList2D& list, int width, int height, GlResourceCache& cache) {
    if (list.Empty()) return 0;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Keep the frame's alpha opaque so screenshots come out as seen.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    program_.Use();
    program_.Set("uScreen", glm::vec2(static_cast<float>(width), static_cast<float>(height)));
    program_.Set("uTexture", 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size() * sizeof(Vertex2D)),
                 list.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size() * sizeof(std::uint32_t)),
                 list.Indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    int drawn = 0;
    for (const Batch2D& batch : list.Batches()) {
        if (batch.indexCount == 0) continue;
        if (batch.clipped) {
            if (batch.clip.Empty()) continue;
            glEnable(GL_SCISSOR_TEST);
            // Rounds outwards to whole pixels and flips y, since GL measures the scissor from the
            // bottom. With height 600 and a clip from (5.5, 10.5) to (20.1, 50.2), x is 5 and
            // bottom is 51, giving a box at (5, 549) of 16 by 41.
            const int x = static_cast<int>(std::floor(batch.clip.x));
            const int bottom = static_cast<int>(std::ceil(batch.clip.Bottom()));
            glScissor(x, height - bottom, static_cast<int>(std::ceil(batch.clip.Right())) - x,
                      bottom - static_cast<int>(std::floor(batch.clip.y)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        program_.Set("uDistanceField", batch.distanceField ? 1 : 0);
        program_.Set("uEdge", batch.edge);
        glBindTexture(GL_TEXTURE_2D, cache.TextureFor(batch.texture));
        // The last argument is a byte offset into the bound index buffer: a firstIndex of 6 starts
        // at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(batch.firstIndex) * sizeof(std::uint32_t)));
        ++drawn;
    }
    // Scissoring also cuts clears and blits, so a clip left on would crop the copy to the window.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return drawn;
}

}  // namespace stuntway
