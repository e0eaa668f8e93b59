// Ends the program once its window has painted its first frame: a benchmark aid that lets the start-up to
// the first painted frame be timed from outside as the whole process. Header only, so that the empty-window
// program the start-up is compared with can use the very same rule.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <cstdio>

namespace torvane::shell {

// Watches a top-level widget. Its first paint event is the first of the frame (a window paints itself before
// its children, all in one pass, and the pass is put on the screen before queued events run); the exit is
// queued, so the whole frame is painted and shown before the event loop ends. When a clock is given, the
// milliseconds it has run are written to standard error.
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
            if (sinceStart_)
                std::fprintf(stderr, "first paint %.3f ms after main\n", sinceStart_->nsecsElapsed() / 1e6);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    const QElapsedTimer* sinceStart_;
    bool seen_ = false;
};

}  // namespace torvane::shell
