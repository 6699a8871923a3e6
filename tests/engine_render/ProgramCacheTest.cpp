/*
 * Checks the stored form of linked shader programs and how a shader library uses a folder of them.
 * The first test works on bytes alone: it serializes a binary, parses it back, then damages copies
 * in one way each. The fixture tests need a GL context and make several libraries over one folder,
 * so a later library finds what an earlier one wrote. Which program a library really handed out is
 * judged by drawing with it and reading the centre pixel.
 */
#include <epoxy/gl.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/core/FileSystem.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/SpriteBatch.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// The payload counts up in sevens and keeps the low eight bits, so i = 37 gives 259, stored as 3.
// Neighbouring bytes differ, and a lost or shifted one shows when the two vectors are compared.
ProgramCache::Binary SomeBinary() {
    ProgramCache::Binary b;
    b.format = 0x875f;
    for (int i = 0; i < 300; ++i) b.bytes.push_back(static_cast<uint8_t>(i * 7));
    return b;
}

// Serialize gives a string while Parse takes bytes. The copy goes by iterators, so zero bytes
// inside the binary do not end it early.
std::vector<uint8_t> Bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(ProgramCacheFile, WhatIsWrittenReadsBackAndDamageIsRefusedWhole) {
    const std::vector<uint8_t> good = Bytes(ProgramCache::Serialize(SomeBinary()));
    const auto back = ProgramCache::Parse(good);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->format, SomeBinary().format);
    EXPECT_EQ(back->bytes, SomeBinary().bytes);

    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // Each entry breaks one thing and leaves the rest intact. The flipped byte sits in the middle
    // of the file, which falls in the 300-byte payload as long as the header is shorter than that.
    const Case cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"header only", [](auto& b) { b.resize(24); }},
        {"cut short", [](auto& b) { b.resize(b.size() - 1); }},
        {"a byte more", [](auto& b) { b.push_back(0); }},
        {"other magic", [](auto& b) { b[0] = 'X'; }},
        {"other version", [](auto& b) { b[4] = 99; }},
        {"size off", [](auto& b) { b[12] += 1; }},
        {"binary flipped", [](auto& b) { b[b.size() / 2] ^= 0x5a; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for every case, so one damage cannot hide behind the one before it.
        auto bytes = good;
        c.damage(bytes);
        EXPECT_FALSE(ProgramCache::Parse(bytes)) << c.what;
    }
}

class ProgramCacheTest : public RenderFixture {
  protected:
    // The process id keeps test programs running at the same time out of each other's folder.
    // Tests within one process share the name, so the destructor has to empty it between them.
    ProgramCacheTest()
        : folder_(fs::temp_directory_path() /
                  ("program_cache_test_" + std::to_string(::getpid()))) {}
    ~ProgramCacheTest() override {
        // The error_code overload reports failure without throwing, which matters in a destructor,
        // and a folder that was never made counts as nothing to remove.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    // A library of its own over the folder, as a new start makes one.
    std::unique_ptr<ShaderLibrary> Library() {
        auto library = std::make_unique<ShaderLibrary>();
        // The callback holds this fixture's pointer, so a library must not outlive the test that
        // made it.
        library->SetCacheFolder([this] { return folder_; });
        return library;
    }
    std::vector<fs::path> Files() const {
        // Pending writes are finished before the folder is listed, or a program just linked could
        // be missing from the result. A folder that does not exist gives an empty list, and the
        // order of the paths is not fixed.
        FileSystem::FinishWrites();
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder_, ec)) out.push_back(e.path());
        return out;
    }
    // The colour a program draws over the whole window.
    Color Draws(Shader& shader) {
        // Any of these states left over from earlier drawing could clip, blend or redirect the
        // triangles, so they are all set here.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_BLEND);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        GLuint vao = 0, vbo = 0;
        glGenVertexArrays(1, &vao);
        glBindVertexArray(vao);
        glGenBuffers(1, &vbo);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Two triangles over the window, white, in the engine's vertex layout.
        const Vertex corners[6] = {
            SpriteBatch::MakeVertex({-1, -1}, {0, 0}, {0, 0}, Color::White()),
            SpriteBatch::MakeVertex({1, -1}, {1, 0}, {1, 0}, Color::White()),
            SpriteBatch::MakeVertex({1, 1}, {1, 1}, {1, 1}, Color::White()),
            SpriteBatch::MakeVertex({-1, -1}, {0, 0}, {0, 0}, Color::White()),
            SpriteBatch::MakeVertex({1, 1}, {1, 1}, {1, 1}, Color::White()),
            SpriteBatch::MakeVertex({-1, 1}, {0, 1}, {0, 1}, Color::White())};
        glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(3);
        // Normalizing turns a byte of 255 into 1.0, so the white corners reach the shader as
        // white. The four bytes are read starting at r.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(Vertex, r)));
        glUseProgram(shader.program());
        // The corners already span -1 to 1 in clip space, so an identity matrix makes them cover
        // the whole viewport.
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glUniformMatrix4fv(shader.Location("uViewProj"), 1, GL_FALSE, identity);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        const Image shot = render->CaptureScreen();
        glDeleteBuffers(1, &vbo);
        glDeleteVertexArrays(1, &vao);
        return shot.GetPixel(kWidth / 2, kHeight / 2);
    }

    fs::path folder_;
};

