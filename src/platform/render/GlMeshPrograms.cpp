/*
 * Picks the shader variant for a mesh draw and compiles variants lazily, at most one between two
 * BeginFrame calls. Returned references stay valid as the map grows, because each variant lives in
 * its own allocation.
 */
#include "platform/render/GlMeshPrograms.h"

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/render/ShaderSources.h"

namespace stuntway {

// Gives each flag one bit, kind bits 3 and 4, and fog the bits from 5 up, so kind must stay below
// 4. Shadowed and textured with kind 1 and fog 2 gives 1 + 4 + 8 + 64 = 77.
std::uint32_t MeshProgramKey::Packed() const {
    return (shadowed ? 1u : 0u) | (glossy ? 2u : 0u) | (textured ? 4u : 0u) | static_cast<std::uint32_t>(kind) << 3 |
           static_cast<std::uint32_t>(fog) << 5;
}

bool GlMeshPrograms::Init() {
    return general_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment,
                          "#define SHADOWED\n#define GLOSSY\n#define TEXTURED\n");
}

GlProgram& GlMeshPrograms::For(const MeshProgramKey& key) {
    auto found = own_.find(key.Packed());
    if (found != own_.end()) return found->second ? *found->second : general_;
    if (builtThisFrame_) return general_;
    builtThisFrame_ = true;
    std::string defines = fmt::format("#define KIND {}\n#define FOG {}\n", static_cast<int>(key.kind),
                                      static_cast<int>(key.fog));
    if (key.shadowed) defines += "#define SHADOWED\n";
    if (key.glossy) defines += "#define GLOSSY\n";
    if (key.textured) defines += "#define TEXTURED\n";
    auto program = std::make_unique<GlProgram>();
    if (!program->Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, defines)) {
        // The general program keeps drawing this key; the compiler's log is already out.
        Log().warn("[gl] mesh program {:#x} falls back to the general one", key.Packed());
        program.reset();
    }
    GlProgram* made = program.get();
    // A failed build is stored as null, so later lookups go to the general program without
    // compiling again.
    own_.emplace(key.Packed(), std::move(program));
    return made ? *made : general_;
}

}  // namespace stuntway
