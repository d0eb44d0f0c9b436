#pragma once
// Draws the frame in the engine's render phase: every enabled Camera over the active
// MeshRenderers (sun light, fog, frustum culling by bounding sphere), then particles, then the
// post-processing pass (PostProcessSettings), then the 2D layer from the Canvas2D, then swaps.
// Made without a window it is the null renderer: components keep their state, particles still
// simulate, nothing is drawn and painters are not called.
//
//   auto window = Window::Open({.width = 1280, .height = 720});
//   engine.AddSystem<WindowSystem>(*window, dataDir / "screenshots");   // if window
//   auto& render = engine.AddSystem<RenderSystem>(window.get());        // nullptr: null renderer
//   ...
//   render.Screenshot("last.png");                                      // --screenshot at exit
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/engine/EngineSystem.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"

namespace stuntway {

class Window;
class GlRenderer;

/// Counts of the last frame drawn, for benchmarks and tests.
struct RenderStats {
    int cameras = 0;
    int meshesDrawn = 0;
    int meshesCulled = 0;
    int particles = 0;
    int batches2D = 0;
};

struct RenderOptions {
    /// Samples per pixel for the 3D scene; -1 picks 4 on hardware and none on software GL.
    int multisample = -1;
};

class RenderSystem : public EngineSystem {
public:
    /// `window` (not owned, must outlive the system) or nullptr for the null renderer. A GL
    /// set-up failure is logged and also leaves the null renderer.
    explicit RenderSystem(Window* window, RenderOptions options = {});
    ~RenderSystem() override;

    void OnAnimate(double scaledDelta, double realDelta) override;
    void OnRender() override;

    /// False for the null renderer.
    bool Drawing() const { return static_cast<bool>(gl_); }
    Canvas2D& Canvas() { return canvas_; }
    RenderSettings& Settings() { return settings_; }
    /// The quality level frames are drawn at from the next frame on (the highest by default).
    void SetQualityLevel(QualityLevel level);
    QualityLevel GetQualityLevel() const { return level_; }
    const RenderQuality& Quality() const { return quality_; }
    const RenderStats& Stats() const { return stats_; }
    /// Samples per pixel the 3D scene is drawn with (0: none, also for the null renderer).
    int Multisample() const;

    /// Writes the last drawn frame as a PNG. False (logged) with the null renderer, before
    /// the first frame, or when the file cannot be written.
    [[nodiscard]] bool Screenshot(const std::filesystem::path& path);
    /// The last drawn frame, rows top to bottom; nothing with the null renderer or before
    /// the first frame.
    std::optional<Bitmap> ReadFrame();

private:
    Window* window_;
    std::unique_ptr<GlRenderer> gl_;
    Canvas2D canvas_;
    RenderSettings settings_;
    QualityLevel level_ = kHighestQuality;
    RenderQuality quality_;
    RenderStats stats_;
};

}  // namespace stuntway
