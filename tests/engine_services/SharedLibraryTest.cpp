/*
 * Checks that libraries opened at run time report trouble through return values and an error text.
 */
#include <gtest/gtest.h>

#include "engine/net/CurlLibrary.h"
#include "engine/net/SharedLibrary.h"

namespace {

// A library opened on first use says why it is unavailable instead of failing the start.
TEST(SharedLibraryTest, AMissingLibraryOrFunctionIsToldNotFatal) {
    eng::SharedLibrary missing("libgrusk-no-such-library.so.9");
    EXPECT_FALSE(missing.open());
    EXPECT_NE(missing.error().find("libgrusk-no-such-library"), std::string::npos);
    int (*fn)() = nullptr;
    // Binding on a library that did not open must simply return false.
    EXPECT_FALSE(missing.Bind(fn, "anything"));

    eng::SharedLibrary c("libc.so.6");
    ASSERT_TRUE(c.open()) << c.error();
    EXPECT_FALSE(c.Bind(fn, "grusk_no_such_function"));
    EXPECT_FALSE(c.error().empty());
    // The local pointer hides the C function of the same name, so the call below goes through the
    // bound address.
    int (*getpid)() = nullptr;
    ASSERT_TRUE(c.Bind(getpid, "getpid"));
    EXPECT_GT(getpid(), 0);
}

TEST(SharedLibraryTest, LibcurlOpensOnFirstUse) {
    const eng::CurlLibrary* curl = eng::CurlLibrary::Get();
    ASSERT_NE(curl, nullptr);
    // Repeated calls share one instance.
    EXPECT_EQ(curl, eng::CurlLibrary::Get());
    EXPECT_STREQ(curl->easy_strerror(CURLE_OK), "No error");
}

}  // namespace
