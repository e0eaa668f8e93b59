// A key press on the desktop calculator to the display painted: the time from a click on a key (or a typed
// character) to the end of the last paint of the display's main field, and to the end of the key's cycle,
// over many presses in each picture size. Run it on the platform to measure (offscreen, or a real X server):
//   key_paint_bench [PRESSES]
// The press flash's 500 ms wait is left out: it starts after the display has been painted. Each size is run
// with the plain display font and with the segment fonts.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/key_map.h"
#include "face/face_layout.h"
#include "settings/memory_settings_store.h"
#include "shell/picture_view.h"
#include "shell/picture_window.h"
#include "shell/shell_fonts.h"

using namespace torvane;
using namespace torvane::shell;
using Clock = std::chrono::steady_clock;

namespace {

// Notes when a widget's paint event has been handled: the event is handed on from inside the filter, so the
// time is taken once the widget has painted.
class PaintEnd : public QObject {
  public:
    explicit PaintEnd(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    Clock::time_point last{};
    int count = 0;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint || inside_) return QObject::eventFilter(watched, event);
        inside_ = true;
        QCoreApplication::sendEvent(watched, event);
        inside_ = false;
        last = Clock::now();
        ++count;
        return true;
    }

  private:
    bool inside_ = false;
};

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        return ms[static_cast<std::size_t>(q * static_cast<double>(ms.size() - 1))];
    };
    std::printf("  %-32s n=%zu  median %.3f ms  p90 %.3f ms  p99 %.3f ms  max %.3f ms\n", what, ms.size(),
                at(0.5), at(0.9), at(0.99), ms.back());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int presses = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;
    LoadShellFonts();
    std::printf("platform %s, %d presses per figure\n", qPrintable(QGuiApplication::platformName()), presses);

    // Digits, operators, = and On/C, each of which changes the main field (the engine hands over changed
    // fields only).
    const std::string typed = "12+34*5=n7-1=n";
    int status = 0;
    for (const char* font : {"1", "0"})  // the plain font, then the segment fonts
        for (FaceSize size : kFaceSizes) {
            MemorySettingsStore store;
            store.Put("Settings", "Font", font);
            Clock::time_point cycleEnd{};
            bool done = false;
            ShellEnvironment env;
            env.pictureFolder = QStringLiteral(TORVANE_FACE_DIR);
            env.wait = [&](int) {
                cycleEnd = Clock::now();
                done = true;
            };
            PictureWindow window(store, env);
            if (!window.startUp() || !window.sizeCommand(size)) return 1;
            window.show();
            if (!QTest::qWaitForWindowExposed(&window)) return 1;
            QWindow* handle = window.windowHandle();
            PaintEnd paintEnd(window.view()->element(1));
            std::printf("size %s (%dx%d), %s font\n", std::string(SizeSettingText(size)).c_str(),
                        PictureWidth(size), PictureHeight(size), font[0] == '0' ? "segment" : "plain");

            for (bool click : {true, false}) {
                std::vector<double> toPaint;
                std::vector<double> toCycleEnd;
                const int warmUp = 50;
                for (int i = 0; i < presses + warmUp; ++i) {
                    const char ch = typed[static_cast<std::size_t>(i) % typed.size()];
                    const int code = KeyForCharacter(ch);
                    done = false;
                    const int paintsBefore = paintEnd.count;
                    const Clock::time_point start = Clock::now();
                    if (click) {
                        const QRect spot = window.view()->hotSpot(code)->geometry();
                        const QPoint at = window.view()->mapTo(&window, spot.center());
                        QTest::mouseClick(handle, Qt::LeftButton, {}, at);
                    } else {
                        QTest::keyClick(handle, ch);
                    }
                    // A click is acted on once its mouse event has been handled.
                    for (int spins = 0; !done && spins < 1000; ++spins) QCoreApplication::processEvents();
                    if (!done || paintEnd.count == paintsBefore) {
                        std::fprintf(stderr, "key '%c' was not pressed or did not paint the display\n", ch);
                        status = 1;
                        break;
                    }
                    if (i < warmUp) continue;
                    toPaint.push_back(Ms(paintEnd.last - start));
                    toCycleEnd.push_back(Ms(cycleEnd - start));
                }
                if (toPaint.empty()) continue;
                Report(click ? "click -> display painted" : "typed -> display painted", toPaint);
                Report(click ? "click -> key cycle done" : "typed -> key cycle done", toCycleEnd);
            }
        }
    return status;
}
