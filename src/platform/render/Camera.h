#pragma once
// A perspective view from its object's transform (looking along +z, up +y). Every enabled
// camera draws, lowest depth first; a later camera draws over an earlier one.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

namespace stuntway {

enum class CameraClear : std::uint8_t {
    Sky,    ///< the scene's sky material
    Color,  ///< a flat colour
    Depth,  ///< keep colour, clear depth (overlay cameras)
};

class Camera : public Component {
public:
    float FieldOfView() const { return fieldOfView_; }
    /// Vertical field of view in degrees, kept within 1..179, on screens at least as wide as
    /// 16:9. A narrower screen (4:3, portrait) keeps the view as wide as 16:9 would show it and
    /// sees more above and below instead.
    void SetFieldOfView(float degrees);
    /// The vertical field of view on a screen of `aspect` (width / height), in degrees.
    float VerticalFieldOfView(float aspect) const;
    float NearClip() const { return near_; }
    float FarClip() const { return far_; }
    /// Near must be positive and below far; otherwise the call is logged and ignored.
    void SetClipPlanes(float nearClip, float farClip);
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    CameraClear Clear() const { return clear_; }
    void SetClear(CameraClear clear) { clear_ = clear; }
    glm::vec4 ClearColor() const { return clearColor_; }
    void SetClearColor(glm::vec4 color) { clearColor_ = color; }

    glm::mat4 ViewMatrix() const;
    /// `farShare` (0..1] draws only that share of the far clipping distance (a lower quality
    /// level's), never nearer than twice the near plane.
    glm::mat4 ProjectionMatrix(float aspect, float farShare = 1.0f) const;
    /// Screen pixels (origin top-left) of a world point on the main screen; z is the distance
    /// in front of the camera (negative: behind it).
    glm::vec3 WorldToScreen(glm::vec3 world) const;

    /// The enabled camera tagged "MainCamera", else the enabled one of lowest depth; nullptr
    /// when none.
    static Camera* Main();

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    CameraClear clear_ = CameraClear::Sky;
    glm::vec4 clearColor_{0.1f, 0.1f, 0.12f, 1.0f};
};

}  // namespace stuntway
