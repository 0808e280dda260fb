#pragma once
// For the cases that repaint a widget on screen: showing it so that each repaint paints once,
// and checking afterwards that every repaint did.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QWidget>
#include <QWindow>

namespace bench {

// Counts the repaints that really painted: a case whose repaints did not is an error, not a
// time.
inline bool Painted(benchmark::State& state, int paints) {
    if (paints == static_cast<int>(state.iterations())) return true;
    state.SkipWithError("a repaint did not paint the widget");
    return false;
}

// Shows the window and waits until the window system has it on screen and has asked for its
// first paints, so that each repaint of the case paints once.
inline void ShowAndSettle(QWidget* window) {
    window->show();
    QElapsedTimer waited;
    waited.start();
    while (!(window->windowHandle() != nullptr && window->windowHandle()->isExposed()) &&
           waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// A widget of kind W that counts its paints, for Painted.
template <class W>
class Counting final : public W {
public:
    using W::W;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        W::paintEvent(event);
    }
};

}  // namespace bench
