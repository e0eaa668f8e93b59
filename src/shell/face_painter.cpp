/*
 * Renders a calculator face into a QImage in layered passes, each painting over the last: the
 * body, the badge, the display window, the reset pinhole, every key and then the footer. Geometry
 * comes from the face layout functions (PictureWidth, DisplayWindowRect, ResetPinhole,
 * FaceKeyCodes, FaceKey). Every hand-placed length here is multiplied by s, the ratio of the
 * requested width to the Small width, so one set of numbers serves all sizes. One Palette, chosen
 * by whether the model is "6145", colours every pass. Fonts go through PixelFont, so text sizes
 * are in picture pixels.
 */
#include "shell/face_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "face/display_text.h"

namespace torvane::shell {
namespace {

// The two models differ in body, accent and display glass colours and in their badge.
struct Palette {
    QColor bodyTop;
    QColor bodyBottom;
    // The outline pen of the body; the footer text is this colour lightened.
    QColor bodyEdge;
    // Shared by the badge's number, rule, pill and globe, by the caps of Second keys and,
    // lightened, by every second legend, so it is the one colour that marks the model throughout
    // the face.
    QColor accent;
    QColor glassTop;
    QColor glassBottom;
    // Fills the frame drawn 6*s beyond the glass on every side.
    QColor bezel;
};

// PaintFace passes true only when the model string equals "6145"; any other model gets the second
// palette.
Palette PaletteOf(bool international) {
    if (international) {
        return {QColor(0x24, 0x3d, 0x5c), QColor(0x14, 0x24, 0x38), QColor(0x5c, 0x7a, 0x9c),
                QColor(0x2f, 0xb3, 0x9d), QColor(0xbd, 0xcb, 0xc9), QColor(0xa6, 0xb6, 0xb4),
                QColor(0x0d, 0x17, 0x24)};
    }
    return {QColor(0x3a, 0x3e, 0x44), QColor(0x1f, 0x22, 0x26), QColor(0x6a, 0x6e, 0x74),
            QColor(0xe8, 0x84, 0x2c), QColor(0xc2, 0xcb, 0xa9), QColor(0xaa, 0xb4, 0x92),
            QColor(0x12, 0x13, 0x15)};
}

// FaceRect carries a width and height rather than right and bottom edges, so they pass straight
// through.
QRectF ToQt(const FaceRect& r) {
    return QRectF(r.left, r.top, r.width, r.height);
}

// A font whose em is px pixels on the picture.
QFont PixelFont(const QString& family, double px, bool bold, const QImage& image) {
    QFont font(family);
    // A point is 1/72 inch, so px pixels at logicalDpiY dots per inch is px*72/dpi points;
    // PaintFace sets the image to 3780 dots per metre (96 per inch), so 17 pixels becomes 12.75
    // points.
    font.setPointSizeF(px * 72.0 / image.logicalDpiY());
    font.setBold(bold);
    // Without hinting, glyph outlines are not snapped to the pixel grid, so text keeps its
    // proportions from one size and pixel ratio to the next.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

struct KeyColours {
    QColor cap;
    QColor legend;
};

// Only Second takes its cap from the palette, so the Second keys are the only caps that differ
// between the two models.
KeyColours ColoursOf(KeyStyle style, const Palette& p) {
    switch (style) {
        case KeyStyle::Digit:
            return {QColor(0xe6, 0xe3, 0xdc), QColor(0x1a, 0x1a, 0x1a)};
        case KeyStyle::Operator:
            return {QColor(0xa3, 0xa8, 0xaf), QColor(0x14, 0x14, 0x14)};
        case KeyStyle::Function:
            return {QColor(0x46, 0x4c, 0x55), QColor(0xf4, 0xf4, 0xf4)};
        case KeyStyle::Memory:
            return {QColor(0x55, 0x5d, 0x68), QColor(0xf4, 0xf4, 0xf4)};
        case KeyStyle::Second:
            return {p.accent, QColor(0xff, 0xff, 0xff)};
        case KeyStyle::Power:
            return {QColor(0xa8, 0x34, 0x34), QColor(0xff, 0xff, 0xff)};
    }
    // Reached only for a KeyStyle value outside the cases listed above.
    return {Qt::gray, Qt::black};
}

void PaintBody(QPainter& painter, const QImage& image, const Palette& p, double s) {
    const QSizeF area = image.deviceIndependentSize();
    // The 1.5 inset keeps the unscaled 1.5-wide edge pen, which is centred on the path, wholly
    // inside the image.
    const QRectF body(1.5, 1.5, area.width() - 3.0, area.height() - 3.0);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, p.bodyTop);
    fill.setColorAt(1, p.bodyBottom);
    painter.setPen(QPen(p.bodyEdge, 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 22 * s, 22 * s);
    // A raised rim just inside the edge.
    painter.setPen(QPen(QColor(255, 255, 255, 28), 1.0));
    painter.setBrush(Qt::NoBrush);
    // The rim sits 4*s inside the body and its radius is 4*s smaller (22 to 18), so its corners
    // stay concentric with the body's.
    painter.drawRoundedRect(body.adjusted(4 * s, 4 * s, -4 * s, -4 * s), 18 * s, 18 * s);
}

void PaintBadge(QPainter& painter, const QImage& image, std::string_view model, bool international,
                const Palette& p, const QRectF& display, double s) {
    // The badge band runs from 10*s below the top to 6*s above the glass; both badge texts are
    // centred on its middle. With s = 1 and the glass top at 70, the band is 10..64 and mid is 37.
    const double bandTop = 10 * s;
    const double bandBottom = display.top() - 6 * s;
    const double mid = (bandTop + bandBottom) / 2;
    // The family name is converted with its explicit length, so it need not end in a null.
    const QString sans = QString::fromLatin1(kFontArial.data(), static_cast<qsizetype>(kFontArial.size()));

    QFont brand = PixelFont(sans, 17 * s, true, image);
    brand.setLetterSpacing(QFont::AbsoluteSpacing, 2.2 * s);
    painter.setFont(brand);
    painter.setPen(QColor(0xf2, 0xf2, 0xf2));
    const QFontMetricsF brandMetrics(brand);
    // Capitals rise capHeight above the baseline, so a baseline half a cap height below mid
    // centres them on mid.
    const double brandBaseline = mid + brandMetrics.capHeight() / 2;
    painter.drawText(QPointF(display.left() + 2 * s, brandBaseline), QStringLiteral("TORVANE"));

    const QString number = QString::fromLatin1(model.data(), static_cast<qsizetype>(model.size()));
    QFont modelFont = PixelFont(sans, 11 * s, true, image);
    painter.setFont(modelFont);
    const QFontMetricsF modelMetrics(modelFont);
    if (international) {
        // A rounded pill in the accent colour carries the model number and the word INTERNATIONAL.
        QFont small = PixelFont(sans, 7.5 * s, true, image);
        const QString word = QStringLiteral("INTERNATIONAL");
        const double wordWidth = QFontMetricsF(small).horizontalAdvance(word);
        const double numberWidth = modelMetrics.horizontalAdvance(number);
        // Pads of 6*s on the left, 4*s between number and word (10*s minus 6*s) and 6*s on the
        // right add up to 16*s.
        const double pillWidth = wordWidth + numberWidth + 16 * s;
        // The pill is right-aligned to the glass and 16*s tall, centred on mid; its 8*s radius is
        // half its height, which makes both ends semicircular.
        const QRectF pill(display.right() - pillWidth, mid - 8 * s, pillWidth, 16 * s);
        painter.setPen(Qt::NoPen);
        painter.setBrush(p.accent);
        painter.drawRoundedRect(pill, 8 * s, 8 * s);
        painter.setPen(QColor(0xff, 0xff, 0xff));
        painter.drawText(QPointF(pill.left() + 6 * s, mid + modelMetrics.capHeight() / 2), number);
        painter.setFont(small);
        painter.drawText(
            QPointF(pill.left() + 10 * s + numberWidth, mid + QFontMetricsF(small).capHeight() / 2), word);
        // A globe: a circle with its meridian and equator, left of the pill.
        const QPointF centre(pill.left() - 11 * s, mid);
        // The centre is 11*s left of the pill and the radius is 6.5*s, leaving a 4.5*s gap to the
        // pill.
        const double r = 6.5 * s;
        painter.setPen(QPen(p.accent, 1.2 * s));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, r, r);
        // The meridian is an ellipse 0.45 times as wide as it is tall, over the full height of the
        // globe.
        painter.drawEllipse(centre, r * 0.45, r);
        painter.drawLine(QPointF(centre.x() - r, centre.y()), QPointF(centre.x() + r, centre.y()));
    } else {
        // Model number in the accent colour over an accent rule.
        const double numberWidth = modelMetrics.horizontalAdvance(number);
        painter.setPen(p.accent);
        // Right-aligned 2*s inside the glass, mirroring the brand's 2*s inset on the left.
        painter.drawText(QPointF(display.right() - numberWidth - 2 * s, mid + modelMetrics.capHeight() / 2),
                         number);
        painter.setPen(QPen(p.accent, 2 * s));
        // The rule lies 5*s below the brand's baseline and spans the glass width less 2*s at each
        // end.
        const double ruleY = brandBaseline + 5 * s;
        painter.drawLine(QPointF(display.left() + 2 * s, ruleY), QPointF(display.right() - 2 * s, ruleY));
    }
}

void PaintDisplayWindow(QPainter& painter, const Palette& p, const QRectF& glass, double s) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(p.bezel);
    // The bezel is painted first, so the glass drawn next covers all of it except a 6*s frame.
    painter.drawRoundedRect(glass.adjusted(-6 * s, -6 * s, 6 * s, 6 * s), 8 * s, 8 * s);
    QLinearGradient fill(glass.topLeft(), glass.bottomLeft());
    fill.setColorAt(0, p.glassTop);
    fill.setColorAt(1, p.glassBottom);
    painter.setBrush(fill);
    painter.drawRoundedRect(glass, 3 * s, 3 * s);
    // Inner shadow along the top edge of the glass.
    painter.setPen(QPen(QColor(0, 0, 0, 60), 1.5 * s));
    // The shadow is inset 3*s, the glass corner radius, so it stays on the straight part of the
    // top edge.
    painter.drawLine(QPointF(glass.left() + 3 * s, glass.top() + 1 * s),
                     QPointF(glass.right() - 3 * s, glass.top() + 1 * s));
}

void PaintKey(QPainter& painter, const QImage& image, const KeyFace& key, const Palette& p, double s) {
    const KeyColours colours = ColoursOf(key.style, p);
    const QRectF cap = ToQt(key.body);
    const double radius = 3.5 * s;
    // Shadow, cap, then a highlight along the cap's top edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 110));
    // The shadow is the cap shifted 1.6*s down and painted first, so only a sliver of it shows
    // below the cap.
    painter.drawRoundedRect(cap.translated(0, 1.6 * s), radius, radius);
    QLinearGradient fill(cap.topLeft(), cap.bottomLeft());
    fill.setColorAt(0, colours.cap.lighter(112));
    fill.setColorAt(1, colours.cap.darker(108));
    painter.setBrush(fill);
    painter.drawRoundedRect(cap, radius, radius);
    // The highlight pen is unscaled, and the line stops a radius short of each corner to keep to
    // the flat top edge.
    painter.setPen(QPen(QColor(255, 255, 255, 70), 0.8));
    painter.drawLine(QPointF(cap.left() + radius, cap.top() + 0.6),
                     QPointF(cap.right() - radius, cap.top() + 0.6));

    // Main legend: each character centred in its cell of the layout.
    painter.setPen(colours.legend);
    // Each byte sits in a fixed cell kLegendAdvance*pixelSize wide, counted from line.left, and is
    // centred in that cell by its own advance, so the layout's positions hold whatever widths the
    // font really has. With a cell 6 wide and a glyph 5 wide, the glyph starts 0.5 into its cell.
    for (const FaceText& line : key.lines) {
        const QFont font = PixelFont(QStringLiteral("Liberation Mono"), line.pixelSize, true, image);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const double advance = kLegendAdvance * line.pixelSize;
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            // The cast to unsigned char makes bytes above 127 Latin-1 code points rather than
            // negative values.
            const QString ch = QString(QChar(static_cast<unsigned char>(line.text[i])));
            const double cellLeft = line.left + static_cast<double>(i) * advance;
            const double glyph = metrics.horizontalAdvance(ch);
            painter.drawText(QPointF(cellLeft + (advance - glyph) / 2, line.baseline), ch);
        }
    }

