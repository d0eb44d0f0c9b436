#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include "platform/engine/Log.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/PostProcessSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShaderSources.h"

namespace stuntway {

namespace {
constexpr std::uint64_t kSweepEveryFrames = 300;

std::uint32_t MakeColorTarget(int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}
}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create() {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init()) return nullptr;
    return renderer;
}

GlRenderer::~GlRenderer() {
    FreeTargets();
    glDeleteVertexArrays(1, &emptyVao_);
}

bool GlRenderer::Init() {
    const bool desktop = epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    if ((desktop && version < 33) || (!desktop && version < 30)) {
        Log().error("[gl] OpenGL {} {}.{} is too old: the renderer needs 3.3 core or ES 3.0", desktop ? "" : "ES",
                    version / 10, version % 10);
        return false;
    }
    Log().info("[gl] {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
               reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    if (!scene_.Init() || !canvas_.Init() || !postProgram_.Build("post", shaders::kPostVertex, shaders::kPostFragment)) {
        return false;
    }
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void GlRenderer::FreeTargets() {
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteFramebuffers(1, &finalFbo_);
    glDeleteTextures(1, &sceneColor_);
    glDeleteTextures(1, &finalColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    sceneFbo_ = finalFbo_ = sceneColor_ = finalColor_ = sceneDepth_ = 0;
    hasFrame_ = false;
}

void GlRenderer::EnsureTargets(int width, int height) {
    if (width == width_ && height == height_ && sceneFbo_) return;
    FreeTargets();
    width_ = width;
    height_ = height;
    sceneColor_ = MakeColorTarget(width, height);
    glGenRenderbuffers(1, &sceneDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    finalColor_ = MakeColorTarget(width, height);
    glGenFramebuffers(1, &finalFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, finalColor_, 0);
    // Shared depth: without post-processing the scene draws straight into the final target.
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log().error("[gl] frame targets of {}x{} are incomplete", width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Render(int width, int height, const RenderSettings& settings, Canvas2D& canvas, RenderStats& stats) {
    EnsureTargets(width, height);
    // A full-screen pass is dear on software GL: skip it when it would change nothing.
    const PostProcessSettings* post = PostProcessSettings::Main();
    const bool postActive = post && (post->VignettePower() > 0.0f ||
                                     (post->ColorLookup() && post->ColorLookupIntensity() > 0.0f));
    glBindFramebuffer(GL_FRAMEBUFFER, postActive ? sceneFbo_ : finalFbo_);
    scene_.Draw(width, height, settings, cache_, stats);

    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo_);
    glViewport(0, 0, width, height);
    if (postActive) PostProcess(*post);
    stats.batches2D = canvas_.Draw(canvas.Paint(), width, height, cache_);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    hasFrame_ = true;
    if (++frames_ % kSweepEveryFrames == 0) cache_.Sweep();
}

void GlRenderer::PostProcess(const PostProcessSettings& post) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    postProgram_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    postProgram_.Set("uScene", 0);
    glActiveTexture(GL_TEXTURE1);
    const bool graded = post.ColorLookup() && post.ColorLookupIntensity() > 0.0f;
    glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(graded ? post.ColorLookup() : nullptr));
    postProgram_.Set("uLookup", 1);
    postProgram_.Set("uLookupIntensity", graded ? post.ColorLookupIntensity() : 0.0f);
    postProgram_.Set("uVignettePower", post.VignettePower());
    postProgram_.Set("uVignetteColor", post.VignetteColor());
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

std::optional<Bitmap> GlRenderer::ReadFrame() {
    if (!hasFrame_) return std::nullopt;
    Bitmap frame(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, frame.Bytes().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    frame.FlipVertical();  // GL rows run bottom to top
    return frame;
}

}  // namespace stuntway
