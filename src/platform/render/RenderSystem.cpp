/*
 * Connects the engine's phases to the GL renderer, with gl_ deciding whether anything is drawn.
 * Particles advance in OnAnimate() whether or not gl_ exists; OnRender() then hands the settings,
 * quality, canvas and counters to it and swaps. Screenshot() goes through ReadFrame(), so both
 * depend on a frame drawn earlier.
 */
#include "platform/render/RenderSystem.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Window.h"

namespace stuntway {

RenderSystem::RenderSystem(Window* window, RenderOptions options) : window_(window) {
    if (window_) {
        gl_ = GlRenderer::Create(options.multisample);
        if (!gl_) Log().error("[render] OpenGL set-up failed; running without drawing");
    }
}

// Defined here because destroying the unique_ptr needs the complete GlRenderer, which the header
// only declares.
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetQualityLevel(QualityLevel level) {
    level_ = level;
    quality_ = RenderQuality::Of(level);
}

void RenderSystem::OnAnimate(double scaledDelta, double) {
    for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
        system->Simulate(static_cast<float>(scaledDelta), quality_.particleShare);
    }
}

void RenderSystem::OnRender() {
    // Cleared before the early return, so the null renderer reports zeros.
    stats_ = {};
    if (!gl_) return;
    const Screen& screen = Screen::Main();
    gl_->Render(screen.Width(), screen.Height(), settings_, quality_, canvas_, stats_);
    // window_ needs no check: gl_ is only created when there is a window.
    window_->Swap();
}

bool RenderSystem::Screenshot(const std::filesystem::path& path) {
    if (!gl_) {
        Log().warn("[screenshot] no picture for {}: nothing is drawn without a window", path.string());
        return false;
    }
    std::optional<Bitmap> frame = ReadFrame();
    if (!frame) {
        Log().warn("[screenshot] no frame drawn yet for {}", path.string());
        return false;
    }
    if (!PngWriter::Write(*frame, path)) return false;
    Log().info("[screenshot] wrote {}", path.string());
    return true;
}

int RenderSystem::Multisample() const { return gl_ ? gl_->Samples() : 0; }

std::optional<Bitmap> RenderSystem::ReadFrame() {
    if (!gl_) return std::nullopt;
    return gl_->ReadFrame();
}

}  // namespace stuntway
