/*
 * Builds a GLSL program from two sources and caches its uniform locations. build compiles both
 * stages through compile, links them, and leaves the driver's message in error_ on failure. The
 * set calls write to whichever program is current, so use() has to come first.
 */
#include "platform/sdl/gl_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace zk {

namespace {
const char* kDesktopHeader = "#version 330 core\n";
// GLSL ES gives fragment shaders no default precision for float or sampler2DShadow, so both are
// declared.
const char* kGlesHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp sampler2DShadow;\n";

/// A shader's or a program's info log: the driver's words on why it failed.
template <typename GetValue, typename GetLog>
std::string infoLog(GLuint object, GetValue getValue, GetLog getLog) {
    GLint len = 0;
    getValue(object, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed char, so an empty log still yields a terminated string.
    std::vector<char> text(static_cast<size_t>(len > 1 ? len : 1));
    getLog(object, len, nullptr, text.data());
    return text.data();
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GLuint GlProgram::compile(GLenum kind, const char* source, bool gles, const std::string& defines) {
    GLuint s = glCreateShader(kind);
    // #version must come before everything else, and the defines before the source that tests
    // them.
    const char* parts[3] = {gles ? kGlesHeader : kDesktopHeader, defines.c_str(), source};
    glShaderSource(s, 3, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error_ = name_ + (kind == GL_VERTEX_SHADER ? " vertex: " : " fragment: ") +
                 infoLog(s, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool GlProgram::build(const std::string& name, const char* vertex, const char* fragment, bool gles,
                      const std::string& defines) {
    name_ = name;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, gles, defines);
    // Skipped after a vertex failure, so error_ keeps that message.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment, gles, defines) : 0;
    if (!vs || !fs) {
        // A failed compile has already deleted its own shader, which leaves only vs to free.
        if (vs) glDeleteShader(vs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error_ = name_ + " link: " + infoLog(p, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(p);
        return false;
    }
    // Set only once linking succeeds, so a failed first build leaves isValid() false.
    id_ = p;
    return true;
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A missing uniform's -1 is cached as well; glUniform calls silently ignore that location.
    uniforms_.emplace(name, loc);
    return loc;
}

// GLM stores matrices by column, as GL expects, so no transpose is asked for.
void GlProgram::set(const char* name, const Mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, glm::value_ptr(m)); }

}  // namespace zk
