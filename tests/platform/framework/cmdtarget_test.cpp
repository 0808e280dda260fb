// Message tables: lookup along the base chain, most derived first, and command handling.

#include "platform/framework/cmdtarget.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks lookup through two chained message tables. Each class returns a static map that joins its
// own entries to the map of its base, so a message not listed in Derived is looked for in Base
// next. The handlers append to a log string, and the tests compare that log to see which handlers
// ran and in what order.
constexpr UINT kCommandA = 32771;
constexpr UINT kCommandB = 32772;

class Base : public CCmdTarget {
public:
    const MessageMap* GetMessageMap() const override {
        static constexpr MessageEntry kEntries[] = {
            OnCommand<&Base::OnA>(kCommandA),
            OnMessage<&Base::OnPaint>(WM_PAINT),
        };
        static const MessageMap map{CCmdTarget::GetMessageMap(), kEntries};
        return &map;
    }
    void OnA() { log += "Base::A "; }
    void OnPaint() { log += "Base::Paint "; }
    std::string log;
};

class Derived : public Base {
public:
    const MessageMap* GetMessageMap() const override {
        static constexpr MessageEntry kEntries[] = {
            OnCommand<&Derived::OnB>(kCommandB),
            OnMessage<&Derived::OnClick>(WM_LBUTTONDOWN),
            OnMessage<&Derived::OnCreate>(WM_CREATE),
            OnMessage<&Derived::OnPaint2>(WM_PAINT),
        };
        // The base must be named here: a plain GetMessageMap() would call this override again
        // while map is still being initialized.
        static const MessageMap map{Base::GetMessageMap(), kEntries};
        return &map;
    }
    void OnB() { log += "Derived::B "; }
    void OnPaint2() { log += "Derived::Paint "; }
    void OnClick(UINT flags, POINT p) {
        log += "Click " + std::to_string(flags) + " " + std::to_string(p.x) + "," +
               std::to_string(p.y) + " ";
    }
    // Writes nothing to the log; its return value is seen only through the message's result.
    int OnCreate(void*) { return -1; }
};

TEST(MessageMap, DispatchFollowsTheChainMostDerivedFirst) {
    Derived d;
    Message paint;
    paint.message = WM_PAINT;
    EXPECT_TRUE(d.DispatchMessage(paint));

    Message click;
    click.message = WM_LBUTTONDOWN;
    click.flags = MK_LBUTTON;
    click.point = POINT{7, -2};
    EXPECT_TRUE(d.DispatchMessage(click));

    Message create;
    create.message = WM_CREATE;
    EXPECT_TRUE(d.DispatchMessage(create));
    EXPECT_EQ(create.result, -1);

    Message focus;
    focus.message = WM_SETFOCUS;
    EXPECT_FALSE(d.DispatchMessage(focus));

    // Both tables list WM_PAINT, and only the Derived handler ran: the search stops at the first
    // match.
    EXPECT_EQ(d.log, "Derived::Paint Click 1 7,-2 ");
}

TEST(MessageMap, CommandsRunOrOnlyAnswerForUpdates) {
    Derived d;
    // The entry for kCommandA sits in Base, so the query climbs the chain, answers TRUE and runs
    // nothing.
    EXPECT_TRUE(d.OnCmdMsg(kCommandA, CN_UPDATE_COMMAND_UI));
    EXPECT_EQ(d.log, "");
    EXPECT_TRUE(d.OnCmdMsg(kCommandA, CN_COMMAND));
    EXPECT_TRUE(d.OnCmdMsg(kCommandB, CN_COMMAND));
    EXPECT_FALSE(d.OnCmdMsg(57634, CN_COMMAND));
    // The chain leads only towards the base, so a Base object does not find the command of
    // Derived.
    EXPECT_FALSE(Base().OnCmdMsg(kCommandB, CN_UPDATE_COMMAND_UI));
    EXPECT_EQ(d.log, "Base::A Derived::B ");
}

}  // namespace
