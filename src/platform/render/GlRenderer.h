#pragma once
// The OpenGL frame: the 3D scene into an off-screen target, the post-processing pass into the
// final target, the 2D layer on top, then a copy to the window. Keeping the finished frame in
// its own target lets a screenshot read it at any time after the frame. Needs a current GL
// 3.3 core (or ES 3.0) context.
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/render/Bitmap.h"
#include "platform/render/GlCanvasPass.h"
#include "platform/render/GlResourceCache.h"
#include "platform/render/GlScenePass.h"

namespace stuntway {

class Canvas2D;
class PostProcessSettings;
struct RenderQuality;
struct RenderStats;

class GlRenderer {
public:
    /// nullptr, with the reason logged, when the context lacks what the renderer needs.
    /// `multisample`: samples per pixel for the 3D scene; -1 picks 4 on hardware and none on
    /// software renderers, where every sample costs fill.
    [[nodiscard]] static std::unique_ptr<GlRenderer> Create(int multisample = -1);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws a whole frame at `width` x `height` and copies it to the default framebuffer: the
    /// 3D scene at the quality's render scale, the interface at the full size.
    void Render(int width, int height, const RenderSettings& settings, const RenderQuality& quality, Canvas2D& canvas,
                RenderStats& stats);
    /// The last finished frame, rows top to bottom; nothing before the first frame.
    std::optional<Bitmap> ReadFrame();
    /// Samples per pixel of the 3D scene (0: no multisampling).
    int Samples() const { return samples_; }

private:
    GlRenderer() = default;
    bool Init(int multisample);
    /// The final target at `width` x `height`, the scene's at `sceneWidth` x `sceneHeight`.
    void EnsureTargets(int width, int height, int sceneWidth, int sceneHeight);
    void FreeTargets();
    void PostProcess(const PostProcessSettings& post);

    GlResourceCache cache_;
    GlScenePass scene_;
    GlCanvasPass canvas_;
    GlProgram postProgram_;
    std::uint32_t emptyVao_ = 0;
    std::uint32_t sceneFbo_ = 0;
    std::uint32_t sceneColor_ = 0;
    std::uint32_t sceneDepth_ = 0;
    std::uint32_t finalFbo_ = 0;
    std::uint32_t finalColor_ = 0;
    std::uint32_t finalDepth_ = 0;  ///< own depth only when the scene is drawn smaller
    std::uint32_t msFbo_ = 0;
    std::uint32_t msColor_ = 0;
    std::uint32_t msDepth_ = 0;
    int samples_ = 0;
    int width_ = 0;
    int height_ = 0;
    int sceneWidth_ = 0;
    int sceneHeight_ = 0;
    bool hasFrame_ = false;
    std::uint64_t frames_ = 0;
};

}  // namespace stuntway
