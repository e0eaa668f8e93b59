// torvane-face: writes the six face pictures ("6141S.png" .. "6145L.png") into the folder it is given.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <string_view>

#include "shell/face_painter.h"
#include "shell/shell_fonts.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: torvane-face OUTPUT-FOLDER\n");
        return 2;
    }
    torvane::shell::LoadShellFonts();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (std::string_view model : {std::string_view("6141"), std::string_view("6145")}) {
        for (torvane::FaceSize size : torvane::kFaceSizes) {
            const QString file =
                folder.filePath(QString::fromStdString(torvane::PictureFileName(model, size)));
            // The face is opaque: saved without an alpha channel it is smaller and quicker to load.
            const QImage face = torvane::shell::PaintFace(model, size).convertToFormat(QImage::Format_RGB32);
            if (!face.save(file, "PNG")) {
                std::fprintf(stderr, "torvane-face: cannot write %s\n", file.toLocal8Bit().constData());
                return 1;
            }
        }
    }
    return 0;
}
