/*
 * Keeps the Discord presence in step with the active scene and reports the Discord user id to the
 * game service. Start makes the core and hooks scene loads and user updates; Update then pumps the
 * SDK, which is what delivers user events and the results of Send. A loaded scene goes through
 * UpdateText to one of the three activities. An empty currentSceneName marks a game scene whose
 * facts were not ready, and Update tries that one again. A null core_ is the off state, checked
 * before the SDK is used.
 */
#include "online/DiscordHandler.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "online/QuarnellGamesService.h"
#include "player/MonsterClassFactory.h"
#include "player/iMonsterClass.h"

namespace grusk {
namespace {

// Gives -1 for a missing store, a missing key, an overflowing number or text that is not a number
// from end to end. LastStoredID then matches no real id, so StoreDiscordID sends the current one.
std::int64_t ReadStoredId(const eng::Prefs* prefs) {
    const std::string text =
        prefs ? prefs->GetString(std::string(DiscordHandler::DISCORD_KEY), "-1") : "-1";
    std::int64_t id = -1;
    // from_chars stops without an error at the first character it cannot use: "12x" gives 12 with
    // end before the x, and only the comparison with the end of the text rejects it.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    return ec == std::errc() && end == text.data() + text.size() ? id : -1;
}

/// A presence of the game's icon with two lines.
discord::Activity IconActivity(std::string state, std::string details) {
    discord::Activity a;
    a.State = std::move(state);
    a.Details = std::move(details);
    a.Assets.LargeImage = "icon";
    return a;
}

std::string EnglishClassName(MonsterClass monsterClass) {
    auto cls = Classes::MonsterClassFactory::CreateClass(monsterClass);
    return cls ? std::string(cls->GetEnglishName()) : std::string();
}

}  // namespace

std::string DiscordHandler::GetLargeImageName(MonsterClass monsterClass) {
    switch (monsterClass) {
        case MonsterClass::Newbie:
            return "newbie";
        case MonsterClass::Adventurer:
            return "adventurer";
        case MonsterClass::Warrior:
            return "warrior";
        case MonsterClass::Mage:
            return "mage";
        case MonsterClass::Berserker:
            return "warrior";
        case MonsterClass::Thief:
            return "thief";
        case MonsterClass::Guardian:
            return "guardian";
        default:
            return "icon";
    }
}

discord::Activity DiscordHandler::MenuActivity() {
    return IconActivity("Waiting in the shadows.", "In the main menu.");
}

discord::Activity DiscordHandler::EquipmentActivity() {
    return IconActivity("\"Should I take an axe or a whip?\"", "Equipping for the next vigrun");
}

discord::Activity DiscordHandler::GameActivity(const GruskFacts& grusk) {
    const std::string className = EnglishClassName(grusk.monsterClass);
    discord::Activity a;
    a.State = "On Vigrun";
    a.Details = grusk.name + ", a level " + std::to_string(grusk.level) + " " + className;
    a.Assets.LargeImage = GetLargeImageName(grusk.monsterClass);
    a.Assets.LargeText = className;
    return a;
}

void DiscordHandler::Start() {
    auto* prefs = world().TryGet<eng::Prefs>();
    LastStoredID = ReadStoredId(prefs);
    // A clientID set before Start wins over the setting. Text that is no number leaves it at 0,
    // since from_chars does not write on failure.
    if (clientID == 0 && prefs) {
        const std::string id = prefs->GetString("DISCORD_CLIENT_ID", "0");
        std::from_chars(id.data(), id.data() + id.size(), clientID);
    }
    try {
        // An empty factory and a null core become LibraryNotFound, so they end in the same catch
        // as a failing SDK.
        if (!factory) throw discord::LibraryNotFound();
        core_ = factory(clientID, discord::CreateFlags::NoRequireDiscord);
        if (!core_) throw discord::LibraryNotFound();
        if (discord::UserManager* users = core_->GetUserManager()) {
            // The callback asks the reference for the component each time it runs, so one that
            // comes after the handler is gone does nothing.
            auto self = gameObject().GetRef<DiscordHandler>();
            users->OnCurrentUserUpdate = [self] {
                if (DiscordHandler* h = self.get()) h->StoreDiscordID();
            };
        }
        core_->SetLogHook(discord::LogLevel::Debug, [](discord::LogLevel level,
                                                       const std::string& message) {
            eng::Log::Info("Discord: " + std::to_string(static_cast<int>(level)) + " - " + message);
        });
    } catch (const std::exception& e) {
        eng::Log::Info(std::string("Discord presence is off: ") + e.what());
        // Returning here skips the scene listener, so sceneListener_ stays 0 and OnDestroy has
        // nothing to remove.
        SwitchOff();
        return;
    }
    // The listener hears only of later loads, so the scene already running is read here and sent
    // by the UpdateText call below.
    currentSceneName = world().scenes().activeScene();
    auto self = gameObject().GetRef<DiscordHandler>();
    sceneListener_ = world().scenes().AddLoadedListener([self](const std::string& scene) {
        DiscordHandler* h = self.get();
        // The listener stays registered when the SDK fails later in Update; this check keeps it
        // quiet from then on.
        if (!h || !h->switchedOn()) return;
        h->currentSceneName = scene;
        h->UpdateText();
    });
    UpdateText();
    // Covers a user who is known already; otherwise OnCurrentUserUpdate makes this call later.
    StoreDiscordID();
}

void DiscordHandler::SwitchOff() {
    core_.reset();
    SetEnabled(false);
}

void DiscordHandler::OnDestroy() {
    if (sceneListener_) world().scenes().RemoveLoadedListener(sceneListener_);
    sceneListener_ = 0;
    core_.reset();
}

void DiscordHandler::Update() {
    if (!core_) {
        SwitchOff();
        return;
    }
    try {
        // User events and activity results arrive inside this call, so StoreDiscordID can run from
        // here.
        core_->RunCallbacks();
    } catch (const std::exception& e) {
        eng::Log::Info(std::string("Discord presence is off: ") + e.what());
        // The SDK is gone for good; the rest of this frame still runs without it.
        core_.reset();
        SetEnabled(false);
    }
    if (currentSceneName.empty()) currentSceneName = world().scenes().activeScene();
    // core_ is tested again because the catch above may just have released it.
    if (currentSceneName == "mainGame" && core_) {
        const auto facts = grusk ? grusk() : std::nullopt;
        const int level = facts ? facts->level : -1;
        // Only a rise is sent: after level 3, a 4 goes out and a later 2 does not. Missing facts
        // count as -1, which never exceeds a lastLevel of -1 or more, so facts is dereferenced
        // only when present.
        if (level > lastLevel) {
            lastLevel = level;
            Send(GameActivity(*facts), "Update Game Activity {0}");
        }
    }
}

// A scene with another name keeps the presence sent last. Both menu branches reset lastLevel, so
// the next Grusk is compared afresh.
void DiscordHandler::UpdateText() {
    if (currentSceneName == "mainMenu") {
        lastLevel = -1;
        Send(MenuActivity(), "Update Menu Activity {0}");
    } else if (currentSceneName == "equipment") {
        lastLevel = -1;
        Send(EquipmentActivity(), "Update Menu Activity {0}");
    } else if (currentSceneName == "mainGame") {
        UpdateGamePresence();
    }
}

void DiscordHandler::UpdateGamePresence() {
    const auto facts = grusk ? grusk() : std::nullopt;
    if (!facts) {
        // The game scene's controller is not there yet; the frame rule tries again.
        currentSceneName.clear();
        lastLevel = -1;
        return;
    }
    // Remembered before sending, so Update does not send the same level again.
    lastLevel = facts->level;
    Send(GameActivity(*facts), "Update Game Activity {0}");
}

// The text in what must contain "{0}", or the replace in the callback throws; a result of 0 logs
// "Update Menu Activity 0". A failed call is logged and the core is kept.
void DiscordHandler::Send(const discord::Activity& activity, const char* what) {
    if (!core_) return;
    discord::ActivityManager* activities = nullptr;
    try {
        activities = core_->GetActivityManager();
        if (!activities) return;
        // The callback runs after Send has returned, so it owns a copy of the text.
        const std::string line = what;
        activities->UpdateActivity(activity, [line](discord::Result r) {
            std::string text = line;
            text.replace(text.find("{0}"), 3, std::to_string(static_cast<int>(r)));
            eng::Log::Info(text);
        });
    } catch (const std::exception& e) {
        eng::Log::Info(std::string("Discord: the presence was not set: ") + e.what());
    }
}

void DiscordHandler::StoreDiscordID() {
    auto& service = QuarnellGamesService::GetInstance(world());
    if (!service.Authenticated() || !core_) return;
    discord::UserManager* users = core_->GetUserManager();
    if (!users) return;
    std::int64_t id = 0;
    try {
        id = users->GetCurrentUser().Id;
    } catch (const std::exception&) {
        return;  // not known yet; the next current-user event runs this again
    }
    // The id under way is not sent a second time while its answer is outstanding.
    if (id == LastStoredID || id == sending_) return;
    sending_ = id;
    auto self = gameObject().GetRef<DiscordHandler>();
    StartRoutine(service.SendDiscordID(id, [self, id](int result) {
        DiscordHandler* h = self.get();
        if (!h) return;
        // Cleared on failure too, so a later user event can offer the same id again; LastStoredID
        // changes only on result 0.
        h->sending_ = -1;
        if (result != 0) return;
        h->LastStoredID = id;
        if (auto* prefs = h->world().TryGet<eng::Prefs>()) {
            prefs->SetString(std::string(DISCORD_KEY), std::to_string(id));
            // Saved so that ReadStoredId finds the id at the next start and it is not sent again.
            prefs->Save();
        }
    }));
}

}  // namespace grusk
