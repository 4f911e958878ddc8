// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 kstrlhop developers
#include <gtest/gtest.h>

#include "case_name.h"

#include "launcher/hotkeys.h"

namespace kstrlhop {
namespace {

using cases::PrintTo;

// Feeds key presses to Hotkeys and reads back the order in which its handlers were entered. A
// hotkey must be armed before intercept takes its press, and bound before check can enter its
// handler. In between, note fixes the order of what has been pressed so far, and check takes one
// hotkey at a time. The handlers here only append to a shared string.
const KeyPress f1 = extended_key(59, 59);
const KeyPress f10 = extended_key(68, 68);

// Handlers that record that they were entered and come back (the real
// ones never do; here coming back lets the order be seen).
class Taking : public ::testing::Test {
protected:
    // Arming and binding are separate steps, and a test that calls reset has to arm again before
    // presses count.
    void arm_and_bind() {
        hotkeys.arm(Hotkey::f1);
        hotkeys.arm(Hotkey::f10);
        bind();
    }
    void bind() {
        hotkeys.bind(Hotkey::f1, [this] { entered += "F1 "; });
        hotkeys.bind(Hotkey::f10, [this] { entered += "F10 "; });
    }
    void checks(int n) {
        for (int i = 0; i < n; ++i) hotkeys.check();
    }
    Hotkeys hotkeys;
    std::string entered;
};

TEST_F(Taking, ArmedHotkeysAreConsumedWhateverModifierIsHeld) {
    hotkeys.arm(Hotkey::f1);
    hotkeys.arm(Hotkey::f10);
    // The second number, the physical key, is what must match: Shift+F1 has code 84 and Alt+F1 has
    // 104, but both have key 59.
    for (const KeyPress& p :
         {f1, extended_key(84, 59, shift), extended_key(94, 59, ctrl), extended_key(104, 59, alt), f10,
          extended_key(93, 68, shift), extended_key(103, 68, ctrl), extended_key(113, 68, alt)}) {
        EXPECT_TRUE(hotkeys.intercept(p)) << int(p.text[1]);
    }
    // The characters ';' and 'D' are numbers 59 and 68, the same as F1 and F10, but as ordinary
    // characters they must pass through. Keys 60 and 67 lie just inside the two hotkeys.
    for (const KeyPress& p :
         {extended_key(60, 60), extended_key(67, 67), character(';'), character('D'), extended_key(72, 72)}) {
        EXPECT_FALSE(hotkeys.intercept(p)) << int(p.text.back());
    }
}

TEST_F(Taking, DisarmedHotkeysPassOn) {
    EXPECT_FALSE(hotkeys.intercept(f1));
    hotkeys.arm(Hotkey::f1);
    // Arming is per hotkey: F10 still passes while F1 is armed.
    EXPECT_FALSE(hotkeys.intercept(f10));
    hotkeys.reset();
    EXPECT_FALSE(hotkeys.intercept(f1));
}

struct OrderCase {
    const char* name;
    std::vector<KeyPress> presses;
    std::string entered;
};

class Orders : public Taking, public ::testing::WithParamInterface<OrderCase> {};

// The presses all come within one step; each check takes at most one.
TEST_P(Orders, TakesInTheOrderNotedF1First) {
    arm_and_bind();
    for (const KeyPress& p : GetParam().presses) hotkeys.intercept(p);
    hotkeys.check();
    // Cuts the expected text after its first blank, so "F1 F10 " becomes "F1 ": one check has
    // entered one handler.
    EXPECT_EQ(entered, GetParam().entered.substr(0, GetParam().entered.find(' ') + 1));
    // More checks than there are presses left, so that a repeated press would show as a second
    // entry.
    checks(3);
    EXPECT_EQ(entered, GetParam().entered);
}

// Presses noted together lose their own order: F10 and then F1 still enters F1 first. Pressing the
// same key twice before a check counts once.
INSTANTIATE_TEST_SUITE_P(Presses, Orders,
                         ::testing::Values(OrderCase{"f1", {f1}, "F1 "}, OrderCase{"f10", {f10}, "F10 "},
                                           OrderCase{"f1_f10", {f1, f10}, "F1 F10 "},
                                           OrderCase{"f10_f1", {f10, f1}, "F1 F10 "},
                                           OrderCase{"f1_twice", {f1, f1}, "F1 "},
                                           OrderCase{"f10_twice", {f10, f10}, "F10 "}),
                         cases::ByName());

TEST_F(Taking, NotedOneByOneTheyKeepTheOrderOfNoting) {
    arm_and_bind();
    hotkeys.intercept(f10);
    // Noting between the presses queues F10 before F1 is pressed, so here the order of pressing is
    // kept.
    hotkeys.note();  // as read_field does at a poll
    hotkeys.intercept(f1);
    hotkeys.note();
    checks(2);
    EXPECT_EQ(entered, "F10 F1 ");
}

TEST_F(Taking, AHeldHotkeyIsNeverTakenAgain) {
    arm_and_bind();
    hotkeys.intercept(f1);
    hotkeys.check();
    // The handler has already been entered once, so this press and the next one must not enter it
    // again, however many checks follow.
    hotkeys.intercept(f1);
    checks(2);
    hotkeys.intercept(f1);
    checks(2);
    EXPECT_EQ(entered, "F1 ");
    EXPECT_TRUE(hotkeys.held(Hotkey::f1));
    // A held F1 does not keep F10 from being taken.
    hotkeys.intercept(f10);
    hotkeys.check();
    EXPECT_EQ(entered, "F1 F10 ");
}

TEST_F(Taking, APressBeforeBindingIsTakenOnceBound) {
    hotkeys.arm(Hotkey::f1);
    hotkeys.intercept(f1);
    // With no handler bound, the check must leave the press pending and not drop it.
    hotkeys.check();
    EXPECT_EQ(entered, "");
    EXPECT_TRUE(hotkeys.pending(Hotkey::f1));
    bind();
    hotkeys.check();
    EXPECT_EQ(entered, "F1 ");
}

TEST_F(Taking, ResetDropsEverythingMarkedOrPending) {
    arm_and_bind();
    hotkeys.intercept(f1);
    hotkeys.note();
    // At the reset F1 has been noted and F10 only intercepted, so both stages have something to
    // lose.
    hotkeys.intercept(f10);
    hotkeys.reset();
    // Armed and bound again, any press that outlived the reset would now enter its handler.
    arm_and_bind();
    checks(2);
    EXPECT_EQ(entered, "");
    EXPECT_EQ(hotkeys.queued(), 0u);
}

}  // namespace
}  // namespace kstrlhop
