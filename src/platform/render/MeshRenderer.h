#pragma once
// Draws a mesh with a shared material at its object's transform while active.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace stuntway {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    /// The shared material: changing it changes every renderer that holds it.
    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    /// Whether it darkens what lies below it in the sun's shadow map (on by default; a ground
    /// that only receives shadows, or a far skyline, turns it off).
    bool CastsShadows() const { return castsShadows_; }
    void SetCastsShadows(bool casts) { castsShadows_ = casts; }
    /// Whether the sun's shadows fall on it. Shadows cost a lookup on every pixel it covers:
    /// what stands where no shadow reaches is cheaper without.
    bool ReceivesShadows() const { return receivesShadows_; }
    void SetReceivesShadows(bool receives) { receivesShadows_ = receives; }
    /// A copy of the shared material owned by this renderer alone from now on.
    std::shared_ptr<Material> OwnMaterial();

    /// The world-space bounding sphere (centre, radius) for culling.
    glm::vec4 WorldBoundingSphere() const;
    /// The sphere holding `bounds` carried by `model`.
    static glm::vec4 BoundingSphere(const Bounds& bounds, const glm::mat4& model);

private:
    std::shared_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool castsShadows_ = true;
    bool receivesShadows_ = true;
};

}  // namespace stuntway
