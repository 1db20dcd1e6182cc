/*
 * Compiles a vertex and a fragment shader, links them into one program and answers uniform lookups
 * from a per-program map. The constructor either leaves a linked program in id_ or throws with the
 * driver's log, after deleting the GL objects it made. Construction, destruction and the first
 * lookup of a name need a current GL context.
 */
#include "engine/render/gl/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace eng {
namespace {

GLuint compile(GLenum type, const std::string& src, const std::string& what) {
    GLuint s = glCreateShader(type);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The length is 0 when there is no log; one zeroed char still makes log.data() a valid
        // empty string.
        std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        glDeleteShader(s);
        throw std::runtime_error("shader '" + what + "' (" + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                 "): " + log.data());
    }
    return s;
}

}  // namespace

GlProgram::GlProgram(const std::string& what, const std::string& vertex, const std::string& fragment) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, what);
    GLuint fs = 0;
    try {
        fs = compile(GL_FRAGMENT_SHADER, fragment, what);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the vertex shader must go
        // here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    // Locations bound by name take effect at the next link, so these calls must precede
    // glLinkProgram.
    glBindAttribLocation(id_, 0, "aPos");
    glBindAttribLocation(id_, 1, "aNormal");
    glBindAttribLocation(id_, 2, "aUv");
    glBindAttribLocation(id_, 3, "aColor");
    glLinkProgram(id_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        glDeleteProgram(id_);
        throw std::runtime_error("shader '" + what + "' does not link: " + log.data());
    }
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A location of -1 is stored too, so an absent name is asked for once.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace eng
