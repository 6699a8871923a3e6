/*
 * Turns plain values into decisions without touching a scene, clock or store: the caller passes in
 * flags, save bytes, an error code, the time or a camera position and acts on the answer. The
 * functions share no state and need no order of calls. Unusable input still gets an answer, such
 * as no peek for a bad save or page 0 for a distance of zero.
 */
#include "screens/frontdoor/MenuRules.h"

#include <charconv>
#include <cmath>

#include "turn/RunSave.h"

namespace grusk {

PlayOutcome DecidePlay(const PlayContext& c) {
    if (c.hasSave && !c.alwaysContinue) return PlayOutcome::ContinueDialog;
    // This outranks a save that is continued without asking: with hasSave and alwaysContinue set
    // but neither tutorial flag, the answer is TutorialHint, not LoadGame.
    if (!c.tutorialCompleted && !c.startedTutorial) return PlayOutcome::TutorialHint;
    if (c.hasSave || !c.equipmentOffered) return PlayOutcome::LoadGame;
    return PlayOutcome::LoadEquipment;
}

std::optional<SaveFilePeek> PeekSaveFile(std::string_view bytes, std::string name) {
    auto preview = RunSave::ReadPreview(bytes);
    if (!preview) return std::nullopt;
    auto cls = MonsterClassFromInt(preview->classId);
    // A class the game does not know is a damaged save, not a Newbie.
    if (!cls || *cls == MonsterClass::INVALID) return std::nullopt;
    SaveFilePeek p;
    p.Turn = preview->turn;
    p.CurrentWave = preview->wave;
    p.Health_ACT = preview->healthAct;
    p.Health_MAX = preview->healthMax;
    p.Level = preview->level;
    p.MonsterClassID = *cls;
    p.Name = std::move(name);
    return p;
}

LoginErrorMessage ExplainLoginError(int64_t code, std::string_view message, bool mayResend) {
    LoginErrorMessage m;
    m.titleField = "error";
    const std::string said(message);
    switch (code) {
        case -100000:
            m.titleField = "network_error";
            m.textField = "failed_to_connect";
            m.suffix = "\n" + said;
            return m;
        case -999:
            m.textField = "client_outdated";
            return m;
        case -702:
            m.textField = "nintendo_nsa_required";
            return m;
        case -701:
        case -700:
            // textField stays empty, which makes the service's words the whole text.
            m.suffix = said;
            return m;
        case -477:
            m.textField = "steam_user_not_created";
            return m;
        case -68:
            m.textField = "switch_user_not_logged_in";
            return m;
        case -67:
            m.textField = "steam_user_not_logged_in";
            return m;
        case -20:
            m.textField = "account_not_confirmed";
            m.offerResend = mayResend;
            return m;
        case -17:
            m.textField = "steam_not_running";
            return m;
        case -7:
            m.textField = "wrong_email_or_password";
            m.showLoginPanel = true;
            return m;
        case -1:
            m.textField = "login_failed_reason";
            m.suffix = " " + said;
            return m;
        case 401:
        case 403:
            m.textField = "login_failed_blocked";
            return m;
        case 407:
            m.textField = "login_failed_proxy";
            return m;
        case 405:
        case 408:
        case 429:
        case 500:
        case 509:
            m.textField = "login_failed_unreachable_reason";
            m.placeholder = code;
            return m;
        default:
            m.textField = "login_failed_reason";
            // An unlisted code is shown itself, not `message`: 404 gives the suffix " 404".
            m.suffix = " " + std::to_string(code);
            return m;
    }
}

bool MayResendConfirmation(int64_t nowSeconds, std::string_view lastResend) {
    int64_t last = 0;
    auto [end, ec] =
        std::from_chars(lastResend.data(), lastResend.data() + lastResend.size(), last);
    // Trailing characters are no parse error, so the end is checked too; "12a" would otherwise
    // count as 12.
    if (ec != std::errc() || end != lastResend.data() + lastResend.size()) last = 0;
    // Strictly more: 300 seconds after the last mail is still too early, 301 is enough.
    return nowSeconds - last > 300;
}

int SnapPage(float cameraX, float pageDistance, int lastPage) {
    if (pageDistance <= 0 || lastPage <= 0) return 0;
    // Adding 0.55 before truncating puts the turning point at 45 per cent: with a distance of 10,
    // 14.4 gives 1.99 and page 1, 14.6 gives 2.01 and page 2.
    const float page = std::trunc(cameraX / pageDistance + 0.55f);
    if (!(page > 0)) return 0;  // also NaN
    // Compared as floats before the cast, since converting a float too large for an int is
    // undefined.
    return page >= static_cast<float>(lastPage) ? lastPage : static_cast<int>(page);
}

}  // namespace grusk

namespace grusk {

bool IsValidEmail(std::string_view a) {
    if (a.size() > 254) return false;
    // Where char is signed, bytes from 0x80 up are negative; without the cast below, UTF-8 letters
    // would be refused as control characters.
    for (char c : a)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
    const size_t at = a.find('@');
    if (at == std::string_view::npos || at == 0 || a.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view domain = a.substr(at + 1);
    const size_t dot = domain.rfind('.');
    // The domain "b.co" has its last dot at 1 and passes; ".co" has it at 0 and "b." has nothing
    // after it, so both fail.
    return dot != std::string_view::npos && dot > 0 && dot + 1 < domain.size() &&
           domain.find("..") == std::string_view::npos;
}

}  // namespace grusk
