// The face on screens of device pixel ratio 1, 1.5, 2 and 3 (four offscreen screens side by side): drawn for
// the ratio from the same layout, as sharp as the display, shown for the screen the window is on, with the
// hot spots where they were.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/key_codes.h"
#include "face/face_layout.h"
#include "settings/memory_settings_store.h"
#include "shell/face_painter.h"
#include "shell/picture_view.h"
#include "shell/picture_window.h"
#include "shell/shell_fonts.h"

using namespace torvane;
using namespace torvane::shell;

Q_DECLARE_METATYPE(torvane::FaceSize)

namespace {

const QString kFaceDir = QStringLiteral(TORVANE_FACE_DIR);

QRect Rounded(const FaceRect& r) {
    const int left = static_cast<int>(std::lround(r.left));
    const int top = static_cast<int>(std::lround(r.top));
    return QRect(left, top, static_cast<int>(std::lround(r.right())) - left,
                 static_cast<int>(std::lround(r.bottom())) - top);
}

// The device pixels of an image inside a rectangle of device-independent pixels.
QImage Part(const QImage& image, const FaceRect& r) {
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels(
        static_cast<int>(std::lround(r.left * ratio)), static_cast<int>(std::lround(r.top * ratio)),
        static_cast<int>(std::lround(r.width * ratio)), static_cast<int>(std::lround(r.height * ratio)));
    QImage part = image.copy(pixels).convertToFormat(QImage::Format_RGB32);
    part.setDevicePixelRatio(1);
    return part;
}

double Luma(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

// The share of a key's pixels that are neither its cap nor its legend: the grey of blurred edges. A sharp
// legend has a one-pixel fringe at most; an enlarged one a fringe as wide as the enlargement.
double FringeShare(const QImage& key, double capLuma, double legendLuma) {
    int fringe = 0;
    int ink = 0;
    const double span = capLuma - legendLuma;
    for (int y = 0; y < key.height(); ++y) {
        for (int x = 0; x < key.width(); ++x) {
            const double t = (Luma(key.pixel(x, y)) - legendLuma) / span;  // 0 legend .. 1 cap
            if (t < 0.85) ++ink;
            if (t > 0.15 && t < 0.85) ++fringe;
        }
    }
    return ink > 0 ? static_cast<double>(fringe) / ink : 1.0;
}

// The fringe shares of a sharp part and of the same part enlarged, with the ground and ink taken from the
// sharp one: its lightest and darkest pixels (dark ink on a light ground, or the reverse).
std::pair<double, double> Fringes(const QImage& sharp, const QImage& enlarged, bool darkOnLight) {
    double low = 255;
    double high = 0;
    for (int y = 0; y < sharp.height(); ++y) {
        for (int x = 0; x < sharp.width(); ++x) {
            low = std::min(low, Luma(sharp.pixel(x, y)));
            high = std::max(high, Luma(sharp.pixel(x, y)));
        }
    }
    const double ground = darkOnLight ? high : low;
    const double ink = darkOnLight ? low : high;
    return {FringeShare(sharp, ground, ink), FringeShare(enlarged, ground, ink)};
}

QScreen* ScreenOfRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (qFuzzyCompare(screen->devicePixelRatio(), ratio)) return screen;
    }
    return nullptr;
}

struct Window {
    Window() {
        ShellEnvironment env;
        env.pictureFolder = kFaceDir;
        env.screenHeight = 1200;
        env.availableScreen = QSize(1920, 1200);
        env.critical = [](const QString&, const QString& text) { QFAIL(qPrintable(text)); };
        env.wait = [](int) {};
        window = std::make_unique<PictureWindow>(store, env);
    }
    MemorySettingsStore store;
    std::unique_ptr<PictureWindow> window;
};

}  // namespace

class HiDpiTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        LoadShellFonts();
        QCOMPARE(QGuiApplication::screens().size(), 4);
    }
    void faceIsDrawnFromTheSameLayoutAtEveryRatio_data();
    void faceIsDrawnFromTheSameLayoutAtEveryRatio();
    void legendsAreSharperThanTheEnlargedPicture_data();
    void legendsAreSharperThanTheEnlargedPicture();
    void windowShowsThePictureOfItsScreen_data();
    void windowShowsThePictureOfItsScreen();
};

