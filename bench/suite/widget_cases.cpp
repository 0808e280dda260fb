// The paths users see: drawing on a widget on screen during its paint event, beside the same
// drawing on an image (the Box cases of the same picture).
//   Widget/Curve/1e6     the demo curve of Curve/1e6 (LineToWorld and PlotMarker at every point)
//                        onto an 800 x 600 widget: the widget erased white, then the curve through
//                        the Qt surface on the widget. Beside Curve/1e6/Box.
//   Widget/Scene/800x600 the bench's own view (CChildView) with a client area of 800 x 600: its
//                        paint as the window system asks for it, the erase with the window's
//                        class brush and then the demo scene. Beside Scene/800x600/Box.
// Each iteration is one QWidget::repaint: the paint event and putting its pixels on the window.

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "app/childview.h"
#include "bench/suite/on_screen.h"
#include "bench/suite/support.h"
#include "gbox/gbox.h"
#include "platform/framework/framework_ids.h"
#include "platform/qt/qt_surface.h"

namespace bench {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kPoints = 1'000'000;

class CurveWidget final : public QWidget {
public:
    CurveWidget() {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(kWidth, kHeight);
        m_box.Layout(RECT{0, 0, kWidth, kHeight});
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        {
            QPainter erase(this);
            erase.fillRect(rect(), Qt::white);
        }
        const Curve& curve = DemoCurve(kPoints);
        QtSurface surface(this);
        PlotDemoCurve(surface.hdc(), m_box, curve);
    }

private:
    GBox m_box;
};

void Curve(benchmark::State& state) {
    CurveWidget widget;
    ShowAndSettle(&widget);
    widget.paints = 0;
    for (auto _ : state) widget.repaint();
    if (!Painted(state, widget.paints)) return;
    state.SetItemsProcessed(state.iterations() * kPoints);
}

class CountingView final : public CChildView {
public:
    using CChildView::CChildView;
    int paints = 0;

protected:
    void WindowProc(Message& msg) override {
        if (msg.message == WM_PAINT) ++paints;
        CChildView::WindowProc(msg);
    }
};

void Scene(benchmark::State& state) {
    DemoState demo;
    demo.m_readout = ClickReadout{{600, 120}, 0.4375, 0.75};  // as Scene/*/Box shows it
    CWnd host;
    CountingView view(demo);
    // 804 x 604 with the view's sunken edge: a client area of 800 x 600.
    if (!host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 820, 620, nullptr, 0) ||
        !view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER,
                     RECT{0, 0, kWidth + 4, kHeight + 4}, &host, IDW_PANE_FIRST)) {
        state.SkipWithError("the view could not be made");
        return;
    }
    ShowAndSettle(host.GetSafeHwnd());
    QWidget* client = view.GetClientWidget();
    view.paints = 0;
    for (auto _ : state) client->repaint();
    if (!Painted(state, view.paints)) return;
    state.SetItemsProcessed(state.iterations());
}

[[maybe_unused]] const bool registered = [] {
    Register("Widget/Curve/1e6", Curve, benchmark::kMillisecond);
    Register("Widget/Scene/800x600", Scene, benchmark::kMicrosecond);
    return true;
}();

}  // namespace
}  // namespace bench
