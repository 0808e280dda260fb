// Windows on the offscreen platform: creation and its hook, the class settings a window really
// gets (double clicks, repaint on resize, erase brush, cursor), the non-client edges, focus and
// destruction.

#include "platform/ui/wnd.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/framework/dialog_template.h"  // shares the window styles: both must go in one file
#include "platform/gdi/surface.h"
#include "platform/ui/paintdc.h"

namespace {

// A window that logs the messages it gets and can be told to refuse its creation.
class LogWnd : public CWnd {
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        if (!CWnd::PreCreateWindow(cs)) return FALSE;
        seenClass = cs.lpszClass.str();
        return refuse ? FALSE : TRUE;
    }
    void WindowProc(Message& msg) override {
        log.push_back(msg.message);
        if (msg.message == WM_CREATE && failCreate) {
            msg.result = -1;
            return;
        }
        if (msg.message == WM_PAINT) {
            PAINTSTRUCT ps;
            BeginPaint(&ps);
            paints.push_back(ps.rcPaint);
            EndPaint(&ps);
            return;
        }
        if (msg.message == WM_SETFOCUS) focusFrom = msg.other;
        if (msg.message == WM_SIZE) lastSize = msg.point;
        CWnd::WindowProc(msg);
    }
    int Count(UINT message) const {
        int n = 0;
        for (UINT m : log) n += m == message ? 1 : 0;
        return n;
    }

    bool refuse = false;
    bool failCreate = false;
    std::string seenClass;
    std::vector<UINT> log;
    std::vector<RECT> paints;
    CWnd* focusFrom = nullptr;
    POINT lastSize{-1, -1};
};

// A shown top-level window to put children in.
class WndTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            m_host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, 0));
        m_host.ShowWindow(SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.GetSafeHwnd()));
    }

    // Creates a visible child of 200 x 100 pixels at (10, 10) with the class.
    void MakeChild(LogWnd& child, const char* className, DWORD style = 0, DWORD exStyle = 0) {
        ASSERT_TRUE(child.CreateEx(exStyle, className, nullptr, WS_CHILD | WS_VISIBLE | style, 10,
                                   10, 200, 100, &m_host, 1));
        QCoreApplication::processEvents();
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    LogWnd m_host;
};

TEST_F(WndTest, CreationFollowsTheHookAndTheCreationHandler) {
    struct Case {
        const char* name;
        bool refuse;
        bool failCreate;
        const char* className;
        bool created;
        std::vector<UINT> log;
    };
    const Case cases[] = {
        {"Accepted", false, false, nullptr, true, {WM_CREATE, WM_SIZE}},
        {"HookRefuses", true, false, nullptr, false, {}},
        {"CreateGivesMinusOne", false, true, nullptr, false, {WM_CREATE, WM_DESTROY}},
        {"UnknownClass", false, false, "no such class", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogWnd w;
        w.refuse = c.refuse;
        w.failCreate = c.failCreate;
        const BOOL created =
            w.Create(c.className, nullptr, WS_CHILD, RECT{0, 0, 50, 40}, &m_host, 7);
        EXPECT_EQ(created != 0, c.created);
        EXPECT_EQ(w.GetSafeHwnd() != nullptr, c.created);
        EXPECT_EQ(w.log, c.log);
        if (c.created) {
            EXPECT_EQ(w.seenClass, DefaultWndClass());
            EXPECT_EQ(m_host.GetDlgItem(7), &w);
        }
    }
    EXPECT_EQ(m_host.GetDlgItem(7), nullptr);  // every window above is gone with its object
}

// A caption byte above 127 is its Latin-1 character, like every text of the framework; read as
// the locale's 8-bit text (UTF-8 in Qt) "\xE9" alone would be no character at all.
TEST_F(WndTest, CaptionsAreLatin1WhateverTheLocale) {
    struct Case {
        const char* name;
        const char* created;  // the caption given at creation
        const char* set;      // then SetWindowText, unless null
    };
    const Case kCases[] = {
        {"AtCreation", "caf\xE9 \xA9", nullptr},
        {"SetLater", "plain", "caf\xE9 \xA9"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CWnd w;
        ASSERT_TRUE(
            w.CreateEx(0, nullptr, c.created, WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, nullptr, 0));
        if (c.set != nullptr) w.SetWindowText(c.set);
        EXPECT_EQ(w.GetSafeHwnd()->windowTitle().toStdU16String(), u"caf\u00E9 \u00A9");
        EXPECT_STREQ(w.GetWindowText().c_str(), "caf\xE9 \xA9");
    }
}

TEST_F(WndTest, ChildWithoutParentIsRefused) {
    LogWnd w;
    EXPECT_FALSE(w.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 10, 10}, nullptr, 1));
}

