#include "shell/picture_view.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "face/display_text.h"
#include "shell/accessibility.h"

namespace torvane::shell {
namespace {

QRect ToPixels(const FaceRect& r) {
    const int left = static_cast<int>(std::lround(r.left));
    const int top = static_cast<int>(std::lround(r.top));
    return QRect(left, top, static_cast<int>(std::lround(r.right())) - left,
                 static_cast<int>(std::lround(r.bottom())) - top);
}

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

HotSpot::HotSpot(int code, QWidget* parent) : QWidget(parent), code_(code) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void HotSpot::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void HotSpot::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (rect().contains(event->position().toPoint())) emit clicked(code_);
}

HotKeyMark::HotKeyMark(int code, QWidget* parent) : HotSpot(code, parent) {}

void HotKeyMark::setMarkFont(const QFont& font) {
    setFont(font);
    update();
}

void HotKeyMark::paintEvent(QPaintEvent*) {
    // The "_" glyph drawn with its top at the widget's top, centred across it.
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    painter.setPen(QColor(0xF0, 0xF0, 0xF0));
    const QFontMetricsF metrics(font());
    const QRectF glyph = metrics.tightBoundingRect(QStringLiteral("_"));
    painter.drawText(QPointF((width() - glyph.width()) / 2 - glyph.left(), -glyph.top()),
                     QStringLiteral("_"));
}

KeyOutline::KeyOutline(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void KeyOutline::contrastWith(const QImage& keyFace) {
    // The mean luma of the face under the outline; light keys (the digits) get a black outline.
    double sum = 0;
    const QImage face = keyFace.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < face.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(face.constScanLine(y));
        for (int x = 0; x < face.width(); ++x) {
            sum += 0.299 * qRed(line[x]) + 0.587 * qGreen(line[x]) + 0.114 * qBlue(line[x]);
        }
    }
    const double pixels = static_cast<double>(face.width()) * face.height();
    const bool light = pixels > 0 && sum / pixels > 128;
    colour_ = light ? QColor(Qt::black) : QColor(Qt::white);
}

void KeyOutline::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two pixels wide, so that the press shows at a glance on every key colour.
    painter.setPen(QPen(colour_, 2));
    painter.setBrush(Qt::NoBrush);
    const double radius = std::min(width(), height()) / 5.0;
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), radius, radius);
}

DisplayReadout::DisplayReadout(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("display"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

bool DisplayReadout::setReading(const QString& reading) {
    if (reading == reading_) return false;
    reading_ = reading;
    return true;
}

PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    InstallAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Calculator"));
    // Back to front: picture, display elements, reset spot, outlines (hidden), marks, hot spots.
    photo_ = new QLabel(this);
    photo_->setObjectName(QStringLiteral("imgPhoto"));
    photo_->move(0, 0);
    // The picture and the display elements are drawings; assistive technologies read the display through
    // its readout and press the keys through their hot spots.
    MarkAsDecoration(photo_);
    readout_ = new DisplayReadout(this);
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setAutoFillBackground(false);
        label->setStyleSheet(QStringLiteral("QLabel { background: transparent; color: black; }"));
        MarkAsDecoration(label);
        elements_[i] = label;
    }
    elements_[0]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    elements_[1]->setAlignment(Qt::AlignRight | Qt::AlignTop);
    elements_[2]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    elements_[2]->setWordWrap(true);
    elements_[3]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    elements_[0]->setObjectName(QStringLiteral("lblEnn0"));
    elements_[1]->setObjectName(QStringLiteral("lblNumbers"));
    elements_[2]->setObjectName(QStringLiteral("lblEnn1"));
    elements_[3]->setObjectName(QStringLiteral("lblEnn2"));

    // The reset spot lies under every key hot spot: where one overlaps it (Bolt Pattern in the Small size) a
    // click presses the key and never resets. The face shows the spot's open part as a pinhole.
    resetSpot_ = new HotSpot(-1, this);
    resetSpot_->setObjectName(QStringLiteral("lblReset"));
    resetSpot_->setAccessibleName(QStringLiteral("Reset"));
    resetSpot_->setAccessibleDescription(
        QStringLiteral("Resets the calculator at once, clearing its memories."));
    resetSpot_->setToolTip(QStringLiteral("Reset"));
    resetSpot_->setCursor(Qt::ArrowCursor);
    // Clicks are acted on once their mouse event has been handled: a key's press flash keeps handling events,
    // and a click on another key during it must not go to the key whose release is still being handled.
    connect(resetSpot_, &HotSpot::clicked, this, &PictureView::resetClicked, Qt::QueuedConnection);

    for (int code : FaceKeyCodes()) {
        auto* outline = new KeyOutline(this);
        outline->hide();
        MarkAsDecoration(outline);
        outlines_[static_cast<std::size_t>(code)] = outline;
    }
    for (int code : FaceKeyCodes()) {
        if (!KeyHasMark(code)) continue;
        auto* mark = new HotKeyMark(code, this);
        mark->hide();
        MarkAsDecoration(mark);
        connect(mark, &HotSpot::clicked, this, &PictureView::keyClicked, Qt::QueuedConnection);
        marks_[static_cast<std::size_t>(code)] = mark;
    }
    // Made row by row, left to right, as a screen reader walks them.
    std::vector<int> keysInReadingOrder = FaceKeyCodes();
    std::stable_sort(keysInReadingOrder.begin(), keysInReadingOrder.end(), [](int a, int b) {
        const KeyPlace pa = *KeyGridPlace(a);
        const KeyPlace pb = *KeyGridPlace(b);
        return std::pair(pa.row, pa.column) < std::pair(pb.row, pb.column);
    });
    for (int code : keysInReadingOrder) {
        auto* spot = new HotSpot(code, this);
        const QString name = Latin1(KeyName(code));
        spot->setAccessibleName(name);
        spot->setToolTip(name);
        spot->setObjectName(QStringLiteral("lblButton%1").arg(code));
        connect(spot, &HotSpot::clicked, this, &PictureView::keyClicked, Qt::QueuedConnection);
        hotSpots_[static_cast<std::size_t>(code)] = spot;
    }
}

