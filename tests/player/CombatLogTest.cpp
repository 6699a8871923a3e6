// The combat log: its header, the 30 lines it keeps, forwarding to a second log, and its
// colours.
#include <gtest/gtest.h>

#include "player/CombatLog.h"

namespace grusk::test {
namespace {

using TextType = CombatLog::TextType;

TEST(CombatLogTest, TheFirstLineBringsTheHeaderAndThirtyLinesPushItOut) {
    CombatLog log;
    int turn = 4;
    log.turn = &turn;
    log.Append(TextType::Normal, "line 1");
    // One Append leaves two entries, because the first line of a log puts a header in front of
    // itself.
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_TRUE(log.entries().front().header);
    EXPECT_EQ(log.entries().front().number, 4) << "the turn at the first line";
    for (int i = 2; i <= 29; ++i) log.Append(TextType::Damage, "line " + std::to_string(i));
    EXPECT_TRUE(log.entries().front().header) << "30 entries: the header and 29 lines";
    log.Append(TextType::Normal, "line 30");
    ASSERT_EQ(log.entries().size(), 30u);
    EXPECT_EQ(log.entries().front().text, "line 1");
    log.Append(TextType::Normal, "line 31");
    EXPECT_EQ(log.entries().front().text, "line 2");
    EXPECT_EQ(log.RebuildLog().rfind("line 2\n", 0), 0u);
    EXPECT_EQ(log.RebuildLog().size(), log.RebuildLog().find("line 31\n") + 8);
}

TEST(CombatLogTest, ForwardedLinesReachBothLogsOnceEvenInARing) {
    CombatLog a, b;
    a.combatLogToCopyTo = &b;
    b.combatLogToCopyTo = &a;
    a.Append(TextType::Event, "hello");
    // Each log forwards to the other, yet a line stops after one hop; if it came back there would
    // be a fourth entry.
    b.Append(TextType::Event, "back");
    for (const CombatLog* log : {&a, &b}) {
        ASSERT_EQ(log->entries().size(), 3u) << "a header and two lines";
        EXPECT_EQ(log->entries()[1].text, "hello");
        EXPECT_EQ(log->entries()[2].text, "back");
    }
}

TEST(CombatLogTest, Colours) {
    EXPECT_EQ(CombatLog::ColorString(CombatLog::Color::Purple), "#E884DC");
    EXPECT_EQ(CombatLog::ColorString(static_cast<CombatLog::Color>(9)), "white");
    // Without the placeholder in the text nothing is inserted, and the text comes back unchanged.
    EXPECT_EQ(CombatLog::ColorPlaceholder(CombatLog::Color::Red, "%1", "no name"), "no name");
    EXPECT_EQ(CombatLog::ColorPlaceholder(CombatLog::Color::Red, "%1", "a %1 b %1"),
              "a <color=#ee2524><b>%1</b></color> b <color=#ee2524><b>%1</b></color>");
}

}  // namespace
}  // namespace grusk::test
