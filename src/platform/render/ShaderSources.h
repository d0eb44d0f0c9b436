#pragma once
// GLSL sources of the renderer, written once for both OpenGL 3.3 core and OpenGL ES 3.0: the
// bodies use the common subset and WithVersion() puts the matching version line in front.
#include <string>
#include <string_view>

namespace stuntway::shaders {

enum class Dialect { Desktop33, Es300 };

/// `body` with the dialect's version line (and default precision for ES) in front, then
/// `defines` (lines such as "#define SHADOWED\n") that pick a variant of the body.
std::string WithVersion(std::string_view body, Dialect dialect, std::string_view defines = {});

extern const std::string_view kMeshVertex;
/// Variants by defines: SHADOWED samples the sun's shadow map, GLOSSY adds the sun highlight and
/// the mirrored sky. Software GL runs both sides of every branch, so what a draw does not need
/// is compiled out rather than skipped.
extern const std::string_view kMeshFragment;
extern const std::string_view kSkyVertex;
extern const std::string_view kSkyFragment;
extern const std::string_view kShadowVertex;
extern const std::string_view kShadowFragment;
extern const std::string_view kParticleVertex;
extern const std::string_view kParticleFragment;
extern const std::string_view kPostVertex;
extern const std::string_view kPostFragment;
extern const std::string_view kCanvasVertex;
extern const std::string_view kCanvasFragment;

}  // namespace stuntway::shaders
