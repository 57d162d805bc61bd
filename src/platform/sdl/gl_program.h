#pragma once
/// A linked GLSL program with its uniforms looked up by name once.
///
/// Sources are written in the subset GLSL 3.30 core and GLSL ES 3.00 share;
/// the version line is chosen at run time for the context in use.
#include <string>
#include <unordered_map>

#include "platform/math.h"
#include "platform/sdl/gl.h"

namespace zk {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram();

    /// Compiles and links; false (with the compiler's words in error()) on failure.
    /// `defines` (lines of `#define`) go before both sources.
    bool build(const std::string& name, const char* vertex, const char* fragment, bool gles,
               const std::string& defines = "");
    const std::string& error() const { return error_; }
    bool isValid() const { return id_ != 0; }

    void use() const { glUseProgram(id_); }
    /// -1 when the program has no such uniform (or the compiler dropped it).
    GLint uniform(const char* name);

    void set(const char* name, float v) { glUniform1f(uniform(name), v); }
    void set(const char* name, int v) { glUniform1i(uniform(name), v); }
    void set(const char* name, const Vec2& v) { glUniform2f(uniform(name), v.x, v.y); }
    void set(const char* name, const Vec3& v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
    void set(const char* name, const Vec4& v) { glUniform4f(uniform(name), v.x, v.y, v.z, v.w); }
    void set(const char* name, const Mat4& m);

private:
    GLuint compile(GLenum kind, const char* source, bool gles, const std::string& defines);

    GLuint id_ = 0;
    std::string name_;
    std::string error_;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace zk
