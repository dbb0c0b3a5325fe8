/*
 * Compiles a vertex and a fragment body under a version line chosen from the running context, then
 * links them into one program. Build needs a current OpenGL context and must succeed before
 * Uniform or Use mean anything. Each failure path logs the driver's message and deletes what was
 * created, leaving no program behind.
 */
#include "platform/backend/gl/GlProgram.h"

#include <string_view>
#include <vector>

#include "platform/backend/gl/GlHeaders.h"
#include "platform/engine/Log.h"

namespace {

// The shaders are written once, in the language both contexts read; only their first lines
// differ. OpenGL ES (a page's WebGL 2) names its version so, and wants a float precision.
const char* VersionLine() {
    // The context is asked once, on the first compile, and the answer serves every later shader in
    // the process.
    static const char* const line = [] {
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        const bool es = version && std::string_view(version).starts_with("OpenGL ES");
        return es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    }();
    return line;
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length counts the closing zero. At least one zeroed byte is kept, so an absent log reads
    // as an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

GLuint Compile(const std::string& name, GLenum stage, const char* body) {
    const GLuint shader = glCreateShader(stage);
    // The driver joins the parts in order; the version line leads because GLSL accepts no code
    // before it.
    const char* parts[] = {VersionLine(), body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    Log::Error("window: the " + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader does not compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::string& name, const char* vertexBody, const char* fragmentBody) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexBody);
    // A failed vertex shader skips this compile and leaves zero, so the one test below catches
    // either failure.
    const GLuint fragment = vertex ? Compile(name, GL_FRAGMENT_SHADER, fragmentBody) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Shaders still attached are only marked here; the driver frees them when the program is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    Log::Error("window: the " + name + " shaders do not link: " + InfoLog(program_, true));
    glDeleteProgram(program_);
    // Zero keeps the destructor from deleting the same program again.
    program_ = 0;
    return false;
}

int GlProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

void GlProgram::Use() const {
    glUseProgram(program_);
}
