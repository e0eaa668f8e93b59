#include "shell/torvane_logo.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace torvane::shell {

namespace {
constexpr int kTeeth = 10;
}  // namespace

TorvaneLogo::TorvaneLogo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("imgLogo"));
    setAccessibleName(QStringLiteral("Torvane logo"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TorvaneLogo::sizeHint() const {
    // Four text lines high, so that it grows with the font.
    const int side = 4 * fontMetrics().height();
    return {side, side};
}

void TorvaneLogo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    p.scale(side / 100.0, side / 100.0);

    // The gear: a ring with square teeth, steel blue.
    QPainterPath gear;
    gear.addEllipse(QPointF(0, 0), 38, 38);
    for (int i = 0; i < kTeeth; ++i) {
        QPainterPath tooth;
        tooth.addRect(QRectF(-6, -49, 12, 14));
        gear = gear.united(QTransform().rotate(360.0 * i / kTeeth).map(tooth));
    }
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 27, 27);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(52, 84, 122));
    p.drawPath(gear.subtracted(hole));

    // The "T" in the middle, dark orange.
    p.setBrush(QColor(204, 102, 0));
    p.drawRect(QRectF(-18, -18, 36, 9));
    p.drawRect(QRectF(-5, -18, 10, 36));
}

}  // namespace torvane::shell
