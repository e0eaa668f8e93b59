// torvane-face: writes the six face pictures ("6141S.png" .. "6145L.png"), and the same faces drawn for
// screens of device pixel ratio 2 and 3 ("6141S@2x.png" .. "6145L@3x.png"), into the folder it is given, and
// with a second folder the desktop icons drawn from the same face (hicolor/<n>x<n>/apps/torvane.png).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string_view>

#include "shell/face_painter.h"
#include "shell/shell_fonts.h"

namespace {

// The face scaled to fit an n x n square, centred on a transparent ground.
QImage Icon(const QImage& face, int n) {
    QImage icon(n, n, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    const QImage scaled = face.scaled(n, n, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&icon);
    painter.drawImage((n - scaled.width()) / 2, (n - scaled.height()) / 2, scaled);
    return icon;
}

bool WriteIcons(const QDir& folder, const QImage& face) {
    for (int n : {16, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("hicolor/%1x%1/apps").arg(n);
        const QString file = folder.filePath(dir + QStringLiteral("/torvane.png"));
        if (!folder.mkpath(dir) || !Icon(face, n).save(file, "PNG")) {
            std::fprintf(stderr, "torvane-face: cannot write %s\n", file.toLocal8Bit().constData());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: torvane-face OUTPUT-FOLDER [ICON-FOLDER]\n");
        return 2;
    }
    torvane::shell::LoadShellFonts();
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (std::string_view model : {std::string_view("6141"), std::string_view("6145")}) {
        for (torvane::FaceSize size : torvane::kFaceSizes) {
            for (int ratio : torvane::kFacePixelRatios) {
                const QString file =
                    folder.filePath(QString::fromStdString(torvane::PictureFileName(model, size, ratio)));
                // The face is opaque: saved without an alpha channel it is smaller and quicker to load.
                const QImage face =
                    torvane::shell::PaintFace(model, size, ratio).convertToFormat(QImage::Format_RGB32);
                if (!face.save(file, "PNG")) {
                    std::fprintf(stderr, "torvane-face: cannot write %s\n", file.toLocal8Bit().constData());
                    return 1;
                }
            }
        }
    }
    if (argc == 3) {
        // The largest face gives the sharpest icons.
        const QImage face = torvane::shell::PaintFace("6145", torvane::FaceSize::Large);
        if (!WriteIcons(QDir(QString::fromLocal8Bit(argv[2])), face)) return 1;
    }
    return 0;
}
