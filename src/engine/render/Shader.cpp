/*
 * Gets a GL program either from the cache or by compiling and linking, and remembers what it
 * learns about its uniforms. The constructor tries the cached binary first and falls back to the
 * sources when it does not load; a failure there leaves program_ at 0, which is what ok() reports.
 * Location and Changes then spare repeated GL lookups and uploads, using records that live as long
 * as the program.
 */
#include "engine/render/Shader.h"

#include <epoxy/gl.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ProgramCache.h"

namespace eng {
namespace {

// Returns 0 after logging the compiler's text; otherwise the caller owns the shader object.
GLuint Compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint s = glCreateShader(type);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so the text ends properly even when the driver reports an
        // empty log.
        std::vector<char> text(static_cast<size_t>(std::max(len, 1)));
        glGetShaderInfoLog(s, len, nullptr, text.data());
        Log::Error("Shader \"" + name + "\" does not compile: " + std::string(text.data()));
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

Shader::Shader(std::string name, const std::string& vertexSource, const std::string& fragmentSource,
               GpuContextRef context, ProgramCache* cache)
    : name_(std::move(name)), context_(std::move(context)) {
    const std::filesystem::path kept =
        cache ? cache->FileFor(vertexSource, fragmentSource) : std::filesystem::path();
    if (!kept.empty()) {
        program_ = glCreateProgram();
        if (cache->Load(program_, kept)) return;
        // The fallback starts with a new program object instead of the one that failed to load.
        glDeleteProgram(program_);
        program_ = 0;
    }
    // Both stages are compiled even if the first fails, so one run logs the errors of both.
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name_);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name_);
    if (vs && fs) {
        program_ = glCreateProgram();
        if (!kept.empty())
            glProgramParameteri(program_, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        glAttachShader(program_, vs);
        glAttachShader(program_, fs);
        // Bindings count only from the next link, so they must come before glLinkProgram.
        glBindAttribLocation(program_, 0, "aPos");
        glBindAttribLocation(program_, 1, "aUV");
        glBindAttribLocation(program_, 2, "aLocal");
        glBindAttribLocation(program_, 3, "aColor");
        glLinkProgram(program_);
        GLint ok = 0;
        glGetProgramiv(program_, GL_LINK_STATUS, &ok);
        if (!ok) {
            char text[1024] = {};
            glGetProgramInfoLog(program_, sizeof text, nullptr, text);
            Log::Error("Shader \"" + name_ + "\" does not link: " + text);
            glDeleteProgram(program_);
            program_ = 0;
        }
    }
    // A linked program no longer needs its shaders; while attached they are only marked for
    // deletion.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (program_ && !kept.empty()) cache->Store(program_, kept);
}

Shader::~Shader() {
    // With the context gone, so is the program.
    if (program_ && !context_.expired()) glDeleteProgram(program_);
}

void Shader::ReleaseCompiler() {
    // A core 3.3 context has the call only with the ES 2 compatibility extension.
    if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility"))
        glReleaseShaderCompiler();
#if defined(__GLIBC__)
    // What the compiler let go lies as free pages amid the heap, where later allocations
    // would keep them in memory; hand them back to the system.
    malloc_trim(0);
#endif
}

int Shader::Location(std::string_view uniform) {
    auto it = locations_.find(std::string(uniform));
    if (it != locations_.end()) return it->second;
    const int loc = program_ ? glGetUniformLocation(program_, std::string(uniform).c_str()) : -1;
    // A -1 is remembered too, so a missing uniform is looked up once.
    locations_.emplace(std::string(uniform), loc);
    return loc;
}

// The values are noted at once, so the caller must upload them after a true answer or the record
// goes stale. More than 16 floats are not tracked and always count as changed; a negative location
// never does.
bool Shader::Changes(int location, const float* values, size_t count) {
    if (location < 0 || count > 16) return location >= 0;
    for (Held& h : held_)
        if (h.location == location) {
            // Compares bytes, so 0.0 and -0.0 differ, which costs only an extra upload.
            if (h.count == count && std::memcmp(h.values, values, count * sizeof(float)) == 0)
                return false;
            h.count = count;
            std::memcpy(h.values, values, count * sizeof(float));
            return true;
        }
    Held h{location, count, {}};
    std::memcpy(h.values, values, count * sizeof(float));
    held_.push_back(h);
    return true;
}

}  // namespace eng
