#pragma once
// GPU copies of meshes and textures, made on first use and refreshed when the CPU side's
// version changes. Keyed by the resources' process-unique ids and holding weak references, so
// a resource that dies has its GPU copy freed at the next sweep. Needs a current GL context.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace stuntway {

struct GlMesh {
    std::uint32_t vao = 0;
    std::uint32_t indexCount = 0;
};

class GlResourceCache {
public:
    GlResourceCache() = default;
    ~GlResourceCache();
    GlResourceCache(const GlResourceCache&) = delete;
    GlResourceCache& operator=(const GlResourceCache&) = delete;

    const GlMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
    /// The GL name of the texture (uploaded or refreshed as needed); the white texture for null.
    std::uint32_t TextureFor(const std::shared_ptr<const Texture>& texture);
    /// Frees GPU copies whose resources are gone.
    void Sweep();

private:
    struct MeshEntry {
        std::weak_ptr<const Mesh> owner;
        std::uint64_t version = 0;
        std::uint32_t vbo = 0;
        std::uint32_t ibo = 0;
        GlMesh gl;
    };
    struct TextureEntry {
        std::weak_ptr<const Texture> owner;
        std::uint64_t version = 0;
        std::uint32_t name = 0;
    };
    static void Upload(MeshEntry& entry, const Mesh& mesh);
    static void Upload(TextureEntry& entry, const Texture& texture);
    static void Free(MeshEntry& entry);

    std::unordered_map<std::uint64_t, MeshEntry> meshes_;
    std::unordered_map<std::uint64_t, TextureEntry> textures_;
};

}  // namespace stuntway
