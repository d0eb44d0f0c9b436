/*
 * Draws the 3D scene once per camera, lowest depth first. Draw gathers the cameras, renderers and
 * particle systems, and DrawCamera runs the stages for one view: shadow map, clear, opaque meshes,
 * sky, transparent meshes, particles. The stages share a View, whose shadow matrix is all zeros
 * when there is no shadow. They also share GL state, so each one restores the depth writes it
 * turns off. Init has to succeed before Draw.
 */
#include "platform/render/GlScenePass.h"

#include <algorithm>
#include <string>

#include <cmath>

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/GlVertexAttribute.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShaderSources.h"

namespace stuntway {

namespace {
// The layout must match the attributes set up in Init. The corner runs from -1 to 1 across the
// quad.
struct ParticleVertex {
    glm::vec3 position;
    glm::vec2 corner;
    glm::vec4 color;
};

// One visible renderer for the length of a pass. The pointers are borrowed, so the list must not
// outlive it. Shadow casters leave the material null and the key at its defaults, since the depth
// pass uses neither.
struct MeshDraw {
    const MeshRenderer* renderer;
    const Material* material;
    std::uint64_t mesh;
    glm::mat4 model;
    bool mirrored;  // negative scale: the winding flips on screen
    float distance;
    MeshProgramKey key{};
    GlProgram* program = nullptr;  // the key's own program or the general one standing in
};

// Draws that can share one instanced call (within a frame a key has one program).
bool SameRun(const MeshDraw& a, const MeshDraw& b) {
    // For one material in one pass only the key's shadowed flag can differ, as the other fields
    // come from the material or the scene's fog.
    return a.material == b.material && a.mesh == b.mesh && a.mirrored == b.mirrored && a.key == b.key;
}

// The instance buffer's element, 64 bytes with the matrix stored by column.
struct Instance {
    glm::mat4 model;
};

// Points the mesh's per-instance attributes at `offset` bytes into the bound instance buffer.
void BindInstances(std::size_t offset) {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix attribute takes four locations, here 4 to 7, one column each at 0, 16, 32 and
        // 48 bytes past the offset. The pointers are stored in the bound vertex array and take the
        // buffer bound at this moment, so both must be bound before the call.
        FloatAttribute(4 + column, 4, stride, offset + offsetof(Instance, model) + column * sizeof(glm::vec4));
        // A divisor of 1 advances the attribute per instance instead of per vertex.
        glVertexAttribDivisor(4 + column, 1);
    }
}

void SetFog(GlProgram& program, const FogSettings& fog) {
    program.Set("uFogMode", static_cast<int>(fog.mode));
    program.Set("uFogColor", fog.color);
    program.Set("uFogParams", glm::vec3(fog.start, fog.end, fog.density));
}
}  // namespace

// The programs free themselves as members; the context must still be current for them too.
GlScenePass::~GlScenePass() {
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleVbo_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
}

// Makes the depth texture and its framebuffer, or keeps them when the size is unchanged. Returns
// false if the driver rejects the framebuffer, and the caller then draws without shadows.
bool GlScenePass::MakeShadowMap(int resolution) {
    // The size is noted before the result is known, so a size that failed is not tried again until
    // another one is asked for.
    if (resolution == shadowResolution_) return shadowFbo_ != 0;
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowMap_);
    shadowFbo_ = 0;
    shadowResolution_ = resolution;
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, resolution, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of the comparison gives a soft edge for the price of one lookup.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a lookup compare against the stored depth and return how lit the point is instead of
    // the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    // The caller has already bound the target for the scene, which may be the multisampled one, so
    // the binding is put back below.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    const GLenum none = GL_NONE;
    // With no colour attachment, desktop GL may call the framebuffer incomplete unless drawing and
    // reading colour are both turned off.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        glDeleteFramebuffers(1, &fbo);
        return false;
    }
    shadowFbo_ = fbo;
    return true;
}

