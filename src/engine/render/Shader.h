// One linked GL program with its uniform locations looked up once per name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/GpuContext.h"

namespace eng {

class ProgramCache;

class Shader final {
  public:
    /// Compiles and links; on failure logs the compiler's text and `ok()` is false. With a
    /// `cache`, a program it keeps is taken from it instead, and one linked here is kept.
    Shader(std::string name, const std::string& vertexSource, const std::string& fragmentSource,
           GpuContextRef context, ProgramCache* cache = nullptr);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    bool ok() const { return program_ != 0; }
    uint32_t program() const { return program_; }
    const std::string& name() const { return name_; }
    /// -1 when the program has no such active uniform.
    int Location(std::string_view uniform);
    /// Tells the current context's driver it may free what it keeps for compiling (Mesa keeps
    /// its built-in function library, megabytes, from the first compile on; the next compile
    /// makes it again) and hands the freed heap pages back to the system.
    static void ReleaseCompiler();
    /// True when the uniform at `location` does not hold these `count` values yet (they are
    /// noted as held): the program keeps its uniforms, and on the software rasteriser every
    /// uniform set anew makes the next draw copy the program's constants again.
    bool Changes(int location, const float* values, size_t count);

  private:
    std::string name_;
    uint32_t program_ = 0;
    GpuContextRef context_;
    std::unordered_map<std::string, int> locations_;
    struct Held {
        int location;
        size_t count;
        float values[16];
    };
    std::vector<Held> held_;
};

}  // namespace eng
