#pragma once
// The mesh programs, one per combination of what a draw needs (shadows received, gloss, a main
// texture, the material's kind, the scene's fog), each with only that compiled in: software GL
// shades both sides of every branch, so each feature or kind left out of a program is work
// saved on every pixel it draws. Needs a current GL context.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/render/GlProgram.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace stuntway {

struct MeshProgramKey {
    bool shadowed = false;
    bool glossy = false;
    bool textured = false;
    ShaderKind kind = ShaderKind::Lit;
    FogMode fog = FogMode::Off;

    std::uint32_t Packed() const;
    bool operator==(const MeshProgramKey&) const = default;
};

class GlMeshPrograms {
public:
    /// Builds the general program, which reads the kind and the fog from its uniforms and
    /// draws every key as its own program does (a feature a key leaves out weighs nothing in it).
    [[nodiscard]] bool Init();
    /// A new frame may take one more program into use.
    void BeginFrame() { builtThisFrame_ = false; }
    /// The program that draws `key` this frame: its own, or the general one standing in until
    /// its own is made. Software GL compiles a program the first time it draws with it, for a
    /// good share of a frame, so at most one new program is made a frame.
    GlProgram& For(const MeshProgramKey& key);
    bool IsGeneral(const GlProgram& program) const { return &program == &general_; }

private:
    GlProgram general_;
    std::map<std::uint32_t, std::unique_ptr<GlProgram>> own_;
    bool builtThisFrame_ = false;
};

}  // namespace stuntway
