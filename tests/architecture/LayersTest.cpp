// The layers of the source tree, kept by reading every include under src/: a file may
// include its own folder and any folder of a lower layer, never a sibling folder of its
// own layer nor anything above it. The engine includes only the engine, and only the
// engine talks to SDL and GL. The rule folders take of the engine only its plain services,
// and no file outside the engine, the shell and main.cpp keeps a static `instance`.
// docs/ARCHITECTURE.md shows the same tables; change both.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    std::string_view folder;  // relative to src/, with a trailing slash; "" is src/ itself
    int level;
    bool rules = false;  // a rule folder: of the engine only the plain services
};

// The longest matching folder decides, so a sub-folder can stand above its parent; a
// sub-folder not listed takes its parent's layer. A new top-level folder must be listed.
// The game's rules sit above the translations and below everything that shows or plays.
constexpr std::array kLayers{
    Layer{"engine/", 0},
    Layer{"core/", 1, true},
    Layer{"shell/i18n/", 2},
    Layer{"tile/", 3, true},
    Layer{"items/", 4, true},
    Layer{"enemies/", 4, true},
    Layer{"progression/", 4, true},
    Layer{"player/", 5, true},
    Layer{"tile/board/", 6, true},
    Layer{"turn/", 7, true},
    Layer{"shell/audio/", 8},
    Layer{"shell/input/", 8},
    Layer{"shell/visual/", 8},
    Layer{"online/", 8},
    Layer{"shell/menus/", 9},
    Layer{"scene/", 10},
    Layer{"screens/", 11},
    Layer{"", 12},  // files directly in src/: main.cpp and the version
};

// What a rule folder may take of the engine: its plain services, no objects, components,
// world, drawing, interface, sound, input or motion.
constexpr std::array<std::string_view, 10> kRuleEngineHeaders{
    "engine/core/Base64.h",  "engine/core/Calendar.h", "engine/core/FileSystem.h",
    "engine/core/Json.h",    "engine/core/Locale.h",   "engine/core/Log.h",
    "engine/core/Math.h",    "engine/core/Prefs.h",    "engine/core/Random.h",
    "engine/core/Routine.h",
};

// The folders whose files may keep a static `instance`: the engine's and the shell's
// lasting services, and main.cpp.
constexpr std::array<std::string_view, 3> kInstanceFolders{"engine/", "shell/", "main.cpp"};

struct Exception {
    std::string_view filePrefix;
    std::vector<std::string_view> includes;
    std::string_view why;
};

// Each exception must still be needed: the test fails when one is no longer used, so it is
// removed with the include it allowed.
// None is left: every file keeps its layer.
const std::vector<Exception>& Exceptions() {
    static const std::vector<Exception> list{};
    return list;
}

// Headers of the platform that only the engine may include.
constexpr std::array<std::string_view, 3> kPlatformPrefixes{"SDL", "epoxy/", "GL/"};

const Layer* LayerOf(std::string_view path) {
    if (path.find('/') == std::string_view::npos) return &kLayers.back();
    const Layer* best = nullptr;
    for (const Layer& layer : kLayers)
        if (!layer.folder.empty() && path.starts_with(layer.folder) &&
            (!best || layer.folder.size() > best->folder.size()))
            best = &layer;
    return best;
}

struct Include {
    std::string file;  // relative to src/
    int line;
    bool quoted;
    std::string target;  // as written
};

// A line that declares or defines a static `instance` (`static Foo* instance;`,
// `static Foo* instance();`, `Foo* Foo::instance = nullptr;`); reads of one do not count.
bool DeclaresStaticInstance(std::string text) {
    static const std::regex kStatic(R"(\bstatic\b[^;=(]*\binstance\b)");
    static const std::regex kDefinition(
        R"(^\s*(?!return\b|delete\b|else\b)[\w:<>]+\s*[*&]*\s+\w+::instance\s*[=;{(])");
    if (const auto comment = text.find("//"); comment != std::string::npos) text.resize(comment);
    return std::regex_search(text, kStatic) || std::regex_search(text, kDefinition);
}

