#pragma once
// The sun: a directional light shining along its object's forward (+z) axis. The first active
// light lights the scene; ambient light is a scene setting (RenderSettings).
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace stuntway {

class Light : public Component {
public:
    glm::vec3 Color() const { return color_; }
    void SetColor(glm::vec3 color) { color_ = color; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    /// The direction the light travels in world space.
    glm::vec3 Direction() const;

    /// The first active light; nullptr when none.
    static Light* Main();

private:
    glm::vec3 color_{1.0f, 0.96f, 0.88f};
    float intensity_ = 1.0f;
};

}  // namespace stuntway
