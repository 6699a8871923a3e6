// A world with the event system and one overlay canvas of 800 x 600 pixels (scale 1),
// plus helpers that place elements by screen rectangle and feed input frames.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiInputFrame.h"

namespace eng::test {

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        world.clock().SetFixedStep(1.0 / 60);
        events = &world.Emplace<EventSystem>(world);
        GameObject& o = world.CreateObject("Canvas");
        o.AddComponent<RectTransform>();
        canvas = &o.AddComponent<Canvas>();
        events->FitCanvases(kScreen);
    }

    /// An element whose lower-left corner sits at (x, y) on the screen (or in `parent`).
    GameObject& Place(const std::string& name, float x, float y, float w, float h,
                      GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent ? parent : &canvas->gameObject());
        auto& rt = o.AddComponent<RectTransform>();
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({w, h});
        rt.SetAnchoredPosition({x, y});
        return o;
    }

    /// A button with a visible image, counting its clicks into `clicks`.
    Button& MakeButton(const std::string& name, float x, float y, float w, float h,
                       int* clicks = nullptr, GameObject* parent = nullptr) {
        GameObject& o = Place(name, x, y, w, h, parent);
        o.AddComponent<UiImage>();
        auto& b = o.AddComponent<Button>();
        if (clicks) b.onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }

    UiInputFrame Frame() const {
        UiInputFrame f;
        f.screenSize = kScreen;
        f.mousePosition = mouse;
        return f;
    }
    void Process(const UiInputFrame& f) {
        mouse = f.mousePosition;
        events->Process(f);
    }
    void MoveMouse(Vec2 p) {
        UiInputFrame f = Frame();
        f.mousePosition = p;
        Process(f);
    }
    void Press(Vec2 p) {
        UiInputFrame f = Frame();
        f.mousePosition = p;
        f.mouseDown[0] = true;
        Process(f);
    }
    void Release(Vec2 p) {
        UiInputFrame f = Frame();
        f.mousePosition = p;
        f.mouseUp[0] = true;
        Process(f);
    }
    void Click(Vec2 p) {
        Press(p);
        Release(p);
    }
    void Navigate(Vec2 axes) {
        UiInputFrame f = Frame();
        f.move = axes;
        Process(f);
        Process(Frame());  // let go, so the next move is a new press
    }
    void Submit() {
        UiInputFrame f = Frame();
        f.submitDown = true;
        Process(f);
    }
    void Cancel() {
        UiInputFrame f = Frame();
        f.cancelDown = true;
        Process(f);
    }
    GameObject* selected() const { return events->currentSelected(); }

    static constexpr Vec2 kScreen{800, 600};
    World world;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
    Vec2 mouse{-100, -100};
};

}  // namespace eng::test