TEST_F(WndTest, RegistrationGivesOneNamePerSettings) {
    const char* a = RegisterWndClass(CS_DBLCLKS, LoadStandardCursor(IDC_ARROW), HBRUSH{6});
    EXPECT_EQ(a, RegisterWndClass(CS_DBLCLKS, LoadStandardCursor(IDC_ARROW), HBRUSH{6}));
    EXPECT_NE(std::string(a),
              RegisterWndClass(CS_DBLCLKS, LoadStandardCursor(IDC_WAIT), HBRUSH{6}));
    const WndClassInfo* info = FindWndClass(a);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->style, CS_DBLCLKS);
    EXPECT_EQ(info->background, HBRUSH{6});
    EXPECT_EQ(FindWndClass("never registered"), nullptr);
}

TEST_F(WndTest, ClientAreaExcludesBorderAndEdge) {
    struct Case {
        const char* name;
        DWORD style;
        DWORD exStyle;
        RECT client;
    };
    const Case cases[] = {
        {"Plain", 0, 0, {0, 0, 200, 100}},
        {"Border", WS_BORDER, 0, {0, 0, 198, 98}},
        {"ClientEdge", 0, WS_EX_CLIENTEDGE, {0, 0, 196, 96}},
        {"Both", WS_BORDER, WS_EX_CLIENTEDGE, {0, 0, 194, 94}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogWnd w;
        MakeChild(w, nullptr, c.style, c.exStyle);
        RECT client;
        w.GetClientRect(&client);
        EXPECT_EQ(client, c.client);
        EXPECT_EQ(w.lastSize, (POINT{c.client.right, c.client.bottom}));
    }
}

// The colours of the desktop scheme that windows are drawn in (GetSysColor).
constexpr COLORREF kWindowFrame = RGB(100, 100, 100);
constexpr COLORREF kShadow = RGB(160, 160, 160);
constexpr COLORREF kDarkShadow = RGB(105, 105, 105);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kLight = RGB(227, 227, 227);
constexpr COLORREF kWindow = RGB(255, 255, 255);
constexpr COLORREF kButtonFace = RGB(240, 240, 240);

COLORREF PixelColor(const QImage& image, int x, int y) {
    const QColor c = image.pixelColor(x, y);
    return RGB(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()),
               static_cast<BYTE>(c.blue()));
}

// The non-client part as drawn: a grey border line, then the sunken edge (shadow, dark shadow
// at top-left; highlight, light at bottom-right), then the client area in the class brush. The
// brush is the button face, not white, so the white highlight ring shows against it.
TEST_F(WndTest, EdgesAreDrawnAsTheStylesSay) {
    LogWnd w;
    MakeChild(w, RegisterWndClass(0, nullptr, HBRUSH{COLOR_BTNFACE + 1}), WS_BORDER,
              WS_EX_CLIENTEDGE);
    const QImage image = w.GetSafeHwnd()->grab().toImage();
    struct Probe {
        int x, y;
        COLORREF color;
    };
    const Probe probes[] = {
        // Inward from the left, the right, the top and the bottom edge.
        {0, 50, kWindowFrame}, {1, 50, kShadow},        {2, 50, kDarkShadow},
        {3, 50, kButtonFace},  {199, 50, kWindowFrame}, {198, 50, kHighlight},
        {197, 50, kLight},     {196, 50, kButtonFace},  {100, 0, kWindowFrame},
        {100, 1, kShadow},     {100, 2, kDarkShadow},   {100, 99, kWindowFrame},
        {100, 98, kHighlight}, {100, 97, kLight},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << "pixel " << p.x << "," << p.y);
        EXPECT_EQ(PixelColor(image, p.x, p.y), p.color);
    }
}

