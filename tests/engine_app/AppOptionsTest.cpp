// The command line: --help asks for the usage, an unknown option is refused with it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/AppOptions.h"

namespace eng::test {
namespace {

// The list is taken by value so the program name can go in front, in the argv[0] place: {"--help"}
// reaches Parse as two arguments, an empty list as one.
std::optional<AppOptions> ParseArgs(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "grusk");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(AppOptions, HelpIsAnOptionOfItsOwn) {
    for (const char* flag : {"--help", "-h"}) {
        std::string error;
        // The flag comes after another option, so this also shows that asking for help keeps what
        // was read before it.
        auto o = ParseArgs({"--headless", flag}, error);
        ASSERT_TRUE(o) << flag;
        EXPECT_TRUE(o->help);
        EXPECT_TRUE(o->headless);
    }
    std::string error;
    EXPECT_FALSE(ParseArgs({}, error)->help);
}

TEST(AppOptions, UnknownOrIncompleteOptionsAreRefused) {
    struct Case {
        std::vector<const char*> args;
        const char* says;
        bool usage;
    };
    // The second case puts a bad option after --help: asking for help does not end the parsing, so
    // the whole line is still refused.
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "unknown option: --bogus", true},
                                           {{"--help", "-x"}, "unknown option: -x", true},
                                           {{"--frames"}, "--frames needs a number", false},
                                           {{"--size", "10x10"}, "--size needs WxH", false}}) {
        std::string error;
        EXPECT_FALSE(ParseArgs(c.args, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        // Compared both ways: the usage must follow an unknown option and must be absent when a
        // known option has a missing or malformed value.
        EXPECT_EQ(error.find("usage: grusk") != std::string::npos, c.usage) << error;
    }
}

}  // namespace
}  // namespace eng::test
