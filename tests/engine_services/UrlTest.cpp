/*
 * Tests percent-encoding, the form text built on it, and the filter that decides which links may
 * be opened.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpForm.h"
#include "engine/net/Url.h"

// Escaping works byte by byte, so a two-byte UTF-8 letter becomes two escapes, and a space becomes
// %20, not a plus.
TEST(UrlTest, EscapesAllButUnreservedCharacters) {
    EXPECT_EQ(eng::UrlEscape("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(eng::UrlEscape("a b&c=d+e/f?"), "a%20b%26c%3Dd%2Be%2Ff%3F");
    EXPECT_EQ(eng::UrlEscape("\xC3\xBC"), "%C3%BC");
    EXPECT_EQ(eng::UrlEscape(""), "");
}

TEST(UrlTest, FormEncodesFieldsInOrder) {
    eng::HttpForm form;
    form.Add("email", "a+b@example.org").Add("version", 2).Add("pass", "p&ss w=rd");
    EXPECT_EQ(form.UrlEncoded(), "email=a%2Bb%40example.org&version=2&pass=p%26ss%20w%3Drd");
    EXPECT_FALSE(form.hasFiles());
    form.AddFile("data", "data.bin", "bytes");
    EXPECT_TRUE(form.hasFiles());
    // Value gives the text as added, before escaping, and still finds it once a file has joined
    // the form.
    EXPECT_EQ(form.Value("version"), "2");
    EXPECT_EQ(form.Value("missing"), std::nullopt);
}

// The scheme is compared without regard to case. A web link also needs a host after the two
// slashes, and a space or line break anywhere rules a link out.
TEST(UrlTest, OnlyWebAndMailLinksMayBeOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/page?a=1", true},
        {"HTTP://example.org", true},
        {"mailto:support@example.org?subject=Error%20-%20GruskVigrun", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"steam://run/1", false},
        {"/usr/bin/xterm", false},
        {"https:///no-host", false},
        {"https:example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--option", false},
        {"mailto:", false},
        {"", false},
    };
    for (auto [url, allowed] : cases) EXPECT_EQ(eng::IsOpenableUrl(url), allowed) << url;
}