TEST_F(WndTest, SecondPressIsADoubleClickOnlyWithTheClassStyle) {
    struct Case {
        const char* name;
        UINT classStyle;
        UINT second;
    };
    const Case cases[] = {
        {"WithDblClks", CS_DBLCLKS, WM_LBUTTONDBLCLK},
        {"WithoutDblClks", 0, WM_LBUTTONDOWN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogWnd w;
        MakeChild(w, RegisterWndClass(c.classStyle));
        w.log.clear();
        // Through the window, so that the window system turns the second press into a double
        // click as it does for a real mouse.
        QWidget* top = m_host.GetSafeHwnd();
        QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           w.GetClientWidget()->mapTo(top, QPoint(5, 6)));
        std::vector<UINT> presses;
        for (UINT m : w.log) {
            if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) presses.push_back(m);
        }
        EXPECT_EQ(presses, (std::vector<UINT>{WM_LBUTTONDOWN, c.second}));
    }
}

TEST_F(WndTest, ResizeRepaintsAllOnlyWithTheRedrawStyles) {
    // Widening from 200 to 250 pixels: only a change of width with CS_HREDRAW repaints the
    // whole client area; otherwise just the new strip at the right is painted.
    struct Case {
        const char* name;
        UINT classStyle;
        RECT painted;
    };
    const Case cases[] = {
        {"HRedraw", CS_HREDRAW, {0, 0, 250, 100}},
        {"VRedrawOnly", CS_VREDRAW, {200, 0, 250, 100}},
        {"Neither", 0, {200, 0, 250, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogWnd w;
        MakeChild(w, RegisterWndClass(c.classStyle, nullptr, HBRUSH{COLOR_WINDOW + 1}));
        Settle();
        w.paints.clear();
        w.MoveWindow(10, 10, 250, 100);
        Settle();
        EXPECT_EQ(w.lastSize, (POINT{250, 100}));
        ASSERT_EQ(w.paints.size(), 1u);
        EXPECT_EQ(w.paints.front(), c.painted);
    }
}

TEST_F(WndTest, InvalidateErasesOnlyWhenAsked) {
    LogWnd w;
    MakeChild(w, RegisterWndClass(0, nullptr, HBRUSH{COLOR_WINDOW + 1}));
    Settle();
    for (BOOL erase : {TRUE, FALSE}) {
        SCOPED_TRACE(erase ? "erase" : "no erase");
        w.log.clear();
        w.Invalidate(erase);
        w.UpdateWindow();
        EXPECT_EQ(w.Count(WM_PAINT), 1);
        EXPECT_EQ(w.Count(WM_ERASEBKGND), erase ? 1 : 0);
        w.log.clear();
        w.UpdateWindow();  // nothing waits any more
        EXPECT_EQ(w.Count(WM_PAINT), 0);
    }
}

TEST_F(WndTest, InvalidatingAParentRepaintsChildrenUnlessItClipsThem) {
    for (DWORD clip : {DWORD{0}, WS_CLIPCHILDREN}) {
        SCOPED_TRACE(clip != 0 ? "WS_CLIPCHILDREN" : "no clipping");
        LogWnd parent;
        ASSERT_TRUE(parent.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | clip, 0, 0, 300,
                                    200, &m_host, 1));
        LogWnd child;
        ASSERT_TRUE(
            child.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, &parent, 2));
        Settle();
        child.log.clear();
        parent.Invalidate(TRUE);
        Settle();
        EXPECT_EQ(child.Count(WM_PAINT), clip != 0 ? 0 : 1);
    }
}

TEST_F(WndTest, TheClassBrushErasesAndTheClassCursorShows) {
    struct Case {
        const char* name;
        int brush;
        int cursor;
        Qt::CursorShape shape;
        COLORREF color;  // the brush's system colour, index brush - 1
    };
    const Case cases[] = {
        {"WindowArrow", COLOR_WINDOW + 1, IDC_ARROW, Qt::ArrowCursor, kWindow},
        {"FaceWait", COLOR_BTNFACE + 1, IDC_WAIT, Qt::WaitCursor, kButtonFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogWnd w;
        MakeChild(w, RegisterWndClass(0, LoadStandardCursor(c.cursor), HBRUSH{c.brush}));
        const QImage image = w.GetClientWidget()->grab().toImage();
        EXPECT_EQ(PixelColor(image, 100, 50), c.color);
        EXPECT_EQ(w.GetClientWidget()->cursor().shape(), c.shape);
    }
}

TEST_F(WndTest, FocusMovesWithSetFocus) {
    QApplication::setActiveWindow(m_host.GetSafeHwnd());
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_host.GetSafeHwnd()));
    LogWnd a;
    LogWnd b;
    MakeChild(a, nullptr);
    MakeChild(b, nullptr);
    a.SetFocus();
    Settle();
    EXPECT_EQ(CWnd::GetFocus(), &a);
    EXPECT_EQ(b.SetFocus(), &a);
    Settle();
    EXPECT_EQ(CWnd::GetFocus(), &b);
    EXPECT_EQ(b.Count(WM_SETFOCUS), 1);
    EXPECT_EQ(b.focusFrom, &a);
}

