#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"

namespace stuntway {

std::shared_ptr<Material> MeshRenderer::OwnMaterial() {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    return material_;
}

glm::vec4 MeshRenderer::WorldBoundingSphere() const {
    if (!mesh_) return glm::vec4(Object().Position(), 0.0f);
    const Bounds& b = mesh_->GetBounds();
    const glm::mat4 world = Object().WorldMatrix();
    const glm::vec3 center = glm::vec3(world * glm::vec4(b.Center(), 1.0f));
    const float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                                  glm::length(glm::vec3(world[2]))});
    return {center, b.Radius() * scale};
}

}  // namespace stuntway
