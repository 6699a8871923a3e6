/*
 * Builds the hidden volume panel and ties its rows to the stored sound settings. User input runs
 * from a slider or toggle through its listener into the row's `VolumeDialog`; in the other
 * direction, `VolumeRow` copies that dialog's state into the widgets one frame after each opening.
 * While the layer is enabled, the settings' own Escape handler is switched off, and closing the
 * layer switches it on again.
 */
#include "screens/VolumePanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiScreen.h"
#include "screens/frontdoor/FrontDoorUi.h"
#include "shell/audio/VolumeDialog.h"
#include "shell/input/Gamepad.h"
#include "shell/menus/SettingsDialog.h"

namespace grusk {

void VolumeRow::OnEnable() {
    StartRoutine(ShowState());
}

eng::Routine VolumeRow::ShowState() {
    // The channel reads its state when it starts, in the frame the panel first shows.
    co_await eng::NextFrame{};
    // The handles are resolved after the wait, so a row whose dialog went away during that frame
    // ends here.
    VolumeDialog* d = dialog.get();
    if (!d) co_return;
    // Both setters skip the change listeners; otherwise merely opening the panel would send the
    // values back to the channel and play the toggle's click.
    if (eng::Slider* s = slider.get()) s->SetValueWithoutNotify(d->sliderValue);
    if (eng::Toggle* t = toggle.get()) t->SetIsOnWithoutNotify(d->toggleOn);
}

// Pairs with `OnDisable`: whatever way the layer is hidden, the handler below comes back. An empty
// handle makes both do nothing.
void HoldEscapeOfBelow::OnEnable() {
    if (CloseOnEscapePanel* b = below.get()) b->SetEnabled(false);
}

void HoldEscapeOfBelow::OnDisable() {
    if (CloseOnEscapePanel* b = below.get()) b->SetEnabled(true);
}

eng::GameObject& BuildVolumePanel(eng::GameObject& canvasObject, QualitySettingsDialog& settings,
                                  const eng::UiStyle& style) {
    eng::World& world = canvasObject.world();
    eng::GameObject& window =
        CreateDialog(canvasObject, "Volume panel", "settings_volume_header", {900, 560}, style);
    eng::GameObject& layer = DialogLayer(window);
    // One callback serves both the cancel key and the close button, so the two ways out behave
    // alike.
    auto close = CloseLayerOnce(world, layer.ref());
    layer.GetComponent<eng::UiScreen>()->onCancel = close;
    struct Channel {
        const char* name;
        const char* label;
        VolumeDialog::VolumeType type;
        const char* toggleKey;
        const char* volumeKey;
    };
    const Channel channels[] = {
        {"Music", "settings_volume_music_label", VolumeDialog::VolumeType::Music,
         "SoundEnabledMusic", "SoundVolumeMusic"},
        {"Effects", "settings_volume_sfx_label", VolumeDialog::VolumeType::SFX, "SoundEnabledSFX",
         "SoundVolumeSFX"},
        {"Interface", "settings_volume_ui_label", VolumeDialog::VolumeType::UI, "SoundEnabledUI",
         "SoundVolumeUI"},
    };
    std::vector<eng::GameObject*> order;
    // Rows sit at 110, 220 and 330; with a height of 90 that leaves 20 between them, and the close
    // button follows at 460.
    float y = 110;
    for (const Channel& c : channels) {
        eng::GameObject& row = eng::ui::CreateRect(window, c.name);
        PlaceFromTop(row, y, {800, 90});
        y += 110;
        eng::Text& label = CreateLabel(row, "Label", c.label, style);
        label.style.alignment = eng::TextAnchor::MiddleLeft;
        // Across the 800 wide row the label takes 0 to 220, the slider 240 to 640 and the toggle
        // 680 to 800.
        auto* lr = eng::RectTransform::Of(label.gameObject());
        lr->SetAnchors({0, 0}, {0, 1});
        lr->SetPivot({0, 0.5f});
        lr->SetSizeDelta({220, 0});
        lr->SetAnchoredPosition({0, 0});
        eng::Slider& slider = eng::ui::CreateSlider(row, "Slider", style);
        slider.SetRange(0, 1);
        auto* sr = eng::RectTransform::Of(slider.gameObject());
        sr->SetAnchors({0, 0.5f}, {0, 0.5f});
        sr->SetPivot({0, 0.5f});
        sr->SetSizeDelta({400, 40});
        sr->SetAnchoredPosition({240, 0});
        eng::Toggle& toggle = eng::ui::CreateToggle(row, "On", "", style);
        auto* tr = eng::RectTransform::Of(toggle.gameObject());
        tr->SetAnchors({1, 0.5f}, {1, 0.5f});
        tr->SetPivot({1, 0.5f});
        tr->SetSizeDelta({120, 56});
        tr->SetAnchoredPosition({0, 0});
        auto& dialog = row.AddComponent<VolumeDialog>();
        dialog.volumeType = c.type;
        dialog.PreferenceNameToggle = c.toggleKey;
        dialog.PreferenceNameVolume = c.volumeKey;
        // The listeners hold a handle instead of the dialog itself, so a late event after its
        // removal does nothing.
        auto ref = row.GetRef<VolumeDialog>();
        slider.onValueChanged.AddListener([ref](float v) {
            if (VolumeDialog* d = ref.get()) d->OnSliderChanged(v);
        });
        toggle.onValueChanged.AddListener([ref, &world](bool on) {
            PlayClick(world);
            if (VolumeDialog* d = ref.get()) d->OnToggleChanged(on);
        });
        auto& shown = row.AddComponent<VolumeRow>();
        shown.dialog = ref;
        shown.slider = slider.gameObject().GetRef<eng::Slider>();
        shown.toggle = toggle.gameObject().GetRef<eng::Toggle>();
        order.push_back(&slider.gameObject());
    }
    eng::Button& closeButton =
        CreateLabelledButton(window, "Close", "settings_close", style, close);
    PlaceFromTop(closeButton.gameObject(), 460, {360, 64});
    // The list has one slider per channel and the channel table is not empty, so there is a front:
    // the music slider.
    layer.GetComponent<eng::UiScreen>()->firstSelected = order.front()->ref();
    // Checked once, while building: the settings must already have their Escape handler here to be
    // held back.
    if (settings.gameObject().GetComponent<CloseOnEscapePanel>())
        layer.AddComponent<HoldEscapeOfBelow>().below =
            settings.gameObject().GetRef<CloseOnEscapePanel>();
    layer.SetActive(false);
    if (eng::Button* open = settings.volumeButton.get())
        open->onClick.AddListener([&world, l = layer.ref()] {
            PlayClick(world);
            if (auto* go = l.get()) go->SetActive(true);
        });
    return layer;
}

}  // namespace grusk