void PictureView::setPicture(const QPixmap& picture) {
    picture_ = picture;
    pictureRatio_ = 1;
    photo_->setPixmap(picture);
    photo_->resize(picture.size());
    setFixedSize(picture.size());
}

void PictureView::setSharpPicture(const QPixmap& sharp, qreal screenRatio) {
    pictureRatio_ = screenRatio;
    photo_->setPixmap(sharp.isNull() ? picture_ : sharp);
}

void PictureView::checkPixelRatio() {
    if (ratioCheckQueued_ || qFuzzyCompare(devicePixelRatioF(), pictureRatio_)) return;
    // Told once the event at hand is handled: the window then loads another picture.
    ratioCheckQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        ratioCheckQueued_ = false;
        if (!qFuzzyCompare(devicePixelRatioF(), pictureRatio_)) emit pixelRatioChanged();
    });
}

bool PictureView::event(QEvent* event) {
    // Sent when the window moves to another screen.
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) checkPixelRatio();
    return QWidget::event(event);
}

void PictureView::paintEvent(QPaintEvent*) {
    // A screen whose scale changes repaints its windows without moving them.
    checkPixelRatio();
}

void PictureView::placeFor(FaceSize size) {
    for (int field = 0; field < 4; ++field) {
        QRect r = ToPixels(DisplayElementRect(size, field));
        // The Small indicator line spans the whole window.
        if (size == FaceSize::Small && field == 3) r.setWidth(PictureWidth(size));
        elements_[static_cast<std::size_t>(field)]->setGeometry(r);
    }
    resetSpot_->setGeometry(ToPixels(ResetSpotRect()));
    // The readout covers the display glass, within the picture.
    readout_->setGeometry(
        ToPixels(DisplayWindowRect(size)).intersected(QRect(0, 0, PictureWidth(size), PictureHeight(size))));
    const int markPixels = static_cast<int>(std::lround(MarkFontPoints(size) * 96.0 / 72.0));
    QFont markFont(QString::fromLatin1(kFontArial.data(), static_cast<qsizetype>(kFontArial.size())));
    markFont.setPixelSize(markPixels);
    markFont.setBold(true);
    const QFontMetricsF markMetrics(markFont);
    const QRectF glyph = markMetrics.tightBoundingRect(QStringLiteral("_"));
    for (int code : FaceKeyCodes()) {
        const auto index = static_cast<std::size_t>(code);
        hotSpots_[index]->setGeometry(ToPixels(*HotSpotRect(size, code)));
        outlines_[index]->setGeometry(ToPixels(*OutlineRect(size, code)));
        if (HotKeyMark* mark = marks_[index]) {
            const FaceRect cell = *HotKeyMarkRect(size, code);
            // At least as wide as the letter's cell and as the glyph, centred under the letter.
            const int width = static_cast<int>(std::ceil(std::max(cell.width, glyph.width() + 2)));
            const int height = static_cast<int>(std::ceil(std::max(cell.height, glyph.height() + 1)));
            mark->setMarkFont(markFont);
            mark->setGeometry(static_cast<int>(std::lround(cell.centreX() - width / 2.0)),
                              static_cast<int>(std::lround(cell.top)), width, height);
        }
    }
}

HotSpot* PictureView::hotSpot(int code) const {
    return KeyOnFace(code) ? hotSpots_[static_cast<std::size_t>(code)] : nullptr;
}

KeyOutline* PictureView::outline(int code) const {
    return KeyOnFace(code) ? outlines_[static_cast<std::size_t>(code)] : nullptr;
}

HotKeyMark* PictureView::mark(int code) const {
    return KeyOnFace(code) ? marks_[static_cast<std::size_t>(code)] : nullptr;
}

void PictureView::showOutline(int code, bool visible) {
    KeyOutline* o = outline(code);
    if (!o) return;
    if (visible) {
        o->contrastWith(picture_.copy(o->geometry()).toImage());
        o->raise();
        o->show();
    } else {
        o->hide();
    }
}

void PictureView::setMarksVisible(bool visible) {
    marksVisible_ = visible;
    for (HotKeyMark* mark : marks_) {
        if (mark) mark->setVisible(visible);
    }
}

}  // namespace torvane::shell
