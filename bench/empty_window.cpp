// The yardstick of the desktop program's start-up: an empty Qt window that ends once it has painted its
// first frame, by the same rule as `torvane --exit-after-first-paint`. Time both whole processes:
//   empty_window_bench           vs   torvane --exit-after-first-paint --settings FILE
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include "shell/first_paint_exit.h"

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    QWidget window;
    window.resize(289, 537);  // the calculator's Small window
    new torvane::shell::FirstPaintExit(&window, &sinceStart);
    window.show();
    return QApplication::exec();
}