// A program linked once is kept, and the next start's library takes it from the folder
// instead of compiling it: it draws as the compiled one did, and a file holding another
// program's binary draws that program.
TEST_F(ProgramCacheTest, AKeptProgramIsTakenAtTheNextStartInsteadOfCompiled) {
    auto first = Library();
    Shader& flat = first->Get("flat", render->context());
    ASSERT_TRUE(flat.ok());
    const std::vector<fs::path> flatFiles = Files();
    ASSERT_EQ(flatFiles.size(), 1u);
    const fs::path flatFile = flatFiles[0];
    const auto flatBytes = FileSystem::ReadBinary(flatFile);
    ASSERT_TRUE(flatBytes && ProgramCache::Parse(*flatBytes));
    Shader& textured = first->Get("default", render->context());  // black: no texture bound
    ASSERT_EQ(Files().size(), 2u);
    fs::path texturedFile;
    // Directory order is not fixed, so the second program's file is found as the one that is not
    // the first.
    for (const fs::path& f : Files())
        if (f != flatFile) texturedFile = f;
    const Color white = Draws(flat), black = Draws(textured);
    ASSERT_NE(white, black);

    auto second = Library();
    Shader& taken = second->Get("flat", render->context());
    ASSERT_TRUE(taken.ok());
    ExpectColorNear(Draws(taken), white);
    EXPECT_EQ(FileSystem::ReadBinary(flatFile), flatBytes);  // not written again

    // The file keeps its name but now holds the other program. Compiling from source would draw
    // white, so black proves that the binary came from the file.
    fs::copy_file(texturedFile, flatFile, fs::copy_options::overwrite_existing);
    auto third = Library();
    ExpectColorNear(Draws(third->Get("flat", render->context())), black);
}

// A damaged file, or one the driver refuses, compiles the program as before and is replaced
// by a sound one.
TEST_F(ProgramCacheTest, ADamagedOrRefusedFileCompilesAndIsReplaced) {
    ASSERT_TRUE(Library()->Get("flat", render->context()).ok());
    const fs::path file = Files().at(0);
    const std::vector<uint8_t> sound = *FileSystem::ReadBinary(file);
    // The payload is altered and then serialized again, so the file still parses and the refusal
    // is left to the driver. Flipping bytes in the finished file would only repeat the parse
    // failure of the other case.
    ProgramCache::Binary refused = *ProgramCache::Parse(sound);
    for (uint8_t& b : refused.bytes) b ^= 0xa5;  // whole, but no driver's binary
    for (const std::string& damaged :
         {std::string("not a program"), ProgramCache::Serialize(refused)}) {
        ASSERT_TRUE(FileSystem::WriteAtomic(file, damaged));
        auto library = Library();
        Shader& shader = library->Get("flat", render->context());
        ASSERT_TRUE(shader.ok());
        EXPECT_EQ(Draws(shader), Color::White());
        // Called only to finish the pending writes before the file is read; the list is not
        // needed.
        Files();
        const auto now = FileSystem::ReadBinary(file);
        ASSERT_TRUE(now);
        EXPECT_TRUE(ProgramCache::Parse(*now));
    }
}

}  // namespace
}  // namespace eng::test
