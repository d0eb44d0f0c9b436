#pragma once
// What a surface looks like. Materials are shared: every MeshRenderer holding the same
// `std::shared_ptr<Material>` shows a change at once (a car skin's texture swap, a glowing
// emission). Textures are addressed by name: "_MainTex" and "_EmissionMap".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace stuntway {

enum class ShaderKind : std::uint8_t {
    Lit,       ///< sun and ambient light, fog
    Unlit,     ///< colour x texture as it is, fog
    Emissive,  ///< lit, plus emission colour x emission map added on top (neon, glow)
};

inline constexpr std::string_view kMainTexture = "_MainTex";
inline constexpr std::string_view kEmissionMap = "_EmissionMap";

class Material {
public:
    explicit Material(ShaderKind kind = ShaderKind::Lit, glm::vec4 color = glm::vec4(1.0f), std::string name = {});
    [[nodiscard]] static std::shared_ptr<Material> Make(ShaderKind kind, glm::vec4 color = glm::vec4(1.0f),
                                                        std::string name = {});

    ShaderKind Kind() const { return kind_; }
    void SetKind(ShaderKind kind) { kind_ = kind; }
    const std::string& Name() const { return name_; }

    glm::vec4 Color() const { return color_; }
    void SetColor(glm::vec4 color) { color_ = color; }
    glm::vec3 EmissionColor() const { return emissionColor_; }
    /// Emission is linear colour x intensity (values above 1 glow brighter).
    void SetEmissionColor(glm::vec3 color) { emissionColor_ = color; }

    /// Sets a named texture ("_MainTex" or "_EmissionMap"); nullptr clears it. Another name is
    /// misuse: logged and ignored.
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    const std::shared_ptr<Texture>& MainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }
    const std::shared_ptr<Texture>& EmissionMap() const { return emissionMap_; }

    /// 0 (matt) .. 1 (lacquer): a sun highlight and a sky reflection at grazing angles on top
    /// of the lit colour (car paint, glass, chrome). Ignored by unlit materials.
    float Gloss() const { return gloss_; }
    void SetGloss(float gloss) { gloss_ = gloss; }

    /// Texture coordinates are multiplied by this (uvs are in metres on built meshes).
    glm::vec2 TextureScale() const { return textureScale_; }
    void SetTextureScale(glm::vec2 scale) { textureScale_ = scale; }
    glm::vec2 TextureOffset() const { return textureOffset_; }
    void SetTextureOffset(glm::vec2 offset) { textureOffset_ = offset; }

    /// Blended over the opaque scene (glass); drawn after it, back to front.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    /// Draws both faces (thin panels, glass).
    bool DoubleSided() const { return doubleSided_; }
    void SetDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }

private:
    ShaderKind kind_;
    glm::vec4 color_;
    std::string name_;
    glm::vec3 emissionColor_{0.0f};
    std::shared_ptr<Texture> mainTexture_;
    std::shared_ptr<Texture> emissionMap_;
    float gloss_ = 0.0f;
    glm::vec2 textureScale_{1.0f};
    glm::vec2 textureOffset_{0.0f};
    bool transparent_ = false;
    bool doubleSided_ = false;
};

}  // namespace stuntway