    for (const FaceText& second : key.second) {
        QFont font = PixelFont(QStringLiteral("Liberation Sans"), second.pixelSize, true, image);
        const QString text =
            QString::fromLatin1(second.text.data(), static_cast<qsizetype>(second.text.size()));
        // A legend wider than its room is drawn smaller.
        double width = QFontMetricsF(font).horizontalAdvance(text);
        // The font is scaled by room/width, then measured again, because centring uses the width
        // actually drawn. A width of 40 in a room of 30 at size 8 gives size 6.
        if (width > second.width) {
            font = PixelFont(QStringLiteral("Liberation Sans"), second.pixelSize * second.width / width, true,
                             image);
            width = QFontMetricsF(font).horizontalAdvance(text);
        }
        painter.setFont(font);
        painter.setPen(p.accent.lighter(115));
        // Centred on centreX, whichever font size was used.
        painter.drawText(QPointF(second.centreX - width / 2, second.baseline), text);
    }
}

// The reset spot's pinhole: a dark hole in a light rim, seen on the body and on the display's bezel alike.
void PaintResetPinhole(QPainter& painter, FaceSize size) {
    const FaceCircle hole = ResetPinhole(size);
    // A size whose layout gives the pinhole no positive radius draws none.
    if (hole.radius <= 0) return;
    const QPointF centre(hole.centreX, hole.centreY);
    painter.setPen(QPen(QColor(0x9a, 0x9e, 0xa4, 170), 0.9));
    painter.setBrush(QColor(0x06, 0x06, 0x07));
    // Painted after the display window, so the hole shows on top of its bezel as well as on the
    // body.
    painter.drawEllipse(centre, hole.radius, hole.radius);
}