bool MayKeepInstance(std::string_view file) {
    return std::any_of(kInstanceFolders.begin(), kInstanceFolders.end(),
                       [&](std::string_view folder) { return file.starts_with(folder); });
}

struct Source {
    std::vector<Include> includes;
    std::vector<std::string> instances;  // "src/<file>:<line>" of each static instance
};

Source ReadSources(const fs::path& src) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    Source out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".inl") continue;
        const std::string file = entry.path().lexically_relative(src).generic_string();
        const bool checkInstances = !MayKeepInstance(file);
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            std::smatch m;
            if (std::regex_search(text, m, kInclude))
                out.includes.push_back({file, line, m[1] == "\"", m[2].str()});
            else if (checkInstances && DeclaresStaticInstance(text))
                out.instances.push_back("src/" + file + ":" + std::to_string(line));
        }
    }
    std::sort(out.includes.begin(), out.includes.end(), [](const Include& a, const Include& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    std::sort(out.instances.begin(), out.instances.end());
    return out;
}

std::string Where(const Include& inc) {
    const std::string written = inc.quoted ? "\"" + inc.target + "\"" : "<" + inc.target + ">";
    return "src/" + inc.file + ":" + std::to_string(inc.line) + ": includes " + written;
}

// The included file relative to src/: from src/ itself, else from the including file's
// folder; none when it is not a file of the tree.
std::optional<std::string> Resolve(const fs::path& src, const Include& inc) {
    if (fs::is_regular_file(src / inc.target))
        return fs::path(inc.target).lexically_normal().generic_string();
    const fs::path beside = (fs::path(inc.file).parent_path() / inc.target).lexically_normal();
    if (fs::is_regular_file(src / beside)) return beside.generic_string();
    return std::nullopt;
}

struct Findings {
    std::vector<std::string> problems;
    /// For each exception, which of its includes was met.
    std::vector<std::vector<bool>> exceptionUsed = [] {
        std::vector<std::vector<bool>> used;
        for (const auto& e : Exceptions()) used.emplace_back(e.includes.size(), false);
        return used;
    }();
};

bool Excepted(const std::string& file, const std::string& target, Findings& findings) {
    const auto& list = Exceptions();
    for (size_t i = 0; i < list.size(); ++i) {
        if (!std::string_view(file).starts_with(list[i].filePrefix)) continue;
        const auto at = std::find(list[i].includes.begin(), list[i].includes.end(), target);
        if (at == list[i].includes.end()) continue;
        findings.exceptionUsed[i][static_cast<size_t>(at - list[i].includes.begin())] = true;
        return true;
    }
    return false;
}

void Check(const fs::path& src, const Include& inc, Findings& findings) {
    const bool inEngine = std::string_view(inc.file).starts_with("engine/");
    if (!inc.quoted) {
        for (std::string_view prefix : kPlatformPrefixes)
            if (!inEngine && std::string_view(inc.target).starts_with(prefix))
                findings.problems.push_back(Where(inc) +
                                            ": only the engine talks to SDL and GL; add an "
                                            "engine call");
        return;
    }
    const auto target = Resolve(src, inc);
    if (!target) {
        findings.problems.push_back(Where(inc) + ": no such file under src/");
        return;
    }
    if (inEngine) {
        if (!target->starts_with("engine/"))
            findings.problems.push_back(Where(inc) + ": the engine knows nothing of the game");
        return;
    }
    const Layer* fromLayer = LayerOf(inc.file);
    const Layer* toLayer = LayerOf(*target);
    for (const auto& [layer, path] : {std::pair{fromLayer, inc.file}, std::pair{toLayer, *target}})
        if (!layer)
            findings.problems.push_back(Where(inc) + ": src/" + path +
                                        " is in no folder of the layer table");
    if (!fromLayer || !toLayer) return;
    const Layer& from = *fromLayer;
    const Layer& to = *toLayer;
    if (from.rules && to.folder == "engine/" &&
        std::find(kRuleEngineHeaders.begin(), kRuleEngineHeaders.end(), *target) ==
            kRuleEngineHeaders.end()) {
        if (Excepted(inc.file, *target, findings)) return;
        findings.problems.push_back(Where(inc) + ": the rules (" + std::string(from.folder) +
                                    ") take of the engine only its plain services; report an "
                                    "event or take a hook instead");
        return;
    }
    if (&from == &to || to.level < from.level) return;
    if (Excepted(inc.file, *target, findings)) return;
    const std::string fromName = from.folder.empty() ? "src/" : std::string(from.folder);
    findings.problems.push_back(Where(inc) + ": " + fromName + " (layer " +
                                std::to_string(from.level) + ") may not include " +
                                std::string(to.folder) + " (layer " + std::to_string(to.level) +
                                (to.level == from.level ? ", a sibling" : "") + ")");
}

Findings CheckTree(const fs::path& src) {
    Findings findings;
    const Source sources = ReadSources(src);
    for (const Include& inc : sources.includes) Check(src, inc, findings);
    for (const std::string& where : sources.instances)
        findings.problems.push_back(where +
                                    ": a static instance outside the engine and the shell; make "
                                    "it a service of the world (world.Get<T>())");
    return findings;
}

// A small tree in a temporary folder, for the checks' own cases.
class ScratchTree {
  public:
    ScratchTree() {
        root_ =
            fs::temp_directory_path() / ("grusk_layers_" + std::to_string(::getpid()) + "_" +
                                         std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(root_);
    }
    ~ScratchTree() { fs::remove_all(root_); }
    void Write(const std::string& file, const std::string& text) {
        fs::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text;
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

TEST(Layers, EveryIncludeUnderSrcFollowsTheOrder) {
    const fs::path src = GRUSK_SOURCE_DIR;
    ASSERT_TRUE(fs::is_directory(src / "engine")) << src;
    const Findings findings = CheckTree(src);
    std::string report;
    for (const std::string& p : findings.problems) report += p + "\n";
    EXPECT_TRUE(findings.problems.empty()) << report;
    for (size_t i = 0; i < Exceptions().size(); ++i)
        for (size_t k = 0; k < Exceptions()[i].includes.size(); ++k)
            EXPECT_TRUE(findings.exceptionUsed[i][k])
                << "the exception for " << Exceptions()[i].filePrefix << " to include "
                << Exceptions()[i].includes[k] << " (" << Exceptions()[i].why
                << ") is no longer needed; remove it from the table";
}

TEST(Layers, FindsEachKindOfWrongInclude) {
    ScratchTree tree;
    tree.Write("engine/core/A.h", "");
    tree.Write("engine/core/Json.h", "");
    tree.Write("engine/core/GameObject.h", "");
    tree.Write("engine/core/Random.h", "");
    tree.Write("engine/ui/Text.h", "");
    tree.Write("core/C.h", "#include \"engine/core/Json.h\"\n");
    tree.Write("shell/i18n/I.h", "#include \"core/C.h\"\n");
    tree.Write("shell/audio/S.h", "");
    tree.Write("scene/B.h", "");
    tree.Write("player/P.h", "");
    tree.Write("screens/V.h", "#include \"player/P.h\"\n#include \"scene/B.h\"\n");
    struct Case {
        const char* file;
        const char* text;
        const char* expect;  // a piece of the one finding; "" for none
    };
    const Case cases[] = {
        {"core/Down.cpp", "#include \"core/C.h\"\n#include <vector>\n", ""},
        {"core/Up.cpp", "\n#include \"scene/B.h\"\n", "src/core/Up.cpp:2: includes \"scene/B.h\""},
        {"shell/visual/Sib.cpp", "#include \"shell/audio/S.h\"\n", "a sibling"},
        {"player/Above.cpp", "#include \"screens/V.h\"\n", "may not include screens/"},
        {"engine/core/Game.cpp", "#include \"core/C.h\"\n", "knows nothing of the game"},
        {"engine/core/Sdl.cpp", "#include <SDL.h>\n", ""},
        {"shell/i18n/Sdl.cpp", "#  include <SDL_locale.h>\n", "only the engine"},
        {"core/Gl.cpp", "#include <epoxy/gl.h>\n", "only the engine"},
        {"core/Beside.cpp", "#include \"C.h\"\n", ""},
        {"core/Missing.cpp", "#include \"core/Nowhere.h\"\n", "no such file"},
        {"newfolder/N.cpp", "#include \"core/C.h\"\n", "in no folder of the layer table"},
        {"Root.cpp", "#include \"screens/V.h\"\n", ""},
        // The rules sit below the shell (but for the translations) and take of the engine
        // only its plain services.
        {"enemies/E.cpp", "#include \"shell/i18n/I.h\"\n#include \"engine/core/Json.h\"\n", ""},
        {"player/Sound.cpp", "#include \"shell/audio/S.h\"\n", "may not include shell/audio/"},
        {"progression/Obj.cpp", "#include \"engine/core/GameObject.h\"\n",
         "only its plain services"},
        {"turn/Ui.cpp", "#include \"engine/ui/Text.h\"\n", "only its plain services"},
        {"tile/board/B.cpp", "#include \"engine/core/A.h\"\n", "only its plain services"},
        {"scene/Obj.cpp", "#include \"engine/core/GameObject.h\"\n#include \"player/P.h\"\n", ""},
        {"shell/audio/Rules.cpp", "#include \"player/P.h\"\n", ""},
        // Static instances: only the engine, the shell and main.cpp keep one.
        {"scene/Decl.h", "struct M {\n  static M* instance;\n};\n", "src/scene/Decl.h:2: a static"},
        {"scene/Inline.h", "struct M { static inline M* instance = nullptr; };\n",
         "static instance"},
        {"screens/Def.cpp", "struct M;\nM* M::instance = nullptr;\n", "src/screens/Def.cpp:2"},
        {"turn/Fn.h", "struct M { static M* instance(); };\n", "static instance"},
        {"scene/Read.cpp", "void F() {\n  if (Audio::instance) Audio::instance->Play();\n}\n", ""},
        {"scene/Give.cpp", "M* F() {\n  return M::instance;\n}\n", ""},
        {"scene/Said.h", "// reached through a static instance once\n", ""},
        {"shell/audio/S.cpp", "struct M;\nM* M::instance = nullptr;\n", ""},
        {"main.cpp", "static int instance = 0;\n", ""},
        // The turn's rules run without a scene.
        {"turn/Plain.cpp",
         "#include \"engine/core/Random.h\"\n#include \"shell/i18n/I.h\"\n#include \"core/C.h\"\n",
         ""},
        {"turn/Objects.cpp", "#include \"engine/core/GameObject.h\"\n", "only its plain services"},
        {"turn/Sound.cpp", "#include \"shell/audio/S.h\"\n", "may not include shell/audio/"},
        {"turn/Views.cpp", "#include \"scene/B.h\"\n", "may not include scene/"},
    };
    for (const Case& c : cases) {
        tree.Write(c.file, c.text);
        const Findings findings = CheckTree(tree.root());
        fs::remove(tree.root() / c.file);
        if (std::string_view(c.expect).empty()) {
            EXPECT_TRUE(findings.problems.empty()) << c.file << ": " << findings.problems.front();
        } else {
            ASSERT_EQ(findings.problems.size(), 1u) << c.file;
            EXPECT_NE(findings.problems[0].find(c.expect), std::string::npos)
                << findings.problems[0];
        }
    }
}

}  // namespace
