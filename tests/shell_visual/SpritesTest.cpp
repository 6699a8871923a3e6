/*
 * Turns a 20 by 10 texture into a sprite and checks that it keeps the same texture object, the
 * full rectangle, a pivot given in fractions and 100 pixels per unit.
 */
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "shell/visual/Sprites.h"

namespace {

TEST(Sprites, ToSpriteCoversTheWholeTextureAroundItsCentre) {
    auto tex = std::make_shared<eng::Texture>(eng::Image(20, 10, eng::Color::White()), "avatar");
    auto sprite = grusk::Utilities::ToSprite(tex);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture, tex);
    EXPECT_EQ(sprite->rect.x, 0.0f);
    EXPECT_EQ(sprite->rect.w, 20.0f);
    EXPECT_EQ(sprite->rect.h, 10.0f);
    EXPECT_EQ(sprite->pivot.x, 0.5f);
    EXPECT_EQ(sprite->pivot.y, 0.5f);
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
}

}  // namespace
