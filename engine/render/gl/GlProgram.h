#pragma once
// A linked GLSL program with its uniform locations looked up once.
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>

namespace eng {

class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log, naming `what`.
    GlProgram(const std::string& what, const std::string& vertex, const std::string& fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return id_; }
    // -1 when the program has no such uniform (GL ignores writes to -1).
    GLint uniform(const char* name);

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace eng
