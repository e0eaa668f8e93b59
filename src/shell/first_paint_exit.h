// Ends the program once its window has painted its first frame: a benchmark aid that lets the start-up to
// the first painted frame be timed from outside as the whole process. Header only, so that the empty-window
// program the start-up is compared with can use the very same rule.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace torvane::shell {

// Watches a top-level widget. Its first paint event is the first of the frame: a window paints itself before
// its children, all in one pass, and the pass is handed to the window system before queued calls run. The
// queued end waits until the window system has taken the frame, writes the milliseconds since the clock
// started (when one is given) to standard error, and ends the process at once: tearing the program down is
// no part of its start-up. Settings are written as they change, so none is lost.
class FirstPaintExit : public QObject {
  public:
    FirstPaintExit(QWidget* window, const QElapsedTimer* sinceStart = nullptr)
        : QObject(window), sinceStart_(sinceStart) {
        window->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            const QElapsedTimer* clock = sinceStart_;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [clock] {
                    QGuiApplication::sync();
                    if (clock)
                        std::fprintf(stderr, "first paint %.3f ms after main\n", clock->nsecsElapsed() / 1e6);
                    std::fflush(nullptr);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const QElapsedTimer* sinceStart_;
    bool seen_ = false;
};

}  // namespace torvane::shell
