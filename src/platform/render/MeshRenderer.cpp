/*
 * Gives a renderer its own material copy and computes the world-space sphere around its mesh, or a
 * zero-radius one at the object's position without a mesh.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"

namespace stuntway {

std::shared_ptr<Material> MeshRenderer::OwnMaterial() {
    // Each call copies again, so a pointer kept from an earlier call no longer affects this
    // renderer.
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    return material_;
}

glm::vec4 MeshRenderer::WorldBoundingSphere() const {
    if (!mesh_) return glm::vec4(Object().Position(), 0.0f);
    return BoundingSphere(mesh_->GetBounds(), Object().WorldMatrix());
}

glm::vec4 MeshRenderer::BoundingSphere(const Bounds& bounds, const glm::mat4& model) {
    const glm::vec3 center = glm::vec3(model * glm::vec4(bounds.Center(), 1.0f));
    // The largest axis scale keeps the sphere big enough under uneven scaling: radius 3 scaled by
    // (1,2,1) becomes 6.
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    return {center, bounds.Radius() * scale};
}

}  // namespace stuntway