// Renders the casters' depth as seen from the sun and returns the matrix from world space to the
// map's texture space. A zero matrix means no shadow, either for want of a light or because the
// map could not be made. It runs once per camera and overwrites the same map, so the result holds
// only for that camera's meshes.
glm::mat4 GlScenePass::DrawShadowMap(const View& view, const ShadowSettings& shadows, int resolution,
                                     GlResourceCache& cache) {
    const Light* sun = Light::Main();
    if (!sun || !MakeShadowMap(std::clamp(resolution, 64, 4096))) return glm::mat4(0.0f);
    const glm::vec3 toward = glm::normalize(sun->Direction());
    // The square lies mostly ahead of the eye, where the road and the car are (the view is
    // left-handed: its third row is the eye's forward).
    const glm::vec3 forward(view.view[0][2], view.view[1][2], view.view[2][2]);
    // Only the heading counts. When the camera looks straight up or down there is none, and the
    // square is centred on the eye.
    glm::vec3 flat(forward.x, 0.0f, forward.z);
    flat = glm::length(flat) > 1e-3f ? glm::normalize(flat) : glm::vec3(0.0f);
    // With an extent of 100 the centre lies 60 units ahead, so under an overhead sun the map still
    // covers at least 40 units behind the eye.
    const glm::vec3 centre = view.eye + flat * shadows.extent * 0.6f;
    const float depth = 1200.0f;
    // lookAt breaks down when up is parallel to the viewing direction, so a nearly vertical sun
    // uses another axis.
    const glm::vec3 up = std::abs(toward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light's eye stands 600 units back from the centre, which puts the centre midway through
    // the 1200 units of depth.
    glm::mat4 lightView = glm::lookAt(centre - toward * depth * 0.5f, centre, up);
    // Whole texels only, so the shadows of still things do not crawl as the camera moves.
    const float texel = 2.0f * shadows.extent / static_cast<float>(shadowResolution_);
    // With an extent of 100 and 2048 texels, a texel is about 0.0977 units, and an offset of 3.15
    // drops to 32 texels, or 3.125.
    lightView[3].x = std::floor(lightView[3].x / texel) * texel;
    lightView[3].y = std::floor(lightView[3].y / texel) * texel;
    const glm::mat4 lightProjection =
        glm::ortho(-shadows.extent, shadows.extent, -shadows.extent, shadows.extent, 0.0f, depth);
    const glm::mat4 lightViewProjection = lightProjection * lightView;

    const Frustum frustum = Frustum::FromMatrix(lightViewProjection);
    std::vector<MeshDraw> casters;
    for (const MeshRenderer* r : renderers_) {
        // Blended materials cast nothing, since the map holds one depth per texel and would show
        // them as solid.
        if (!r->CastsShadows() || !r->GetMesh() || !r->SharedMaterial() || r->GetMesh()->indices.empty() ||
            r->SharedMaterial()->Transparent())
            continue;
        const glm::mat4 model = r->Object().WorldMatrix();
        const glm::vec4 sphere = MeshRenderer::BoundingSphere(r->GetMesh()->GetBounds(), model);
        if (!frustum.IntersectsSphere(glm::vec3(sphere), sphere.w)) continue;
        casters.push_back({r, nullptr, r->GetMesh()->Id(), model, false, 0.0f});
    }
    // Depth does not depend on the material, so casters are grouped by mesh alone and differently
    // painted copies share a draw.
    std::sort(casters.begin(), casters.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.mesh < b.mesh; });
    std::vector<Instance> instances;
    instances.reserve(casters.size());
    for (const MeshDraw& d : casters) instances.push_back({d.model});

    GLint previousFbo = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFbo);
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowResolution_, shadowResolution_);
    // A depth clear obeys the depth mask, so writes must be on first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    // Both sides are drawn, which is why casters need no mirrored flag.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, so that lit surfaces do not shadow
    // themselves through rounding.
    glPolygonOffset(2.0f, 4.0f);
    shadowProgram_.Use();
    shadowProgram_.Set("uViewProjection", lightViewProjection);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
    // Each pass takes one stretch of equal meshes. For ids 5, 5, 5, 9 the first draw has three
    // instances from byte 0, and the second has one from byte 192.
    for (std::size_t i = 0; i < casters.size();) {
        std::size_t end = i + 1;
        while (end < casters.size() && casters[end].mesh == casters[i].mesh) ++end;
        const GlMesh& mesh = cache.MeshFor(casters[i].renderer->GetMesh());
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        BindInstances(i * sizeof(Instance));
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.indexCount), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - i));
        i = end;
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFbo));
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
    // Clip space to texture space: x, y and depth from -1..1 to 0..1.
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    return bias * lightViewProjection;
}

