#include "online/CloudIcon.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "online/CloudSave.h"
#include "online/QuarnellGamesService.h"

namespace grusk {

void CloudIcon::Awake() {
    cloudSave_ = &iCloudSave::Instance(world());
}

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
    if (look.indicator == I::Unchanged) return;
    auto show = [](const eng::ObjectRef& ref, bool on) {
        if (auto* o = ref.get()) o->SetActive(on);
    };
    show(Indicator_Okay, look.indicator == I::Okay);
    show(Indicator_Loading, look.indicator == I::Loading);
    show(Indicator_Error, look.indicator == I::Error);
    if (toolTip) toolTip(look.tooltipField);
}

}  // namespace grusk