void HiDpiTest::faceIsDrawnFromTheSameLayoutAtEveryRatio_data() {
    QTest::addColumn<FaceSize>("size");
    QTest::addColumn<int>("ratio");
    for (FaceSize size : kFaceSizes) {
        for (int ratio : {2, 3}) {
            QTest::addRow("%s@%dx", std::string(1, SizeLetter(size)).c_str(), ratio) << size << ratio;
        }
    }
}

void HiDpiTest::faceIsDrawnFromTheSameLayoutAtEveryRatio() {
    QFETCH(FaceSize, size);
    QFETCH(int, ratio);
    const QImage plain(QDir(kFaceDir).filePath(QString::fromStdString(PictureFileName("6141", size))));
    QImage sharp(QDir(kFaceDir).filePath(QString::fromStdString(PictureFileName("6141", size, ratio))));
    QVERIFY(!plain.isNull());
    QVERIFY(!sharp.isNull());
    QCOMPARE(sharp.size(), plain.size() * ratio);
    // The generated file is what the painter draws at that ratio.
    QCOMPARE(sharp.convertToFormat(QImage::Format_RGB32),
             PaintFace("6141", size, ratio).convertToFormat(QImage::Format_RGB32));
    // Brought down to ratio 1 it is the plain face: every key, legend, edge and the badge in the same place.
    // (Only antialiasing differs; a shifted key or legend would differ by far more.)
    const QImage down = sharp.scaled(plain.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    const QImage base = plain.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    int far = 0;
    for (int y = 0; y < base.height(); ++y) {
        for (int x = 0; x < base.width(); ++x) {
            const double d = std::abs(Luma(down.pixel(x, y)) - Luma(base.pixel(x, y)));
            total += d;
            if (d > 96) ++far;
        }
    }
    const double pixels = static_cast<double>(base.width()) * base.height();
    QVERIFY2(total / pixels < 3.0, qPrintable(QString::number(total / pixels)));
    QVERIFY2(far < pixels / 1000, qPrintable(QString::number(far)));
}

void HiDpiTest::legendsAreSharperThanTheEnlargedPicture_data() {
    faceIsDrawnFromTheSameLayoutAtEveryRatio_data();
}

void HiDpiTest::legendsAreSharperThanTheEnlargedPicture() {
    QFETCH(FaceSize, size);
    QFETCH(int, ratio);
    const QImage plain(QDir(kFaceDir).filePath(QString::fromStdString(PictureFileName("6141", size))));
    const QImage sharp(QDir(kFaceDir).filePath(QString::fromStdString(PictureFileName("6141", size, ratio))));
    QImage enlarged = plain.scaled(plain.size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    enlarged.setDevicePixelRatio(ratio);
    QImage drawn = sharp;
    drawn.setDevicePixelRatio(ratio);
    // The light digit keys and a dark function key with a two-line legend.
    for (int code : {keys::kKey7, keys::kKey0, keys::kKeyCutSpeed}) {
        const KeyFace key = FaceKey(size, code);
        FaceRect legend = key.lines.front().box();
        legend.height = key.lines.back().box().bottom() - legend.top;
        const QImage ours = Part(drawn, legend);
        const QImage theirs = Part(enlarged, legend);
        QVERIFY(ours != theirs);
        const auto [sharpFringe, blurredFringe] =
            Fringes(ours, theirs, KeyStyleOf(code) != KeyStyle::Function);
        QVERIFY2(sharpFringe < 0.8 * blurredFringe,
                 qPrintable(QStringLiteral("key %1: fringe %2 drawn, %3 enlarged")
                                .arg(code)
                                .arg(sharpFringe)
                                .arg(blurredFringe)));
    }
}

void HiDpiTest::windowShowsThePictureOfItsScreen_data() {
    QTest::addColumn<qreal>("screenRatio");
    QTest::addColumn<int>("pictureRatio");
    QTest::newRow("1.5") << qreal(1.5) << 2;
    QTest::newRow("2") << qreal(2) << 2;
    QTest::newRow("3") << qreal(3) << 3;
}

void HiDpiTest::windowShowsThePictureOfItsScreen() {
    QFETCH(qreal, screenRatio);
    QFETCH(int, pictureRatio);
    Window w;
    QVERIFY(w.window->startUp());
    QVERIFY(w.window->sizeCommand(FaceSize::Medium));
    PictureWindow* window = w.window.get();
    PictureView* view = window->view();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    auto* photo = view->findChild<QLabel*>(QStringLiteral("imgPhoto"));
    QCOMPARE(view->devicePixelRatioF(), qreal(1));
    QCOMPARE(photo->pixmap().devicePixelRatio(), qreal(1));
    window->typeText("12.5", false);
    const QImage plainGrab = window->grabPicture();

    // Moved onto the other screen, the window shows the face drawn for it.
    QScreen* screen = ScreenOfRatio(screenRatio);
    QVERIFY(screen);
    window->move(screen->geometry().topLeft() + QPoint(100, 50));
    QTRY_COMPARE(view->devicePixelRatioF(), screenRatio);
    QTRY_COMPARE(view->pictureScreenRatio(), screenRatio);
    const QPixmap shown = photo->pixmap();
    QCOMPARE(shown.size(),
             QSize(static_cast<int>(std::lround(PictureWidth(FaceSize::Medium) * screenRatio)),
                   static_cast<int>(std::lround(PictureHeight(FaceSize::Medium) * screenRatio))));
    QCOMPARE(shown.deviceIndependentSize().toSize(), view->size());
    const QImage file(QDir(kFaceDir).filePath(
        QString::fromStdString(PictureFileName("6141", FaceSize::Medium, pictureRatio))));
    // A whole ratio shows its picture; a ratio between whole numbers the face drawn for it.
    const QImage expected = qFuzzyCompare(screenRatio, qreal(pictureRatio))
                                ? file
                                : PaintFace("6141", FaceSize::Medium, screenRatio);
    QCOMPARE(shown.toImage().convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
    // The window, its hot spots and the press outlines keep their device-independent places.
    QCOMPARE(view->size(), QSize(PictureWidth(FaceSize::Medium), PictureHeight(FaceSize::Medium)));
    for (int code : FaceKeyCodes()) {
        QCOMPARE(view->hotSpot(code)->geometry(), Rounded(*HotSpotRect(FaceSize::Medium, code)));
        QCOMPARE(view->outline(code)->geometry(), Rounded(*OutlineRect(FaceSize::Medium, code)));
    }
    // What the window shows is sharp: the display's digits and the legend of 7 are drawn for the screen's
    // pixels, sharper than the plain window enlarged; at a whole ratio the legend is the drawn picture's own.
    const QImage grabbed = window->grabPicture();
    QCOMPARE(grabbed.devicePixelRatio(), screenRatio);
    QImage enlargedGrab = plainGrab.scaled(grabbed.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    enlargedGrab.setDevicePixelRatio(screenRatio);
    const KeyFace seven = FaceKey(FaceSize::Medium, keys::kKey7);
    for (const FaceRect& area : {DisplayElementRect(FaceSize::Medium, 1), seven.lines.front().box()}) {
        const QImage shown = Part(grabbed, area);
        QVERIFY(shown != Part(enlargedGrab, area));
        const auto [sharpFringe, blurredFringe] = Fringes(shown, Part(enlargedGrab, area), true);
        QVERIFY2(
            sharpFringe < 0.8 * blurredFringe,
            qPrintable(QStringLiteral("fringe %1 shown, %2 enlarged").arg(sharpFringe).arg(blurredFringe)));
    }
    if (qFuzzyCompare(screenRatio, qreal(pictureRatio))) {
        QImage drawn = file;
        drawn.setDevicePixelRatio(pictureRatio);
        QCOMPARE(Part(grabbed, seven.lines.front().box()), Part(drawn, seven.lines.front().box()));
    }
    // A size or model change at this ratio keeps the sharp picture.
    QVERIFY(window->sizeCommand(FaceSize::Large));
    QCOMPARE(photo->pixmap().deviceIndependentSize().toSize(),
             QSize(PictureWidth(FaceSize::Large), PictureHeight(FaceSize::Large)));
    QCOMPARE(photo->pixmap().devicePixelRatio(), screenRatio);

    // Back on the plain screen, the plain picture.
    window->move(QGuiApplication::primaryScreen()->geometry().topLeft() + QPoint(100, 50));
    QTRY_COMPARE(view->pictureScreenRatio(), qreal(1));
    QCOMPARE(photo->pixmap().devicePixelRatio(), qreal(1));
}

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
