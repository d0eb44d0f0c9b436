#pragma once
// The enable-and-point pair of one float vertex attribute, read from the bound array buffer at
// `offset` bytes into each `stride`-byte vertex. Needs a current GL context and a bound VAO.
#include <cstddef>

#include <epoxy/gl.h>

namespace stuntway {

inline void FloatAttribute(GLuint index, GLint components, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
}

}  // namespace stuntway