void PaintFooter(QPainter& painter, const QImage& image, bool international, const Palette& p, double s) {
    // The international model gets the longer footer text.
    const QString text = international ? QStringLiteral("MACHINIST CALCULATOR  \xB7  METRIC / INCH")
                                       : QStringLiteral("MACHINIST CALCULATOR");
    const QFont font = PixelFont(QStringLiteral("Liberation Sans"), 7 * s, true, image);
    painter.setFont(font);
    painter.setPen(p.bodyEdge.lighter(140));
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    const QSizeF area = image.deviceIndependentSize();
    // Centred across the full picture width, with the baseline 9*s above the bottom edge.
    painter.drawText(QPointF((area.width() - width) / 2, area.height() - 9 * s), text);
}

}  // namespace

QImage PaintFace(std::string_view model, FaceSize size, double pixelRatio) {
    // Ratios below 1, zero included, are raised to 1, so the picture always has at least its
    // device-independent size in pixels.
    const double ratio = std::max(1.0, pixelRatio);
    // The pixel size is the layout size times the ratio, rounded: a width of 300 at ratio 1.5
    // gives 450 pixels.
    QImage image(static_cast<int>(std::lround(PictureWidth(size) * ratio)),
                 static_cast<int>(std::lround(PictureHeight(size) * ratio)),
                 QImage::Format_ARGB32_Premultiplied);
    // The painter works in device-independent pixels; fonts are sized for 96 of them an inch.
    image.setDevicePixelRatio(ratio);
    // 3780 dots per metre is 96 per inch, which PixelFont reads back through logicalDpiY, so text
    // size does not depend on the screen the generator runs on.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    // This colour shows only outside the body's rounded corners and its 1.5 inset.
    image.fill(QColor(0xd4, 0xd7, 0xda));
    const bool international = model == "6145";
    const Palette p = PaletteOf(international);
    // For the Small size s is 1; a size twice as wide as Small gives s = 2 for every scaled
    // length.
    const double s = PictureWidth(size) / static_cast<double>(PictureWidth(FaceSize::Small));

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintBody(painter, image, p, s);
    // Computed once, because the badge takes its band and edges from the glass and the window pass
    // draws around it.
    const QRectF glass = ToQt(DisplayWindowRect(size));
    PaintBadge(painter, image, model, international, p, glass, s);
    PaintDisplayWindow(painter, p, glass, s);
    PaintResetPinhole(painter, size);
    for (int code : FaceKeyCodes()) PaintKey(painter, image, FaceKey(size, code), p, s);
    PaintFooter(painter, image, international, p, s);
    // Ends painting before the image is returned.
    painter.end();
    return image;
}

}  // namespace torvane::shell
