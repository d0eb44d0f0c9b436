/*
 * Owns the off-screen targets and runs the steps of a frame. Create returns a renderer only if
 * Init succeeds. Render then sizes the targets, draws the scene, resolves its samples if it has
 * any, and applies post-processing or scaling. The 2D layer goes on last, before the copy to the
 * window. The steps hand over through framebuffer bindings, so their order matters. ReadFrame
 * reads the same final target that the window was copied from.
 */
#include "platform/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <epoxy/gl.h>

#include "platform/engine/Log.h"
#include "platform/render/Canvas2D.h"
#include "platform/render/PostProcessSettings.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShaderSources.h"

namespace stuntway {

namespace {
// In frames, so dead resources keep their GPU copies for up to this many frames.
constexpr std::uint64_t kSweepEveryFrames = 300;

// The texture has no mipmaps, and GL's default minifying filter would need them, so the linear
// filter is required for sampling. Clamping keeps the opposite edge from bleeding in when the
// image is scaled.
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

std::unique_ptr<GlRenderer> GlRenderer::Create(int multisample) {
    std::unique_ptr<GlRenderer> renderer(new GlRenderer());
    if (!renderer->Init(multisample)) return nullptr;
    return renderer;
}

// Needs the context still current, as do the members' destructors that run after it.
GlRenderer::~GlRenderer() {
    FreeTargets();
    glDeleteVertexArrays(1, &emptyVao_);
}

bool GlRenderer::Init(int multisample) {
    const bool desktop = epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    // epoxy gives the version as ten times the major plus the minor number, so 3.3 is 33.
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
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("SwiftShader") != std::string::npos;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A negative request picks the default, and the result is capped by what the driver offers:
    // asking for 8 where the limit is 4 gives 4. A single sample counts as none, which avoids a
    // resolve that gains nothing.
    samples_ = std::clamp(multisample < 0 ? (software ? 0 : 4) : multisample, 0, static_cast<int>(maxSamples));
    if (samples_ == 1) samples_ = 0;
    return true;
}

// GL ignores the name 0 when deleting, so this works on targets that were never made. Clearing
// hasFrame_ keeps ReadFrame from reading new targets before anything is drawn into them.
void GlRenderer::FreeTargets() {
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteFramebuffers(1, &finalFbo_);
    glDeleteTextures(1, &sceneColor_);
    glDeleteTextures(1, &finalColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
    glDeleteRenderbuffers(1, &finalDepth_);
    glDeleteFramebuffers(1, &msFbo_);
    glDeleteRenderbuffers(1, &msColor_);
    glDeleteRenderbuffers(1, &msDepth_);
    sceneFbo_ = finalFbo_ = sceneColor_ = finalColor_ = sceneDepth_ = finalDepth_ = msFbo_ = msColor_ = msDepth_ = 0;
    hasFrame_ = false;
}

namespace {
std::uint32_t MakeDepthTarget(int width, int height) {
    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    return depth;
}

/// `size` times `scale`, at least one pixel.
int Scaled(int size, float scale) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale))); }
}  // namespace

