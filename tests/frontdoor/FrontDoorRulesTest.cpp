// The front door's rules: where Play leads, the peek at a saved Vigrun, the mails' links,
// the explanation of sign-in failures, the tutorial's page snap and the cause of death.
#include <gtest/gtest.h>

#include "I18nTestBed.h"
#include "core/Utilities.h"
#include "screens/frontdoor/GamePanels.h"
#include "screens/frontdoor/MenuRules.h"
#include "screens/frontdoor/PreparedMail.h"

namespace grusk::testing {
namespace {

// The order of the checks matters. A save asks first, unless the player always continues. Then a
// player who has neither completed nor started the tutorial gets the hint. Next a save goes to the
// board, and only without one does the equipment flag count. The always flag changes nothing
// without a save, as the last row shows.
TEST(PlayDecision, FirstMatchWins) {
    struct Case {
        bool save, always, completed, started, equipment;
        PlayOutcome outcome;
    };
    const Case cases[] = {
        // A save is offered even to a player who never saw the tutorial.
        {true, false, false, false, false, PlayOutcome::ContinueDialog},
        {true, false, true, true, true, PlayOutcome::ContinueDialog},
        // Always continuing still meets the tutorial hint first...
        {true, true, false, false, false, PlayOutcome::TutorialHint},
        // ... and then goes to the board, whatever the equipment screen offers.
        {true, true, false, true, true, PlayOutcome::LoadGame},
        {true, true, true, false, true, PlayOutcome::LoadGame},
        {false, false, false, false, false, PlayOutcome::TutorialHint},
        {false, false, true, false, false, PlayOutcome::LoadGame},
        {false, false, false, true, true, PlayOutcome::LoadEquipment},
        {false, true, true, true, true, PlayOutcome::LoadEquipment},
    };
    for (const Case& c : cases) {
        // The flags are passed by position and are all bool, so Case must keep the field order of
        // PlayContext; a swap would still compile and test the wrong rule.
        PlayContext ctx{c.save, c.always, c.completed, c.started, c.equipment};
        EXPECT_EQ(DecidePlay(ctx), c.outcome)
            << c.save << c.always << c.completed << c.started << c.equipment;
    }
}

std::string SaveText(const std::string& values, const std::string& grusk, int boardLines = 36) {
    std::string text = values + "\n";
    for (int i = 0; i < boardLines; ++i) text += "0|0:0\n";
    text += grusk + "\n\n\n";
    return text;
}

TEST(SavePeek, ReadsTheRunValuesAndTheGruskAndTakesTheNameFromThePlayer) {
    // Level stands in both objects with different numbers, to show which one is read. The tail
    // after the Grusk's closing brace is not JSON and must not spoil the reading of what comes
    // before it.
    const std::string save =
        SaveText(R"({"Turn":42,"CurrentWave":3,"Level":99})",
                 R"({"Health_ACT":17,"Health_MAX":30,"Level":5,"MonsterClassID":2}#skill~{}*)");
    auto peek = PeekSaveFile(save, "Brakk");
    ASSERT_TRUE(peek);
    EXPECT_EQ(peek->Turn, 42);
    EXPECT_EQ(peek->CurrentWave, 3);
    EXPECT_EQ(peek->Level, 5);  // the Grusk's level, not a run value of the same name
    EXPECT_EQ(peek->Health_ACT, 17);
    EXPECT_EQ(peek->Health_MAX, 30);
    EXPECT_EQ(peek->MonsterClassID, MonsterClass::Warrior);
    EXPECT_EQ(peek->Name, "Brakk");
}

TEST(SavePeek, RefusesWhatIsNoSave) {
    const std::string grusk = R"({"Health_ACT":17,"MonsterClassID":1})";
    const std::string whole = SaveText("{}", grusk);
    // The undamaged text must pass first, or the refusals below would prove nothing. It also shows
    // that absent values such as Turn or Health_MAX are no reason to refuse.
    EXPECT_TRUE(PeekSaveFile(whole, ""));
    // Each text has one defect. The half cut keeps 129 of 258 characters, which is the values line
    // and 21 board lines. The sizes differ (129, 162, 265, 243 and 0), so the size printed on
    // failure tells which text was accepted.
    for (const std::string& bad : {
             whole.substr(0, whole.size() / 2),           // cut off before the Grusk's line
             SaveText("{}", grusk, 20),                   // lines missing
             SaveText("{not json", grusk),                // the run values damaged
             SaveText("{}", R"({"MonsterClassID":77})"),  // no such class
             std::string(),
         })
        EXPECT_FALSE(PeekSaveFile(bad, "")) << bad.size();
}

TEST(Mails, TheSavedVigrunIsBase64InLinesOfSixty) {
    const std::string save(61, 'a');  // 61 bytes make 84 Base64 characters
    const std::string lines = SavegameForMail(save);
    // 84 characters and one line break: the first line takes 60, the break sits at index 60, and
    // the remaining 24 follow without a break of their own.
    ASSERT_EQ(lines.size(), 85u);
    EXPECT_EQ(lines.find('\n'), 60u);
    EXPECT_EQ(lines.substr(61).size(), 24u);
    // The break is left out before decoding, so this checks the Base64 text itself and not how the
    // decoder treats line breaks.
    EXPECT_EQ(Utilities::Base64Decode(lines.substr(0, 60) + lines.substr(61)), save);
    // A multiple of sixty ends with a line break.
    EXPECT_EQ(SavegameForMail(std::string(45, 'b')).back(), '\n');
}

TEST(Mails, AnExceptionTextNeverAddsAHeaderAndTheLinkStaysShort) {
    // The exception text carries the characters that could end the body or begin another field: an
    // ampersand, an equals sign, a question mark and a line break. They must arrive
    // percent-encoded, as data within the body.
    const std::string link =
        CrashReportLink("support@example.org", "1.0", "bad&cc=evil@example.org\r\nBcc: x?y=z",
                        "at Frame()", std::string("save & more"));
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // check.
    EXPECT_EQ(link.rfind("mailto:support%40example.org?subject=Error%20-%20GruskVigrun%20-%201.0"
                         "&body=",
                         0),
              0u);
    // One query: exactly the two separators the link itself puts there.
    EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 1);
    EXPECT_EQ(std::count(link.begin(), link.end(), '?'), 1);
    EXPECT_EQ(link.find("cc="), std::string::npos);
    EXPECT_NE(link.find("%26cc%3Devil"), std::string::npos);
    EXPECT_EQ(link.find('\n'), std::string::npos);
    EXPECT_NE(link.find("Current%20Savegame"), std::string::npos);

