/*
 * Compiles, links and feeds a shader program. Build picks the GLSL dialect from the kind of
 * context, compiles both stages and keeps the program only if it links. After that, Use makes it
 * current and the Set overloads write uniforms through cached locations. Set acts on whichever
 * program is current, so Use has to come first.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/Log.h"
#include "platform/render/ShaderSources.h"

namespace stuntway {

namespace {
// Returns 0 on failure, with the shader already deleted, so the caller only has to free a stage
// that did compile.
GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log().error("[gl] {} {} shader does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody,
                      std::string_view defines) {
    name_ = name;
    const auto dialect = epoxy_is_desktop_gl() ? shaders::Dialect::Desktop33 : shaders::Dialect::Es300;
    const GLuint vs = Compile(GL_VERTEX_SHADER, shaders::WithVersion(vertexBody, dialect, defines), name);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, shaders::WithVersion(fragmentBody, dialect, defines), name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // A deleted shader that is still attached is only flagged, and GL frees it together with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log().error("[gl] {} program does not link: {}", name, log);
        glDeleteProgram(program);
        return false;
    }
    // Stored only after a good link, so Valid stays false if the first Build fails.
    program_ = program;
    return true;
}

void GlProgram::Use() const { glUseProgram(program_); }

int GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    // A uniform the program lacks gives -1, which is cached too. GL ignores writes to -1, so
    // callers can set uniforms that a variant has compiled out.
    if (it == locations_.end()) it = locations_.emplace(uniform, glGetUniformLocation(program_, uniform)).first;
    return it->second;
}

// Samplers also go through this overload, with the texture unit's number as the value.
void GlProgram::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void GlProgram::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void GlProgram::Set(const char* uniform, glm::vec2 value) { glUniform2fv(Location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* uniform, glm::vec3 value) { glUniform3fv(Location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* uniform, glm::vec4 value) { glUniform4fv(Location(uniform), 1, glm::value_ptr(value)); }
void GlProgram::Set(const char* uniform, const glm::mat3& value) {
    // GL_FALSE means no transpose, since GLM stores matrices by column as GL expects.
    glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* uniform, const glm::mat4& value) {
    glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace stuntway