bool GlScenePass::Init() {
    if (!meshPrograms_.Init()) return false;
    // One sky program per kind, stored at the kind's number, which is how DrawSky finds it.
    for (std::size_t kind = 0; kind < skyPrograms_.size(); ++kind) {
        if (!skyPrograms_[kind].Build("sky", shaders::kSkyVertex, shaders::kSkyFragment,
                                      fmt::format("#define SKY_KIND {}\n", kind)))
            return false;
    }
    if (!particleProgram_.Build("particle", shaders::kParticleVertex, shaders::kParticleFragment) ||
        !shadowProgram_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment)) {
        return false;
    }
    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleVbo_);
    glGenBuffers(1, &instanceVbo_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(ParticleVertex));
    FloatAttribute(0, 3, stride, offsetof(ParticleVertex, position));
    FloatAttribute(1, 2, stride, offsetof(ParticleVertex, corner));
    FloatAttribute(2, 4, stride, offsetof(ParticleVertex, color));
    glBindVertexArray(0);
    return true;
}

// Gathers the scene's objects once and reuses the lists for all cameras. The stable sort keeps
// cameras of equal depth in the order they were found.
void GlScenePass::Draw(int width, int height, const RenderSettings& settings, const RenderQuality& quality,
                       GlResourceCache& cache, RenderStats& stats) {
    std::vector<Camera*> cameras = FindObjectsOfType<Camera>();
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    renderers_ = FindObjectsOfType<MeshRenderer>();
    // Called once here and not per camera, so several cameras share the allowance of one new
    // program.
    meshPrograms_.BeginFrame();
    particleSystems_ = FindObjectsOfType<ParticleSystem>();
    glViewport(0, 0, width, height);
    // Without a camera the target still holds the last frame, so it is cleared to opaque black.
    if (cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
    for (const Camera* camera : cameras) {
        DrawCamera(*camera, aspect, settings, quality, cache, stats);
        ++stats.cameras;
    }
}

// The shadow map comes first, because it must be complete before the meshes sample it. Its drawing
// puts back the framebuffer and viewport that the rest relies on.
void GlScenePass::DrawCamera(const Camera& camera, float aspect, const RenderSettings& settings,
                             const RenderQuality& quality, GlResourceCache& cache, RenderStats& stats) {
    View view;
    view.view = camera.ViewMatrix();
    view.projection = camera.ProjectionMatrix(aspect, quality.farShare);
    view.viewProjection = view.projection * view.view;
    view.eye = camera.Object().Position();
    // A map of 2048 at a shadow scale of 0.5 becomes 1024. A result of 0 turns shadows off.
    const int shadowResolution =
        static_cast<int>(std::lround(static_cast<float>(settings.shadows.resolution) * quality.shadowScale));
    if (settings.shadows.enabled && shadowResolution > 0) {
        view.shadow = DrawShadowMap(view, settings.shadows, shadowResolution, cache);
        // Texture space back to clip space: the map's volume as a frustum to test receivers by.
        const glm::mat4 unbias =
            glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)) * glm::translate(glm::mat4(1.0f), glm::vec3(-0.5f));
        view.shadowed = Frustum::FromMatrix(unbias * view.shadow);
    }
    glDepthMask(GL_TRUE);
    // Handed to DrawMeshes, which calls it between opaque and transparent meshes. It captures
    // locals by reference, so it must not be kept past this function.
    std::function<void()> sky;
    switch (camera.Clear()) {
        // Colour is left alone, as the sky later fills the pixels that no opaque mesh covers.
        case CameraClear::Sky:
            glClear(GL_DEPTH_BUFFER_BIT);
            sky = [&] { DrawSky(view, settings, cache); };
            break;
        case CameraClear::Color: {
            const glm::vec4 c = camera.ClearColor();
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // Keeps the colour of earlier cameras, so this one draws over their picture with fresh
        // depth.
        case CameraClear::Depth: glClear(GL_DEPTH_BUFFER_BIT); break;
    }
    DrawMeshes(view, settings, cache, stats, sky);
    DrawParticles(view, stats);
}