// A window that paints through its paint context: a font selection and a text.
class TextWnd : public CWnd {
public:
    const MessageMap* GetMessageMap() const override {
        static constexpr MessageEntry kEntries[] = {OnMessage<&TextWnd::OnPaint>(WM_PAINT)};
        static const MessageMap map{CWnd::GetMessageMap(), kEntries};
        return &map;
    }
    void OnPaint() {
        CPaintDC dc(this);
        first = dc.SelectObject(&font);
        second = dc.SelectObject(first);
        dc.TextOut(2, 2, "Hello");
        painted = true;
    }

    CFont font;
    const CFont* first = nullptr;
    const CFont* second = nullptr;
    bool painted = false;
};

TEST_F(WndTest, PaintContextSelectsFontsAndWritesText) {
    TextWnd w;
    w.font.CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, 0, 0, "Arial");
    ASSERT_TRUE(w.Create(RegisterWndClass(0, nullptr, HBRUSH{COLOR_WINDOW + 1}), nullptr,
                         WS_CHILD | WS_VISIBLE, RECT{0, 0, 80, 30}, &m_host, 1));
    const QImage image = w.GetClientWidget()->grab().toImage();
    ASSERT_TRUE(w.painted);
    EXPECT_EQ(w.first, &Surface::DefaultFont());
    EXPECT_EQ(w.second, &w.font);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    EXPECT_GT(dark, 10);  // the text reached the window
}

TEST_F(WndTest, PaintContextOutsideAPaintDrawsNothing) {
    TextWnd w;
    ASSERT_TRUE(w.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 80, 30}, &m_host, 1));
    PAINTSTRUCT ps;
    const HDC hdc = w.BeginPaint(&ps);
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(ps.rcPaint, (RECT{0, 0, 0, 0}));
    EXPECT_TRUE(TextOutA(hdc, 0, 0, "x", 1));  // goes nowhere, harms nothing
    w.EndPaint(&ps);
}

TEST_F(WndTest, NonClientBarSitsAboveTheClientArea) {
    LogWnd w;
    MakeChild(w, nullptr);
    QWidget bar;
    bar.setFixedHeight(20);
    w.SetNonClientBar(&bar);
    RECT client;
    w.GetClientRect(&client);
    EXPECT_EQ(client, (RECT{0, 0, 200, 80}));
    EXPECT_EQ(w.lastSize, (POINT{200, 80}));
    EXPECT_EQ(w.GetClientWidget()->y(), 20);
    w.SetNonClientBar(nullptr);
    bar.setParent(nullptr);
}

// A window that owns itself, as a frame does: closing it deletes the object.
class SelfOwnedWnd : public LogWnd {
public:
    explicit SelfOwnedWnd(bool* deleted) : m_deleted(deleted) {}
    ~SelfOwnedWnd() override { *m_deleted = true; }
    void PostNcDestroy() override { delete this; }

private:
    bool* m_deleted;
};

TEST_F(WndTest, DestroyingTakesChildrenAlongAndCloseDestroys) {
    bool deleted = false;
    auto* top = new SelfOwnedWnd(&deleted);
    ASSERT_TRUE(top->CreateEx(0, nullptr, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150,
                              nullptr, 0));
    LogWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, top, 3));
    top->GetSafeHwnd()->close();  // the close box: WM_CLOSE, whose default destroys
    EXPECT_TRUE(deleted);
    EXPECT_EQ(child.GetSafeHwnd(), nullptr);
    EXPECT_EQ(child.log.back(), WM_DESTROY);
    Settle();
}

}  // namespace
