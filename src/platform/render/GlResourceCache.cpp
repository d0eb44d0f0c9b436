/*
 * Turns meshes and textures into GL objects on demand. MeshFor and TextureFor find the entry by
 * id, compare versions and call Upload only when the copy is missing or stale, reusing the same GL
 * names on a refresh. Entries hold weak references, so caching never keeps a resource alive; Sweep
 * drops the entries whose owner has expired, and the destructor frees the rest.
 */
#include "platform/render/GlResourceCache.h"

#include <vector>

#include <epoxy/gl.h>

#include "platform/render/GlVertexAttribute.h"

namespace stuntway {

namespace {
// One vertex as it lies in the buffer: twelve floats, 48 bytes. Upload describes these fields to
// GL as attributes 0 to 3, in this order.
struct PackedVertex {
    float position[3];
    float normal[3];
    float color[4];
    float uv[2];
};
}  // namespace

GlResourceCache::~GlResourceCache() {
    for (auto& [id, entry] : meshes_) Free(entry);
    for (auto& [id, entry] : textures_) glDeleteTextures(1, &entry.name);
}

void GlResourceCache::Free(MeshEntry& entry) {
    glDeleteVertexArrays(1, &entry.gl.vao);
    glDeleteBuffers(1, &entry.vbo);
    glDeleteBuffers(1, &entry.ibo);
    entry.gl = {};
    entry.vbo = entry.ibo = 0;
}

void GlResourceCache::Upload(MeshEntry& entry, const Mesh& mesh) {
    if (!entry.gl.vao) {
        glGenVertexArrays(1, &entry.gl.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ibo);
        glBindVertexArray(entry.gl.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
        FloatAttribute(0, 3, stride, offsetof(PackedVertex, position));
        FloatAttribute(1, 3, stride, offsetof(PackedVertex, normal));
        FloatAttribute(2, 4, stride, offsetof(PackedVertex, color));
        FloatAttribute(3, 2, stride, offsetof(PackedVertex, uv));
    } else {
        glBindVertexArray(entry.gl.vao);
        // The vertex array remembers its index buffer but not the current GL_ARRAY_BUFFER binding,
        // which the glBufferData call below writes to.
        glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    }
    const std::size_t n = mesh.positions.size();
    std::vector<PackedVertex> packed(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 p = mesh.positions[i];
        // Missing attributes get defaults: a normal straight up, white, and uv at the origin. With
        // 4 positions and 2 normals, vertices 2 and 3 take the default normal.
        const glm::vec3 nn = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        packed[i] = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}};
    }
    // Indices beyond the vertices would read outside the buffer; such a mesh draws nothing.
    bool indicesValid = true;
    for (std::uint32_t index : mesh.indices) indicesValid = indicesValid && index < n;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding cannot change this mesh's vertex array.
    glBindVertexArray(0);
    entry.gl.indexCount = indicesValid ? static_cast<std::uint32_t>(mesh.indices.size()) : 0u;
    entry.version = mesh.Version();
}

// The returned reference points into the map: it survives later insertions but not the Sweep that
// erases its entry.
const GlMesh& GlResourceCache::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
    MeshEntry& entry = meshes_[mesh->Id()];
    // A new entry starts at version 0, which a mesh might also report, so the missing vertex array
    // is tested too.
    if (entry.version != mesh->Version() || !entry.gl.vao) {
        entry.owner = mesh;
        Upload(entry, *mesh);
    }
    return entry.gl;
}

void GlResourceCache::Upload(TextureEntry& entry, const Texture& texture) {
    if (!entry.name) glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.Pixels().Bytes().data());
    const TextureSettings& s = texture.Settings();
    const GLint mag = s.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Only minification can use mipmaps; trilinear therefore magnifies with plain linear
    // filtering.
    const GLint min = s.filter == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : mag;
    if (s.filter == TextureFilter::Trilinear) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    const GLint wrap = s.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = texture.Version();
}

// An upload binds the texture to the active unit, so callers select the unit first and bind the
// returned name afterwards.
std::uint32_t GlResourceCache::TextureFor(const std::shared_ptr<const Texture>& texture) {
    const std::shared_ptr<const Texture>& t = texture ? texture : Texture::White();
    TextureEntry& entry = textures_[t->Id()];
    if (entry.version != t->Version() || !entry.name) {
        entry.owner = t;
        Upload(entry, *t);
    }
    return entry.name;
}

void GlResourceCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace stuntway
