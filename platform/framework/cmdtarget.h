#pragma once
// Message tables and command routing, the framework's way: every object that takes messages or
// commands (windows, dialogs, the application) is a CCmdTarget with a static table of entries,
// chained to its base class's table. Dispatch looks a message up along that chain, most derived
// first. Handlers are ordinary member functions, bound by type-safe entry templates:
//
//   const MessageMap* CMainFrame::GetMessageMap() const {
//       static constexpr MessageEntry kEntries[] = {
//           OnMessage<&CMainFrame::OnCreate>(WM_CREATE),
//           OnCommand<&CMainFrame::OnTest1>(ID_TEST1),
//       };
//       static const MessageMap map{CFrameWnd::GetMessageMap(), kEntries};
//       return &map;
//   }
//
// This header needs no window system.

#include <span>
#include <type_traits>

#include "platform/gdi/types.h"

class CWnd;

// Message numbers the bench uses.
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;

// Key-state flags that come with mouse messages.
constexpr UINT MK_LBUTTON = 0x0001;
constexpr UINT MK_RBUTTON = 0x0002;
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_MBUTTON = 0x0010;

// Notification codes of a command: a menu item, accelerator or button invoked it, or the
// framework asks whether a handler exists (to show the item enabled).
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

// One message on its way to a handler. Which fields mean something depends on the message:
//   WM_LBUTTONDOWN etc.: flags (MK_*) and point (client pixels);
//   WM_COMMAND: id (the command) and code (CN_*);
//   WM_CREATE: data points at the creation parameters; the handler's result goes to result;
//   WM_SETFOCUS: other is the window that lost the focus, or null.
struct Message {
    UINT message = 0;
    UINT flags = 0;
    POINT point{0, 0};
    UINT id = 0;
    int code = CN_COMMAND;
    void* data = nullptr;
    CWnd* other = nullptr;
    long long result = 0;
};

class CCmdTarget;

struct MessageEntry {
    UINT message;
    UINT id;  // the command id for WM_COMMAND entries, 0 otherwise
    // Calls the bound handler on target with what it needs from msg.
    void (*invoke)(CCmdTarget* target, Message& msg);
};

struct MessageMap {
    const MessageMap* base;  // the base class's table, or null at the root
    std::span<const MessageEntry> entries;
};

class CCmdTarget {
public:
    CCmdTarget() = default;
    virtual ~CCmdTarget();
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    // The class's table; each class with entries overrides it. The root's table is empty.
    virtual const MessageMap* GetMessageMap() const;

    // Offers a command to this object's own table (and its base tables). With CN_COMMAND it
    // runs the handler; with CN_UPDATE_COMMAND_UI it only answers whether one exists. Routing
    // classes (frames) override it to offer the command to others first or after.
    virtual BOOL OnCmdMsg(UINT id, int code);

    // Finds the entry for a message (and command id) along the table chain, or null.
    const MessageEntry* FindEntry(UINT message, UINT id) const;

    // Runs the handler for msg if the table has one; returns whether it had one.
    bool DispatchMessage(Message& msg);
};

namespace korrin_detail {

template <typename T>
struct MemberOf;
template <typename C, typename R, typename... A>
struct MemberOf<R (C::*)(A...)> {
    using Class = C;
    using Result = R;
};

template <auto Handler>
using HandlerClass = typename MemberOf<decltype(Handler)>::Class;

}  // namespace korrin_detail

// A command entry: void Handler().
template <auto Handler>
constexpr MessageEntry OnCommand(UINT id) {
    return MessageEntry{
        WM_COMMAND, id, [](CCmdTarget* target, Message&) {
            (static_cast<korrin_detail::HandlerClass<Handler>*>(target)->*Handler)();
        }};
}

// A message entry. The handler's signature follows the message:
//   WM_PAINT, WM_DESTROY, WM_CLOSE:            void ()
//   WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, ...:     void (UINT flags, POINT point)
//   WM_CREATE:                                 int (void* createParams), -1 abandons the window
//   WM_SETFOCUS:                               void (CWnd* oldWindow)
//   WM_SIZE:                                   void (UINT type, int cx, int cy), cx/cy in point
template <auto Handler>
constexpr MessageEntry OnMessage(UINT message) {
    using C = korrin_detail::HandlerClass<Handler>;
    using F = decltype(Handler);
    return MessageEntry{message, 0, [](CCmdTarget* target, Message& msg) {
                            C* self = static_cast<C*>(target);
                            if constexpr (std::is_same_v<F, void (C::*)()>) {
                                (self->*Handler)();
                            } else if constexpr (std::is_same_v<F, void (C::*)(UINT, POINT)>) {
                                (self->*Handler)(msg.flags, msg.point);
                            } else if constexpr (std::is_same_v<F, int (C::*)(void*)>) {
                                msg.result = (self->*Handler)(msg.data);
                            } else if constexpr (std::is_same_v<F, void (C::*)(CWnd*)>) {
                                (self->*Handler)(msg.other);
                            } else if constexpr (std::is_same_v<F, void (C::*)(UINT, int, int)>) {
                                (self->*Handler)(msg.flags, msg.point.x, msg.point.y);
                            } else {
                                static_assert(sizeof(F) == 0, "no such handler signature");
                            }
                        }};
}