    // A huge trace and save: the save goes first, then the text is cut, whole characters only.
    std::string trace;
    // Each of these characters is two bytes in UTF-8 and six characters once percent-encoded, so
    // the trace alone would make 120000 characters of link.
    for (int i = 0; i < 20000; ++i) trace += "\xc3\xa9";
    const std::string big = CrashReportLink("", "1.0", "boom", trace, std::string(50000, 's'));
    EXPECT_LE(big.size(), kMaxMailLink);
    EXPECT_EQ(big.find("Current%20Savegame"), std::string::npos);
    EXPECT_NE(big.find("boom"), std::string::npos);
    // A cut between the two bytes would end in %C3, and one inside an escape in a stray percent
    // sign or digit. Ending on the full pair also shows that nothing is appended after the cut.
    EXPECT_EQ(big.substr(big.size() - 6), "%C3%A9");
}

TEST(Mails, FeedbackWithoutASaveHoldsOnlyTheGreeting) {
    // An empty address still gives a valid link, with the query straight after the colon. The body
    // is the greeting and two encoded line breaks, with no heading for a save.
    EXPECT_EQ(FeedbackLink("", "2.3", std::nullopt),
              "mailto:?subject=Feedback%20-%20GruskVigrun%20-%202.3&body=Hi%21%0A%0A");
}

TEST(SignIn, EveryFailureIsExplained) {
    // The suffix is text added as it is after the translated field, so its leading space or line
    // break is part of what is expected. The placeholder is the number meant for the text itself.
    struct Case {
        int64_t code;
        const char* title;
        const char* text;
        std::string suffix;
        std::optional<int64_t> placeholder = std::nullopt;
        bool resend = false, panel = false;
    };
    // Codes without a rule of their own, here 402 and -3, fall back to the general reason with the
    // code as suffix. For -701 and -700 there is no translated text, and the reason stands alone.
    const Case cases[] = {
        {-100000, "network_error", "failed_to_connect", "\nno route"},
        {-999, "error", "client_outdated", ""},
        {-702, "error", "nintendo_nsa_required", ""},
        {-701, "error", "", "no route"},
        {-700, "error", "", "no route"},
        {-477, "error", "steam_user_not_created", ""},
        {-68, "error", "switch_user_not_logged_in", ""},
        {-67, "error", "steam_user_not_logged_in", ""},
        {-20, "error", "account_not_confirmed", "", std::nullopt, true},
        {-17, "error", "steam_not_running", ""},
        {-7, "error", "wrong_email_or_password", "", std::nullopt, false, true},
        {-1, "error", "login_failed_reason", " no route"},
        {401, "error", "login_failed_blocked", ""},
        {403, "error", "login_failed_blocked", ""},
        {407, "error", "login_failed_proxy", ""},
        {405, "error", "login_failed_unreachable_reason", "", 405},
        {408, "error", "login_failed_unreachable_reason", "", 408},
        {429, "error", "login_failed_unreachable_reason", "", 429},
        {500, "error", "login_failed_unreachable_reason", "", 500},
        {509, "error", "login_failed_unreachable_reason", "", 509},
        {402, "error", "login_failed_reason", " 402"},
        {-3, "error", "login_failed_reason", " -3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Every code gets the same reason and permission to resend, so the rows also show which
        // codes must ignore them: only -20 may offer the resend.
        const LoginErrorMessage m = ExplainLoginError(c.code, "no route", true);
        EXPECT_EQ(m.titleField, c.title);
        EXPECT_EQ(m.textField, c.text);
        EXPECT_EQ(m.suffix, c.suffix);
        EXPECT_EQ(m.placeholder, c.placeholder);
        EXPECT_EQ(m.offerResend, c.resend);
        EXPECT_EQ(m.showLoginPanel, c.panel);
    }
    // Less than five minutes after the last request the box has no resend button.
    EXPECT_FALSE(ExplainLoginError(-20, "", false).offerResend);
    // The times are in seconds: 1000 - 800 is 200, under the 300 to wait, while 1000 - 699 is 301.
    // A stored time that cannot be read does not block the player.
    EXPECT_FALSE(MayResendConfirmation(1000, "800"));
    EXPECT_TRUE(MayResendConfirmation(1000, "699"));
    EXPECT_TRUE(MayResendConfirmation(1000, "garbage"));
}

TEST(SignIn, AddressesAreCheckedBeforeAnyRequest) {
    for (const char* good : {"grusk@example.org", "a.b+c@cave.example.co"})
        EXPECT_TRUE(IsValidEmail(good)) << good;
    // The last address is valid but for its final line break, so the check has to cover the whole
    // string.
    for (const char* bad : {"", "grusk", "@example.org", "grusk@", "grusk@example", "a b@c.d",
                            "a@b@c.d", "grusk@example..org", "grusk@example.org\n"})
        EXPECT_FALSE(IsValidEmail(bad)) << bad;
}

TEST(TutorialPages, ADragRestsOnThePageItIsPast45PerCentTowards) {
    // With pages 25 wide the turning point lies at 11.25: 11.5 goes on to page 1, and 11 falls
    // back to page 0.
    EXPECT_EQ(SnapPage(25 * 0.46f, 25, 10), 1);
    EXPECT_EQ(SnapPage(25 * 0.44f, 25, 10), 0);
    // Back, the same point between two pages decides: 56 % of the way back is past it.
    EXPECT_EQ(SnapPage(25 * 3 - 25 * 0.54f, 25, 10), 3);
    // This is position 61, or 2.44 pages, short of 2.45 and so page 2; the 2.46 pages above still
    // rest on page 3.
    EXPECT_EQ(SnapPage(25 * 3 - 25 * 0.56f, 25, 10), 2);
    // Page 10 can itself be the result when the third argument is 10. A drag before the first page
    // rests on page 0.
    EXPECT_EQ(SnapPage(25 * 10.4f, 25, 10), 10);
    EXPECT_EQ(SnapPage(-3, 25, 10), 0);
}

class CauseOfDeath : public I18nTestBed {};

TEST_F(CauseOfDeath, NamesTheKillerAndNeverFails) {
    Make();
    const std::string neutral = i18n::GetByProperty("cause_of_death_unknown");
    // The checks below compare with this text, so an empty one would make them meaningless.
    ASSERT_FALSE(neutral.empty());
    EXPECT_EQ(GameOverPanel::GetCauseOfDeath(""), "");
    EXPECT_EQ(GameOverPanel::GetCauseOfDeath("cause_of_death_poison"),
              i18n::GetByProperty("cause_of_death_poison"));
    // An enemy is stored as a prefix and its kind, not as a text key. The wording is left open
    // here; it only has to exist and differ from the neutral text.
    const std::string peasant = GameOverPanel::GetCauseOfDeath("Enemy:Peasant");
    EXPECT_FALSE(peasant.empty());
    EXPECT_NE(peasant, neutral);
    // These fail in different ways: an unknown key, an unknown kind, a prefix without a kind, a
    // MonsterClass name in place of an enemy kind, and a key without the cause_of_death prefix.
    // Each must give the neutral text, never an empty one or the raw key.
    for (const char* unknown : {"cause_of_death_from_a_newer_game", "Enemy:NoSuchKind", "Enemy",
                                "Enemy:Warrior", "loading_blurbs"})
        EXPECT_EQ(GameOverPanel::GetCauseOfDeath(unknown), neutral) << unknown;
}

}  // namespace
}  // namespace grusk::testing
