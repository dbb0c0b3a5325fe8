#pragma once

#include <string>

// A linked pair of shaders. The sources are written in what OpenGL 3.3 core and OpenGL ES 3
// both accept; only the version line differs, and it is added here.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False, with the driver's message in the log, when either shader or the link fails.
    bool Build(const std::string& name, const char* vertexBody, const char* fragmentBody);
    unsigned id() const { return program_; }
    int Uniform(const char* name) const;
    void Use() const;

private:
    unsigned program_ = 0;
};
