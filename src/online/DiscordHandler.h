// Rich presence in the chat app: one presence for the main menu, one for the equipment screen
// and one for the game scene (the Grusk's name, level and class, sent again when the level
// rises), and the chat-app user id told to the game service once per new id. Everything
// goes through the SDK layer of DiscordSdk.h; without the SDK, or when it fails, the handler
// switches itself off for good and the game runs as before.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/MonsterClass.h"
#include "engine/core/Component.h"
#include "online/DiscordSdk.h"

namespace grusk {

class DiscordHandler final : public eng::Component {
  public:
    static constexpr std::string_view DISCORD_KEY = "DISCORD_USER";

    /// What the game presence shows of the Grusk in the running game scene.
    struct GruskFacts {
        std::string name;
        int level = 1;
        MonsterClass monsterClass = MonsterClass::Newbie;
    };

    /// The game's application id of the chat app (a setting: "DISCORD_CLIENT_ID").
    std::int64_t clientID = 0;
    /// Makes the SDK's core; the null factory (no SDK) by default.
    discord::CoreFactory factory = discord::NullCoreFactory;
    /// The Grusk of the running game scene; none while its controller does not exist.
    std::function<std::optional<GruskFacts>()> grusk;

    std::int64_t LastStoredID = -1;
    std::string currentSceneName;
    int lastLevel = -1;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Offers the chat app's user id to the game service when it differs from the stored.
    void StoreDiscordID();
    /// The presence of the remembered scene.
    void UpdateText();

    /// The image key of a class ("warrior" for Berserker, "icon" for an unknown one).
    static std::string GetLargeImageName(MonsterClass monsterClass);
    /// The three presences.
    static discord::Activity MenuActivity();
    static discord::Activity EquipmentActivity();
    static discord::Activity GameActivity(const GruskFacts& grusk);

    bool switchedOn() const { return core_ != nullptr && enabled(); }

  private:
    void SwitchOff();
    void Send(const discord::Activity& activity, const char* what);
    void UpdateGamePresence();

    std::unique_ptr<discord::Core> core_;
    int sceneListener_ = 0;
    std::int64_t sending_ = -1;
};

}  // namespace grusk
