// The account screens' rules: the name and e-mail rules, the form checks and the reply
// tables, the account code and the account-deletion mail; and the leaderboard's row plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "online/AccountRules.h"
#include "online/Hashids.h"
#include "online/LeaderboardRows.h"
#include "online/QuarnellGamesService.h"
#include "screens/online/AccountScreens.h"

namespace {

namespace account = grusk::account;
using grusk::Hashids;

// An empty optional means that no rule was broken. Turning it into "ok" lets one table column hold
// both passes and failures, and the std::string makes the comparison with a const char* go by
// content.
std::string Field(std::optional<std::string_view> f) {
    return f ? std::string(*f) : std::string("ok");
}

// The limits count neither bytes nor code points. The last case has 25 + 12 + 1 + 12 = 50 units
// but 52 bytes, so a byte count would refuse it. The surrogate pair plus "a" is only two code
// points, so a code point count would find it too short.
TEST(AccountRules, NamesOfThreeToFiftyUtf16UnitsPass) {
    // The literal for the surrogate pair is split before "a" because a hex escape takes in every
    // hex digit that follows it, and "\x99a" would be read as one character.
    const struct {
        std::string name;
        const char* field;
    } cases[] = {
        {"", "register_no_name"},
        {"ab", "register_name_too_short"},
        {"abc", "ok"},
        {std::string(50, 'x'), "ok"},
        {std::string(51, 'x'), "register_name_too_long"},
        {"\xC3\xA9\xC3\xA9", "register_name_too_short"},  // two units, four bytes
        {"\xF0\x9F\x90\x99"
         "a",
         "ok"},  // a surrogate pair and one: three
        {std::string(25, 'x') + std::string(12, 'y') + "\xE2\x82\xAC" + std::string(12, 'z'),
         "ok"},  // fifty units, more bytes
    };
    for (const auto& c : cases) EXPECT_EQ(Field(account::NameProblem(c.name)), c.field) << c.name;
}

TEST(AccountRules, OnlyABareAddressIsAnEmail) {
    // The last label of the domain has its own rule: "c0m" fails for its digit and "o" for its
    // length, yet the punycode form "xn--p1ai" passes with both digits and hyphens. Display names,
    // angle brackets, quotes and comments are legal in a mail header but are refused here.
    const struct {
        const char* address;
        bool valid;
    } cases[] = {
        {"grusk@example.org", true},
        {"first.last+tag@mail.example.co", true},
        {"grusk@example.xn--p1ai", true},
        {"grusk@example.c0m", false},
        {"Grusk <grusk@example.org>", false},
        {"<grusk@example.org>", false},
        {"\"grusk\"@example.org", false},
        {"grusk@example", false},
        {"grusk@@example.org", false},
        {"grusk@example..org", false},
        {".grusk@example.org", false},
        {"gr usk@example.org", false},
        {"grusk@-example.org", false},
        {"grusk@example.o", false},
        {"grusk@example.org (cave)", false},
        {"grusk@exa_mple.org", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(account::IsValidEmail(c.address), c.valid) << c.address;
    // Mail standards allow 64 characters before the "@", so 65 is the first length over the limit.
    // The rest of the address is valid, which leaves the length as the only ground for refusal.
    EXPECT_FALSE(account::IsValidEmail(std::string(65, 'a') + "@example.org"));
}

// The order of the checks shows where one change breaks two rules: the address with a display name
// is malformed and also differs from its confirmation, and the form reports it as invalid. Three
// spaces count as no name, so trimming comes before the length check.
TEST(AccountRules, TheRegistrationFormStopsAtItsFirstFailure) {
    // The padding around the name and both addresses differs on purpose: they pass and match only
    // once trimmed. Passwords get no such treatment, as the "fez! " case shows.
    const account::RegistrationForm good{
        "  Vigrun Veteran ", " grusk@example.org ", "grusk@example.org  ", "fez!", "fez!", "grusk"};
    const struct {
        // A plain function pointer is enough because the lambdas capture nothing. Each one spoils
        // a copy of the good form; the password case sets both fields so that the short length,
        // not a mismatch, is what fails.
        void (*change)(account::RegistrationForm&);
        const char* field;
    } cases[] = {
        {[](account::RegistrationForm&) {}, "ok"},
        {[](account::RegistrationForm& f) { f.name = "   "; }, "register_no_name"},
        {[](account::RegistrationForm& f) { f.email = "Grusk <grusk@example.org>"; },
         "register_email_invalid"},
        {[](account::RegistrationForm& f) { f.emailConfirm = "other@example.org"; },
         "register_emails_dont_match"},
        {[](account::RegistrationForm& f) { f.password = f.passwordConfirm = "fez"; },
         "register_password_too_short"},
        {[](account::RegistrationForm& f) { f.passwordConfirm = "fez! "; },
         "register_passwords_dont_match"},
        {[](account::RegistrationForm& f) { f.avatarFile.clear(); }, "register_no_profile_picture"},
    };
    for (const auto& c : cases) {
        // CheckRegistration takes the form by reference and writes to it, so each case needs a
        // fresh copy to keep one case's edits out of the next.
        account::RegistrationForm f = good;
        c.change(f);
        EXPECT_EQ(Field(account::CheckRegistration(f)), c.field) << c.field;
    }
    account::RegistrationForm f = good;
    ASSERT_FALSE(account::CheckRegistration(f));
    EXPECT_EQ(f.name, "Vigrun Veteran");  // written back trimmed
    EXPECT_EQ(f.email, "grusk@example.org");
    EXPECT_EQ(f.password, "fez!");
}

// The first two arguments must agree with each other, and so must the last two. Each failing call
// breaks a single rule: three characters are too short and four are enough, the same minimum as at
// registration.
TEST(AccountRules, PasswordChangeAndLinkChecks) {
    EXPECT_EQ(Field(account::CheckPasswordChange("old1", "old2", "newp", "newp")),
              "wrong_password");
    EXPECT_EQ(Field(account::CheckPasswordChange("old1", "old1", "newp", "newq")),
              "register_passwords_dont_match");
    EXPECT_EQ(Field(account::CheckPasswordChange("old1", "old1", "new", "new")),
              "register_password_too_short");
    EXPECT_EQ(Field(account::CheckPasswordChange("old1", "old1", "newp", "newp")), "ok");
    // Unlike registration, CheckLink doesn't trim: one leading space makes the address invalid.
    // Its password only has to be non-empty, so a single "x" passes where registration would ask
    // for four characters.
    EXPECT_EQ(Field(account::CheckLink(" grusk@example.org", "x")), "register_email_invalid");
    EXPECT_EQ(Field(account::CheckLink("grusk@example.org", "")), "register_password_too_short");
    EXPECT_EQ(Field(account::CheckLink("grusk@example.org", "x")), "ok");
}

TEST(AccountRules, RepliesShowTheirTableRow) {
    using grusk::online::RegistrationResult;
    // A null title marks a result that has no table row. For -5 RegistrationOutcome returns an
    // empty optional, and the caller has to handle that case itself.
    const struct {
        std::optional<int> result;  // none: no reply
        const char* title;
        const char* text;
        bool close;
    } cases[] = {
        {std::nullopt, "network_error", "please_try_again_later", false},
        {0, "account_created", "email_requires_confirmation", true},
        {-2, "account_email_used", "account_use_other_email", false},
        {-834, "error", "account_couldnt_send_mail", false},
        {-5, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        RegistrationResult r;
        if (c.result) r.result = *c.result;
        // A null pointer stands for a missing reply, which is different from a reply whose result
        // has no row: the first gives the network error, the second gives nothing.
        const auto o = account::RegistrationOutcome(c.result ? &r : nullptr);
        // This has to be an ASSERT: the lines below dereference the optional, and an unexpected
        // empty one must end the test first.
        ASSERT_EQ(o.has_value(), c.title != nullptr);
        if (!o) continue;
        EXPECT_EQ(o->titleField, c.title);
        EXPECT_EQ(o->textField, c.text);
        EXPECT_EQ(o->close, c.close);
    }
    // Two codes have a text of their own. Another code, here -1, gets the general text with the
    // number as suffix; the suffix brings its own leading space, so it can be appended directly.
    EXPECT_EQ(account::LinkFailureOutcome(-20).textField, "account_not_confirmed");
    EXPECT_EQ(account::LinkFailureOutcome(-7).textField, "wrong_email_or_password");
    const auto other = account::LinkFailureOutcome(-1);
    EXPECT_EQ(other.textField, "login_failed_reason");
    EXPECT_EQ(other.suffix, " -1");
}

TEST(Hashids, PublishedCodesComeOut) {
    // Alphabet and separators are spelled out so that the expected codes depend on these arguments
    // alone and not on the class's defaults.
    const Hashids published("this is my salt", 0,
                            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890",
                            "cfhistuCFHISTU");
    EXPECT_EQ(published.Encode({12345}), "NkK9");
    EXPECT_EQ(published.Encode({683, 94108, 123, 5}), "aBMswoO2UB3Sj");
    // With a minimum length of 8, the single number 1 is padded to a code of exactly eight
    // characters.
    const Hashids padded("this is my salt", 8,
                         "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890",
                         "cfhistuCFHISTU");
    EXPECT_EQ(padded.Encode({1}), "gB0NV05e");
    EXPECT_EQ(published.Decode("aBMswoO2UB3Sj"), (std::vector<std::int64_t>{683, 94108, 123, 5}));
    // Input that can't be encoded, an empty list or a negative number, gives an empty string and
    // no exception. Only the constructor throws: this alphabet has twelve characters but just six
    // different ones.
    EXPECT_EQ(published.Encode({}), "");
    EXPECT_EQ(published.Encode({-1}), "");
    EXPECT_THROW(Hashids("s", 0, "abcdefabcdef"), std::invalid_argument);
}

// The code holds two numbers, a constant 4711 and then the account id. Changing the salt, the
// constant or the default alphabet would give every account a new code, and the decoding below
// would notice.
TEST(Hashids, TheAccountCodeIsStableAndDecodesToItsAccount) {
    const std::string code = account::AccountCode(1234);
    EXPECT_EQ(code, account::AccountCode(1234));
    EXPECT_NE(code, account::AccountCode(1235));
    for (char c : code) EXPECT_NE(Hashids::DEFAULT_ALPHABET.find(c), std::string_view::npos) << c;
    EXPECT_EQ(Hashids("GV").Decode(code), (std::vector<std::int64_t>{4711, 1234}));
    EXPECT_EQ(account::AccountLabel("grusk@example.org", 1234), "grusk@example.org [" + code + "]");
}

TEST(AccountRules, TheDeletionMailEscapesEveryPart) {
    const std::string code = account::AccountCode(7);
    // The address contains "&cc=", which would start a second mail field if it went in raw.
    // Escaped as "%26cc%3D" it stays part of the body. Spaces must become "%20", since a mailto
    // link doesn't read "+" as a space.
    const std::string link =
        account::DeletionMailLink("help@example.org", "1.2", "a&cc=b@example.org", 7);
    EXPECT_EQ(link,
              "mailto:help%40example.org?subject=Account%20Deletion%20-%20GruskVigrun%20-%201.2"
              "&body=Hi%21%0AI%20request%20the%20deletion%20of%20my%20account%20and%20all%20"
              "personal%20data%20connected%20with%20it.%20My%20account%20is%3A%20"
              "a%26cc%3Db%40example.org%20%5B" +
                  code +
                  "%5D%0A%0AI%20understand%20that%20this%20action%20can%27t%20be%20revoked%20and"
                  "%20I%20confirm%20my%20decision%20by%20writing%20the%20word%20DELETE%20in%20"
                  "capital%20letters%20after%20this%20line%3A%20");
}

// --- the leaderboard's rows ------------------------------------------------------------------

grusk::online::LeaderboardEntry Entry(int id, int placing) {
    grusk::online::LeaderboardEntry e;
    e.id = id;
    e.placing = placing;
    e.name = "P" + std::to_string(id);
    return e;
}

// A row plan as text: "#rank" (or "#" for an empty rank) and the player's id, "*" for the
// player's own row, "..." for a placeholder.
std::string Plan(const grusk::online::Leaderboard& board, int me) {
    std::string out;
    for (const auto& row : grusk::PlanLeaderboardRows(board, me)) {
        // The separator goes before every row but the first, so a board without rows gives exactly
        // "".
        if (!out.empty()) out += " ";
        // Placeholders are handled first because the code below reads row.entry, which only a
        // player's row is expected to have.
        if (row.placeholder) {
            out += "...";
            continue;
        }
        // A negative rank means that the rank is left blank. An entry with id 8 and placing 58
        // prints as "#58:8*" when the player is 8.
        out += "#" + (row.rank < 0 ? std::string() : std::to_string(row.rank)) + ":" +
               std::to_string(row.entry->id) + (row.self ? "*" : "");
    }
    return out;
}

// A gap is judged by placing: 57 after 2 puts a placeholder between the lists, while 3 after 2
// follows directly. Of two players placed 2 the second shows no rank, and the next one shows 4. A
// player in both lists appears once, still marked as the own row.
TEST(LeaderboardRows, PlansLeadersGapsTiesAndThePlayer) {
    using Board = grusk::online::Leaderboard;
    // Each pair is an id followed by a placing, so {7, 57} is player 7 in place 57.
    const auto board = [](std::vector<std::pair<int, int>> leader,
                          std::vector<std::pair<int, int>> entries) {
        Board b;
        for (auto [id, p] : leader) b.leader.push_back(Entry(id, p));
        for (auto [id, p] : entries) b.entries.push_back(Entry(id, p));
        return b;
    };
    const struct {
        const char* what;
        Board board;
        int me;
        const char* plan;
    } cases[] = {
        {"leaders only", board({{1, 1}, {2, 2}, {3, 3}}, {}), 9, "#1:1 #2:2 #3:3"},
        {"a gap", board({{1, 1}, {2, 2}}, {{7, 57}, {8, 58}, {9, 59}}), 8,
         "#1:1 #2:2 ... #57:7 #58:8* #59:9 ..."},
        {"no gap", board({{1, 1}, {2, 2}}, {{7, 3}}), 0, "#1:1 #2:2 #3:7"},
        {"ties", board({{1, 1}, {2, 2}, {3, 2}, {4, 4}}, {}), 0, "#1:1 #2:2 #:3 #4:4"},
        {"the player among the leaders", board({{1, 1}, {2, 2}}, {{2, 2}, {3, 3}}), 2,
         "#1:1 #2:2* #3:3"},
        {"no leaders, from the top", board({}, {{5, 1}, {6, 2}}), 5, "#1:5* #2:6 ..."},
        {"an empty board", board({}, {}), 5, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Plan(c.board, c.me), c.plan) << c.what;
    // Screen 6 comes before 5, so the order can't be replaced by counting upwards. The arrays are
    // copied into vectors because those compare by content.
    EXPECT_EQ((std::vector<int>(std::begin(grusk::kLeaderboardScreenOrder),
                                std::end(grusk::kLeaderboardScreenOrder))),
              (std::vector<int>{1, 2, 3, 4, 6, 5, 7}));
}

}  // namespace

namespace {

TEST(OpenHyperlink, OnlyAWebOrMailLinkInTheLabelOpens) {
    using grusk::OpenHyperlink;
    EXPECT_EQ(OpenHyperlink::LinkIn(R"(Read <link="https://example.org/terms">the terms</link>.)"),
              "https://example.org/terms");
    EXPECT_EQ(OpenHyperlink::LinkIn("No link here"), "");
    // A link whose closing quote is missing gives an empty string, the same answer as a label
    // without a link, and not the part that was read so far.
    EXPECT_EQ(OpenHyperlink::LinkIn(R"(<link="https://cut)"), "");
}

}  // namespace