void GlScenePass::DrawSky(const View& view, const RenderSettings& settings, GlResourceCache& cache) {
    // Default values stand in when the scene sets no sky, and the reference below may point here.
    const SkyMaterial fallback;
    const SkyMaterial& sky = settings.sky ? *settings.sky : fallback;
    // Drawn after the opaque meshes at the far plane: the depth test leaves it only the pixels
    // they left uncovered, where a full-screen sky first would shade every pixel once more.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth equals the cleared value of 1, so a strict less-than test would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    GlProgram& skyProgram = skyPrograms_[static_cast<std::size_t>(sky.kind)];
    skyProgram.Use();
    // Sky rays ignore the camera's position: rebuild with the rotation only.
    glm::mat4 rotationOnly = view.view;
    // The fourth column holds the view's translation, which would otherwise shift the rays as the
    // camera moves.
    rotationOnly[3] = glm::vec4(0, 0, 0, 1);
    skyProgram.Set("uInverseViewProjection", glm::inverse(view.projection * rotationOnly));
    skyProgram.Set("uZenith", sky.zenith);
    skyProgram.Set("uHorizon", sky.horizon);
    skyProgram.Set("uGround", sky.ground);
    skyProgram.Set("uExponent", sky.exponent);
    skyProgram.Set("uSunDirection", sky.sunDirection);
    skyProgram.Set("uSunColor", sky.sunColor);
    skyProgram.Set("uSunSize", sky.sunSize);
    skyProgram.Set("uStarDensity", sky.starDensity);
    skyProgram.Set("uStarBrightness", sky.starBrightness);
    skyProgram.Set("uTint", sky.tint);
    skyProgram.Set("uFogMode", static_cast<int>(settings.fog.mode));
    skyProgram.Set("uFogColor", settings.fog.color);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache.TextureFor(sky.texture));
    skyProgram.Set("uTexture", 0);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Culls and sorts the meshes, uploads all their matrices, then draws the opaque ones, whatever
