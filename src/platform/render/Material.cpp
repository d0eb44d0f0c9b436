/*
 * Constructs shared materials and maps texture names onto two slots, the main texture and the
 * emission map. The names are compared exactly, so case and the leading underscore matter.
 */
#include "platform/render/Material.h"

#include "platform/engine/Log.h"

namespace stuntway {

Material::Material(ShaderKind kind, glm::vec4 color, std::string name)
    : kind_(kind), color_(color), name_(std::move(name)) {}

std::shared_ptr<Material> Material::Make(ShaderKind kind, glm::vec4 color, std::string name) {
    return std::make_shared<Material>(kind, color, std::move(name));
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (name == kMainTexture) {
        mainTexture_ = std::move(texture);
    } else if (name == kEmissionMap) {
        emissionMap_ = std::move(texture);
    } else {
        Log().warn("Material '{}': no texture slot named '{}' (use {} or {})", name_, name, kMainTexture, kEmissionMap);
    }
}

// Null has two meanings here: a known slot that is empty, or an unknown name. Only the second logs
// a warning.
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    if (name == kMainTexture) return mainTexture_;
    if (name == kEmissionMap) return emissionMap_;
    Log().warn("Material '{}': no texture slot named '{}'", name_, name);
    return nullptr;
}

}  // namespace stuntway
