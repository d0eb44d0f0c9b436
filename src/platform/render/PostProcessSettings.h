#pragma once
// The post-processing pass's controls, a component that game effects write at run time (a
// vignette pulse on a crash, a colour grade per mode). The first active one applies; with none
// the pass leaves the picture as it is.
#include <memory>

#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/render/Texture.h"

namespace stuntway {

class PostProcessSettings : public Component {
public:
    /// 0 = none; around 1 darkens the corners clearly; up to 3.
    float VignettePower() const { return vignettePower_; }
    void SetVignettePower(float power);
    glm::vec3 VignetteColor() const { return vignetteColor_; }
    void SetVignetteColor(glm::vec3 color) { vignetteColor_ = color; }
    /// 0..1 blend between the plain picture and its colour-lookup grade.
    float ColorLookupIntensity() const { return lookupIntensity_; }
    void SetColorLookupIntensity(float intensity);
    /// A 256x16 lookup strip (16 blue slices of 16x16 red/green); nullptr: no grade.
    const std::shared_ptr<Texture>& ColorLookup() const { return lookup_; }
    void SetColorLookup(std::shared_ptr<Texture> lookup) { lookup_ = std::move(lookup); }

    /// A lookup strip that applies warmth (-1 cool .. 1 warm), saturation (1 = as is) and
    /// contrast (1 = as is).
    static std::shared_ptr<Texture> MakeColorLookup(float warmth, float saturation, float contrast);
    /// The first active settings; nullptr when none.
    static PostProcessSettings* Main();

private:
    float vignettePower_ = 0.0f;
    glm::vec3 vignetteColor_{0.0f};
    float lookupIntensity_ = 0.0f;
    std::shared_ptr<Texture> lookup_;
};

}  // namespace stuntway