// afterOpaque draws, and the transparent ones. Renderers without a mesh, material or indices are
// passed over and not counted as culled.
void GlScenePass::DrawMeshes(const View& view, const RenderSettings& settings, GlResourceCache& cache, RenderStats& stats,
                             const std::function<void()>& afterOpaque) {
    const Frustum frustum = Frustum::FromMatrix(view.viewProjection);
    const bool shadowed = view.shadow != glm::mat4(0.0f);
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparent;
    for (const MeshRenderer* r : renderers_) {
        if (!r->GetMesh() || !r->SharedMaterial() || r->GetMesh()->indices.empty()) continue;
        const glm::mat4 model = r->Object().WorldMatrix();
        const glm::vec4 sphere = MeshRenderer::BoundingSphere(r->GetMesh()->GetBounds(), model);
        if (!frustum.IntersectsSphere(glm::vec3(sphere), sphere.w)) {
            ++stats.meshesCulled;
            continue;
        }
        const Material* m = r->SharedMaterial().get();
        const float distance = glm::length(glm::vec3(sphere) - view.eye);
        // A negative determinant means an odd number of axes are flipped, which reverses the
        // winding. Flipping two axes is a rotation and leaves it alone.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        // A receiver outside the map's volume is keyed as unshadowed, so it can use a program
        // without the shadow lookup.
        const MeshProgramKey key{
            .shadowed = shadowed && r->ReceivesShadows() && view.shadowed.IntersectsSphere(glm::vec3(sphere), sphere.w),
            .glossy = m->Gloss() > 0.0f,
            .textured = m->MainTexture() != nullptr,
            .kind = m->Kind(),
            .fog = settings.fog.mode};
        (m->Transparent() ? transparent : opaque)
            .push_back({r, m, r->GetMesh()->Id(), model, mirrored, distance, key, &meshPrograms_.For(key)});
    }
    // Same material and mesh side by side: each run becomes one instanced draw, which matters
    // most on software GL where every draw call has a fixed cost. Runs go nearest first and
    // instances within a run front to back, so the depth test rejects hidden pixels before
    // they are shaded.
    std::sort(opaque.begin(), opaque.end(), [](const MeshDraw& a, const MeshDraw& b) {
        // Each field that SameRun compares has to be settled before distance, or equal draws would
        // not end up side by side and runs would split.
        if (a.program != b.program) return std::less<>{}(a.program, b.program);
        if (a.key.shadowed != b.key.shadowed) return b.key.shadowed;
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.mirrored != b.mirrored) return b.mirrored;
        return a.distance < b.distance;
    });
    {
        // A half-open range of the sorted list. Its first draw is its nearest, because distance is
        // the last sort key.
        struct Run {
            std::size_t begin, end;
            float nearest;
        };
        std::vector<Run> runs;
        for (std::size_t i = 0; i < opaque.size(); ++i) {
            if (runs.empty() || !SameRun(opaque[i], opaque[runs.back().begin])) {
                runs.push_back({i, i, opaque[i].distance});
            }
            runs.back().end = i + 1;
        }
        // Runs are ordered by nearest member only. A run at distances 5 and 40 goes wholly before
        // one at 12 and 13.
        std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
        std::vector<MeshDraw> ordered;
        ordered.reserve(opaque.size());
        for (const Run& run : runs) ordered.insert(ordered.end(), opaque.begin() + static_cast<std::ptrdiff_t>(run.begin),
                                                   opaque.begin() + static_cast<std::ptrdiff_t>(run.end));
        opaque = std::move(ordered);
    }
    // Blending needs the farthest first, so each surface mixes with what lies behind it.
    std::sort(transparent.begin(), transparent.end(), [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });

    std::vector<const GlProgram*> prepared;  // the programs whose view uniforms are set this pass
    glActiveTexture(GL_TEXTURE2);
    // Bound once for the pass, since materials and the sky use only units 0 and 1.
    glBindTexture(GL_TEXTURE_2D, shadowed ? shadowMap_ : 0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Our builders wind faces for a left-handed frame: front faces turn clockwise on screen.

    // All instance data of the frame goes up in one buffer; runs draw from their own offset.
    std::vector<Instance> instances;
    instances.reserve(opaque.size() + transparent.size());
    // The order must match the drawing order below, opaque before transparent, because next walks
    // the buffer in step with the draws.
    for (const auto* list : {&opaque, &transparent}) {
        for (const MeshDraw& d : *list) {
            instances.push_back({d.model});
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);

    const Material* bound = nullptr;
    const GlProgram* current = nullptr;
    std::size_t next = 0;  // index into instances
    // Software GL bins a whole pass before its threads rasterise any of it, and stalls the
    // binning when a pass grows large: the first half of the opaque draws is handed over on its
    // own, to be rasterised while the second half is binned.
    auto drawAll = [&](const std::vector<MeshDraw>& draws, bool batch) {
        std::size_t half = batch ? draws.size() / 2 : 0;
        for (std::size_t i = 0; i < draws.size();) {
            // Flushes once, before the first run that starts at or past the middle, so no run is
            // split. With 10 draws in runs starting at 0, 3 and 7, it happens before the one at 7.
            if (half > 0 && i >= half) {
                glFlush();
                half = 0;
            }
            std::size_t end = i + 1;
            while (batch && end < draws.size() && SameRun(draws[end], draws[i])) ++end;
            const MeshDraw& d = draws[i];
            glFrontFace(d.mirrored ? GL_CCW : GL_CW);
            GlProgram& program = *d.program;
            if (&program != current) {
                program.Use();
                // Uniforms stay with their program, so the view's values are sent once per program
                // in a pass, however often it is switched.
                if (std::find(prepared.begin(), prepared.end(), &program) == prepared.end()) {
                    SetViewUniforms(program, view, settings);
                    prepared.push_back(&program);
                }
                current = &program;
                bound = nullptr;  // material uniforms belong to the program
            }
            // The general program takes or leaves the shadow per draw, as the key's own would.
            if (meshPrograms_.IsGeneral(program)) {
                program.Set("uShadowStrength", d.key.shadowed ? settings.shadows.strength : 0.0f);
            }
            if (d.material != bound) {
                const Material& m = *d.material;
                program.Set("uKind", static_cast<int>(m.Kind()));
                program.Set("uColor", m.Color());
                program.Set("uEmission", m.EmissionColor());
                program.Set("uGloss", m.Gloss());
                program.Set("uUvTransform", glm::vec4(m.TextureScale(), m.TextureOffset()));
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, cache.TextureFor(m.MainTexture()));
                glActiveTexture(GL_TEXTURE1);
                glBindTexture(GL_TEXTURE_2D, cache.TextureFor(m.EmissionMap()));
                if (m.DoubleSided()) glDisable(GL_CULL_FACE);
                else glEnable(GL_CULL_FACE);
                bound = d.material;
            }
            const GlMesh& mesh = cache.MeshFor(d.renderer->GetMesh());
            glBindVertexArray(mesh.vao);
            // The array buffer binding is not part of the vertex array, and fetching the mesh may
            // have changed it. The instance pointers would then refer to the wrong buffer.
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            BindInstances(next * sizeof(Instance));
            const auto count = static_cast<GLsizei>(end - i);
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(mesh.indexCount), GL_UNSIGNED_INT, nullptr, count);
            // Counts instances, so ten copies in one call add ten.
            stats.meshesDrawn += count;
            next += end - i;
            i = end;
        }
    };
    glDisable(GL_BLEND);
    drawAll(opaque, true);
    if (afterOpaque) {
        afterOpaque();
        // The callback may have changed the program, textures and culling. Forgetting the current
        // program makes the next draw set it and its material again, while the view uniforms it
        // already has still hold.
        current = nullptr;
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
    }
    if (!transparent.empty()) {
        glEnable(GL_BLEND);
        // The alpha factors keep an opaque target opaque: a source alpha of 0.5 over 1 gives 0.5 +
        // 1 * 0.5 = 1.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are tested against depth but leave none, so they do not hide the
        // particles drawn later.
        glDepthMask(GL_FALSE);
        // Drawn one at a time, since merging equal meshes could break the back-to-front order.
        drawAll(transparent, false);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
}

