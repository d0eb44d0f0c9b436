/*
 * Ties the sun to its object's orientation and searches for it on each call.
 */
#include "platform/render/Light.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace stuntway {

glm::vec3 Light::Direction() const { return Object().Forward(); }

Light* Light::Main() { return FindObjectOfType<Light>(); }

}  // namespace stuntway
