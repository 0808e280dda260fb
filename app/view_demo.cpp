// korrin-view-demo: the demo view alone, filling a plain top-level window, on a demo state of
// its own. Clicks update the readout; closing the window ends the program.

#include <QApplication>

#include "app/childview.h"
#include "app/demo_state.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/toolkit_arguments.h"
#include "platform/qt/qt_cursor.h"

namespace {

class DemoWindow : public CWnd {
public:
    explicit DemoWindow(DemoState& demo) : m_view(demo) {}

    const MessageMap* GetMessageMap() const override {
        static constexpr MessageEntry kEntries[] = {
            OnMessage<&DemoWindow::OnCreate>(WM_CREATE),
            OnMessage<&DemoWindow::OnSize>(WM_SIZE),
            OnMessage<&DemoWindow::OnSetFocus>(WM_SETFOCUS),
            OnMessage<&DemoWindow::OnDestroy>(WM_DESTROY),
        };
        static const MessageMap map{CWnd::GetMessageMap(), kEntries};
        return &map;
    }

private:
    int OnCreate(void*) {
        // The view's creation hook trades the border for its sunken edge.
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER;
        if (!m_view.Create(nullptr, nullptr, style, RECT{0, 0, 0, 0}, this, IDW_PANE_FIRST)) {
            return -1;
        }
        return 0;
    }
    void OnSize(UINT, int cx, int cy) { m_view.MoveWindow(0, 0, cx, cy); }
    void OnSetFocus(CWnd*) { m_view.SetFocus(); }
    void OnDestroy() { QCoreApplication::quit(); }

    CChildView m_view;
};

}  // namespace

int main(int, char** argv) {
    ToolkitArguments qtArgs(argv);  // the demo takes no options, Qt's among them
    QApplication app(qtArgs.argc(), qtArgs.argv());
    QtCursorBackend cursors;  // shows the scene's wait cursor
    DemoState demo;           // outlives the window
    DemoWindow window(demo);
    if (!window.CreateEx(0, nullptr, "korrin view", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                         CW_USEDEFAULT, 800, 600, nullptr, 0)) {
        return 1;
    }
    window.ShowWindow(SW_SHOW);
    window.UpdateWindow();
    return QApplication::exec();
}