// Sets what stays the same for all draws of one view. The program must already be in use.
void GlScenePass::SetViewUniforms(GlProgram& program, const View& view, const RenderSettings& settings) {
    program.Set("uViewProjection", view.viewProjection);
    program.Set("uCamera", view.eye);
    program.Set("uAmbient", settings.ambient);
    // Glossy faces mirror the sky a little above the horizon, where most of what they face lies.
    program.Set("uSkyColor", settings.sky ? settings.sky->ColorToward({0.0f, 0.3f, 1.0f}) : glm::vec3(0.7f));
    const Light* sun = Light::Main();
    // Without a light the direction is still a unit vector, and the black colour below removes its
    // effect.
    program.Set("uSunDirection", sun ? glm::normalize(sun->Direction()) : glm::vec3(0, -1, 0));
    program.Set("uSunColor", sun ? sun->Color() * sun->Intensity() : glm::vec3(0.0f));
    SetFog(program, settings.fog);
    program.Set("uMainTex", 0);
    program.Set("uEmissionMap", 1);
    const bool shadowed = view.shadow != glm::mat4(0.0f);
    program.Set("uShadowMatrix", view.shadow);
    program.Set("uShadowStrength", shadowed ? settings.shadows.strength : 0.0f);
    program.Set("uShadowMap", 2);
}

// Builds camera-facing quads on the CPU and draws each system with one call. Systems go in the
// order they were found and their particles are not sorted. The depth function is the one
// DrawMeshes left set.
void GlScenePass::DrawParticles(const View& view, RenderStats& stats) {
    // The first two rows of the view matrix are the camera's right and up axes in world space.
    const glm::vec3 right(view.view[0][0], view.view[1][0], view.view[2][0]);
    const glm::vec3 up(view.view[0][1], view.view[1][1], view.view[2][1]);
    std::vector<ParticleVertex> vertices;
    glEnable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    particleProgram_.Use();
    particleProgram_.Set("uViewProjection", view.viewProjection);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    for (const ParticleSystem* system : particleSystems_) {
        const ParticleSettings& s = system->Settings();
        if (system->Particles().empty() || !s.inScene) continue;
        // Particles already simulated in world space must not be moved again by their object.
        const glm::mat4 toWorld = s.worldSpace ? glm::mat4(1.0f) : system->Object().WorldMatrix();
        vertices.clear();
        for (const Particle& p : system->Particles()) {
            const glm::vec3 at = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
            const float half = system->SizeOf(p) * 0.5f;
            glm::vec3 axisA = right * half;
            glm::vec3 axisB = up * half;
            const glm::vec3 velocity = glm::mat3(toWorld) * p.velocity;
            if (s.stretch && glm::length(velocity) > 1e-3f) {
                const glm::vec3 along = glm::normalize(velocity);
                const glm::vec3 side = glm::cross(along, glm::normalize(view.eye - at));
                // A particle heading straight at or away from the eye has no usable side vector,
                // and normalising it would fail, so it keeps the plain quad.
                if (glm::length(side) > 1e-4f) {
                    axisA = glm::normalize(side) * half;
                    // A particle of size 0.4 moving at 10 has a half length of 0.2 + 0.2 = 0.4,
                    // which makes a streak 0.8 long and 0.4 wide.
                    axisB = along * (half + glm::length(velocity) * 0.02f);
                }
            }
            const glm::vec4 color = system->ColorOf(p);
            // Two triangles with their shared corners repeated, as the draw uses no index buffer.
            const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
            for (const glm::vec2& c : corners) vertices.push_back({at + axisA * c.x + axisB * c.y, c, color});
        }
        stats.particles += static_cast<int>(system->Particles().size());
        // Additive particles brighten what is behind them, the others cover it. Both leave the
        // target's alpha unchanged.
        if (s.additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ParticleVertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace stuntway