// Rebuilds the whole set when either size changes and otherwise returns at once, so it can run
// every frame. It leaves the default framebuffer bound after a rebuild, so the caller must bind
// its own target.
void GlRenderer::EnsureTargets(int width, int height, int sceneWidth, int sceneHeight) {
    if (width == width_ && height == height_ && sceneWidth == sceneWidth_ && sceneHeight == sceneHeight_ && sceneFbo_) {
        return;
    }
    FreeTargets();
    width_ = width;
    height_ = height;
    sceneWidth_ = sceneWidth;
    sceneHeight_ = sceneHeight;
    const bool fullSize = sceneWidth == width && sceneHeight == height;
    sceneColor_ = MakeColorTarget(sceneWidth, sceneHeight);
    sceneDepth_ = MakeDepthTarget(sceneWidth, sceneHeight);
    glGenFramebuffers(1, &sceneFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    finalColor_ = MakeColorTarget(width, height);
    glGenFramebuffers(1, &finalFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, finalColor_, 0);
    // Shared depth at full size: without post-processing the scene draws straight into the
    // final target. A smaller scene always goes through its own target and is scaled up.
    if (!fullSize) finalDepth_ = MakeDepthTarget(width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              fullSize ? sceneDepth_ : finalDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log().error("[gl] frame targets of {}x{} are incomplete", width, height);
    }
    if (samples_ > 0) {
        // All attachments of a framebuffer need the same sample count, so colour and depth are
        // both made with samples_.
        glGenRenderbuffers(1, &msColor_);
        glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, sceneWidth, sceneHeight);
        glGenRenderbuffers(1, &msDepth_);
        glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, sceneWidth, sceneHeight);
        glGenFramebuffers(1, &msFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log().warn("[gl] {}x multisampling is not available at {}x{}; drawing without", samples_, sceneWidth,
                       sceneHeight);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &msFbo_);
            msFbo_ = 0;
            // Stops later resizes from trying again, and makes Samples report what is really in
            // use. With msFbo_ at 0, Render draws straight into the single-sampled target.
            samples_ = 0;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlRenderer::Render(int width, int height, const RenderSettings& settings, const RenderQuality& quality,
                        Canvas2D& canvas, RenderStats& stats) {
    // With a scale of 0.75 a 1920x1080 frame draws its scene at 1440x810; values outside 0.25 to 1
    // are clamped.
    const float scale = std::clamp(quality.renderScale, 0.25f, 1.0f);
    const int sceneWidth = Scaled(width, scale);
    const int sceneHeight = Scaled(height, scale);
    EnsureTargets(width, height, sceneWidth, sceneHeight);
    const bool fullSize = sceneWidth == width && sceneHeight == height;
    // A full-screen pass is dear on software GL: skip it when it would change nothing.
    const PostProcessSettings* post = PostProcessSettings::Main();
    const bool postActive = post && (post->VignettePower() > 0.0f ||
                                     (post->ColorLookup() && post->ColorLookupIntensity() > 0.0f));
    // Post-processing samples sceneColor_ while writing the final target, so the scene must not be
    // drawn into the final one then. Only a full-size scene without post-processing may skip the
    // extra copy.
    const std::uint32_t sceneTarget = postActive || !fullSize ? sceneFbo_ : finalFbo_;
    glBindFramebuffer(GL_FRAMEBUFFER, msFbo_ ? msFbo_ : sceneTarget);
    scene_.Draw(sceneWidth, sceneHeight, settings, quality, cache_, stats);
    if (msFbo_) {  // resolve the samples into the single-sampled target
        // GL resolves samples only between rectangles of equal size, so any scaling up has to wait
        // for the next step.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneTarget);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, sceneWidth, sceneHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }

    // The scene pass left its own viewport set, which may be smaller than the final target.
    glBindFramebuffer(GL_FRAMEBUFFER, finalFbo_);
    glViewport(0, 0, width, height);
    if (postActive) {
        PostProcess(*post);  // samples the scene with linear filtering, so it scales it up too
    } else if (!fullSize) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, finalFbo_);
        glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, finalFbo_);
    }
    stats.batches2D = canvas_.Draw(canvas.Paint(), width, height, cache_);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    hasFrame_ = true;
    // Sweeping comes after the drawing, at frames 300, 600 and so on.
    if (++frames_ % kSweepEveryFrames == 0) cache_.Sweep();
}

// Expects Render to have bound the final framebuffer and set the full-size viewport.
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
    // Without a lookup the unit gets the cache's white texture and the intensity below is 0, so
    // the sampler still has something valid bound.
    glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(graded ? post.ColorLookup() : nullptr));
    postProgram_.Set("uLookup", 1);
    postProgram_.Set("uLookupIntensity", graded ? post.ColorLookupIntensity() : 0.0f);
    postProgram_.Set("uVignettePower", post.VignettePower());
    postProgram_.Set("uVignetteColor", post.VignetteColor());
    // The triangle takes no vertex attributes, but a core context refuses to draw without a vertex
    // array bound.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
}

std::optional<Bitmap> GlRenderer::ReadFrame() {
    if (!hasFrame_) return std::nullopt;
    Bitmap frame(width_, height_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, finalFbo_);
    // Rows are packed without padding, so an 800x600 frame writes exactly 800 * 600 * 4 =
    // 1,920,000 bytes into the bitmap.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, frame.Bytes().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    frame.FlipVertical();  // GL rows run bottom to top
    return frame;
}

}  // namespace stuntway
