/*
 * Shows the state of the cloud save as a small icon. BuildCloudIcon makes a root that carries the
 * component, a cloud object under it and three indicators under that, linked by handles. Each
 * Update reads the sign-in and the save's state, lets CloudIconLookFor choose a look, and switches
 * the cloud and its indicators to match.
 */
#include "online/CloudIcon.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "online/CloudSave.h"
#include "online/QuarnellGamesService.h"

namespace grusk {

void CloudIcon::Awake() {
    cloudSave_ = &iCloudSave::Instance(world());
}

// Polls on every update instead of listening, so sign-outs and state changes need no event.
// Without a cloud save the player counts as signed out, which hides the cloud.
void CloudIcon::Update() {
    if (!cloudSave_) cloudSave_ = world().TryGet<iCloudSave>();
    const bool signedIn = QuarnellGamesService::GetInstance(world()).Authenticated();
    const CloudIconLook look = CloudIconLookFor(
        cloudSave_ ? cloudSave_->State : iCloudSave::CloudState::UNKNOWN, signedIn && cloudSave_);
    using I = CloudIconLook::Indicator;
    if (look.indicator == I::Hidden) {
        if (auto* root = CloudObject.get()) root->SetActive(false);
        return;
    }
    if (auto* root = CloudObject.get()) root->SetActive(true);
    // An unknown state keeps the last indicator and tooltip. Before the first known state no
    // indicator has been switched on, so none shows.
    if (look.indicator == I::Unchanged) return;
    auto show = [](const eng::ObjectRef& ref, bool on) {
        if (auto* o = ref.get()) o->SetActive(on);
    };
    show(Indicator_Okay, look.indicator == I::Okay);
    show(Indicator_Loading, look.indicator == I::Loading);
    show(Indicator_Error, look.indicator == I::Error);
    if (toolTip) toolTip(look.tooltipField);
}

namespace {

// A cloud, and a mark on it: none, three dots (loading) or an exclamation mark (error). It is
// drawn when first shown: the icon stays hidden while no game service is configured, and the
// game scene builds it at every start.
std::shared_ptr<eng::Sprite> CloudPicture(const char* fill, const char* mark) {
    constexpr int kWidth = 96, kHeight = 64;
    // The second piece ends inside the open quote of the fill attribute and the piece after the
    // colour closes it, so fill must be a bare colour.
    std::string svg =
        std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="64">)") +
        R"(<path d="M24 56 a16 16 0 0 1 0-32 a22 22 0 0 1 42-6 a16 16 0 0 1 8 38 z" fill=")" +
        fill + R"(" stroke="#20242c" stroke-width="4"/>)" + mark + "</svg>";
    // The closure owns the SVG text because the texture may run it after this function has
    // returned.
    auto picture = [svg = std::move(svg)] {
        eng::Image image =
            eng::Image::DecodeSvg(std::vector<uint8_t>(svg.begin(), svg.end()), kWidth, kHeight);
        // The texture is declared as 96 by 64, so a decode of another size is replaced by a white
        // picture of exactly that size.
        if (image.width() != kWidth || image.height() != kHeight)
            image = eng::Image(kWidth, kHeight, eng::Color::White());
        return image;
    };
    return eng::Sprite::FromTexture(
        std::make_shared<eng::Texture>(kWidth, kHeight, std::move(picture), "cloud"));
}

}  // namespace

CloudIcon& BuildCloudIcon(eng::GameObject& parent) {
    auto& root = eng::ui::CreateRect(parent, "Cloud icon");
    auto* rt = eng::RectTransform::Of(root);
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetPivot({1, 1});
    // 72 by 48 keeps the 3:2 shape of the 96 by 64 picture, so stretching does not distort it.
    rt->SetSizeDelta({72, 48});
    rt->SetAnchoredPosition({-16, -16});
    // The icon stays active to follow the state; the cloud under it is what shows or hides.
    auto& icon = root.AddComponent<CloudIcon>();
    auto& cloud = eng::ui::CreateRect(root, "Cloud");
    eng::RectTransform::Of(cloud)->Stretch();
    icon.CloudObject = cloud.ref();
    struct Look {
        const char* name;
        const char* fill;
        const char* mark;
        eng::ObjectRef CloudIcon::*slot;
    } looks[] = {
        {"Okay", "#f4f6fa", "", &CloudIcon::Indicator_Okay},
        {"Loading", "#9cc8f0",
         R"(<g fill="#20242c"><circle cx="34" cy="40" r="4"/><circle cx="48" cy="40" r="4"/>)"
         R"(<circle cx="62" cy="40" r="4"/></g>)",
         &CloudIcon::Indicator_Loading},
        {"Error", "#f08c8c",
         R"(<g fill="#20242c"><rect x="45" y="22" width="6" height="18"/>)"
         R"(<circle cx="48" cy="47" r="3.5"/></g>)",
         &CloudIcon::Indicator_Error},
    };
    for (const Look& look : looks) {
        auto& indicator = eng::ui::CreateRect(cloud, std::string("Cloud ") + look.name);
        eng::RectTransform::Of(indicator)->Stretch();
        auto& image = indicator.AddComponent<eng::UiImage>();
        image.sprite = CloudPicture(look.fill, look.mark);
        image.raycastTarget = false;
        indicator.SetActive(false);
        // The member pointer selects which handle of the icon this indicator fills.
        icon.*look.slot = indicator.ref();
    }
    cloud.SetActive(false);
    return icon;
}

}  // namespace grusk
