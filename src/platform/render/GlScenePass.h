#pragma once
// Draws the 3D part of a frame into the bound framebuffer: for every enabled camera, lowest
// depth first, the sun's shadow map around what it looks at (when the scene has shadows on), its
// clear (sky, colour or depth only), the active mesh renderers that pass
// frustum culling (opaque grouped by material and mesh and drawn instanced, then transparent
// back to front) and the particles. Needs a current GL context.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Frustum.h"
#include "platform/render/GlMeshPrograms.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlResourceCache.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"

namespace stuntway {

class Camera;
class MeshRenderer;
class ParticleSystem;
struct RenderStats;

class GlScenePass {
public:
    GlScenePass() = default;
    ~GlScenePass();
    GlScenePass(const GlScenePass&) = delete;
    GlScenePass& operator=(const GlScenePass&) = delete;

    [[nodiscard]] bool Init();
    void Draw(int width, int height, const RenderSettings& settings, const RenderQuality& quality, GlResourceCache& cache,
              RenderStats& stats);

private:
    struct View {
        glm::mat4 view;
        glm::mat4 projection;
        glm::mat4 viewProjection;
        glm::vec3 eye;
        glm::mat4 shadow{0.0f};  ///< world to shadow-map texture space; zero without shadows
        Frustum shadowed;        ///< what the shadow map covers, when there is one
    };
    void DrawCamera(const Camera& camera, float aspect, const RenderSettings& settings, const RenderQuality& quality,
                    GlResourceCache& cache, RenderStats& stats);
    /// Renders the casters into the shadow map and returns the world-to-map matrix; the bound
    /// framebuffer and viewport are left as they were.
    glm::mat4 DrawShadowMap(const View& view, const ShadowSettings& shadows, int resolution, GlResourceCache& cache);
    bool MakeShadowMap(int resolution);
    void DrawSky(const View& view, const RenderSettings& settings, GlResourceCache& cache);
    /// Opaque meshes, then `afterOpaque` (the sky, shaded only where no mesh covers it), then the
    /// transparent ones.
    void DrawMeshes(const View& view, const RenderSettings& settings, GlResourceCache& cache, RenderStats& stats,
                    const std::function<void()>& afterOpaque);
    /// The frame's uniforms that every material shares, on one mesh program.
    void SetViewUniforms(GlProgram& program, const View& view, const RenderSettings& settings);
    void DrawParticles(const View& view, RenderStats& stats);

    GlMeshPrograms meshPrograms_;
    std::array<GlProgram, 3> skyPrograms_;  ///< by the sky's kind
    GlProgram particleProgram_;
    GlProgram shadowProgram_;
    std::uint32_t shadowFbo_ = 0;
    std::uint32_t shadowMap_ = 0;
    int shadowResolution_ = 0;
    std::uint32_t emptyVao_ = 0;
    std::uint32_t particleVao_ = 0;
    std::uint32_t particleVbo_ = 0;
    std::uint32_t instanceVbo_ = 0;
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleSystem*> particleSystems_;
};

}  // namespace stuntway
