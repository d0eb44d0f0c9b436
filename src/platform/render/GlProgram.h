#pragma once
// A linked GL shader program with cached uniform locations. Needs a current GL context.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

namespace stuntway {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links, `defines` in front of both bodies; false with the compiler's log
    /// logged under `name`.
    [[nodiscard]] bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                             std::string_view defines = {});
    void Use() const;
    bool Valid() const { return program_ != 0; }

    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, glm::vec2 value);
    void Set(const char* uniform, glm::vec3 value);
    void Set(const char* uniform, glm::vec4 value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const glm::mat4& value);

private:
    int Location(const char* uniform);

    std::uint32_t program_ = 0;
    std::string name_;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace stuntway
