#include "app/Artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace torvane::app {

namespace {

constexpr int kTreePictureSize = 18;

const QColor kBody(0x3A, 0x4A, 0x5C);
const QColor kBodyLight(0x5C, 0x72, 0x8A);
const QColor kScreen(0xB8, 0xE0, 0x8C);
const QColor kFolder(0xE8, 0xB8, 0x3A);
const QColor kFolderDark(0xB0, 0x82, 0x1C);
const QColor kPage(0xF4, 0xF4, 0xF0);
const QColor kInk(0x55, 0x66, 0x77);

QPixmap Blank(QSize size) {
    QPixmap pm(size);
    pm.fill(Qt::transparent);
    return pm;
}

void DrawRadio(QPainter& p, const QRectF& r) {
    // A hand-held radio: antenna, body, display and a few keys.
    const double w = r.width();
    const double h = r.height();
    const QRectF body(r.left() + w * 0.22, r.top() + h * 0.22, w * 0.56, h * 0.76);
    p.setPen(Qt::NoPen);
    p.setBrush(kBody);
    p.drawRoundedRect(QRectF(r.left() + w * 0.60, r.top(), w * 0.10, h * 0.26), w * 0.04, w * 0.04);
    QLinearGradient shade(body.topLeft(), body.topRight());
    shade.setColorAt(0, kBodyLight);
    shade.setColorAt(1, kBody);
    p.setBrush(shade);
    p.drawRoundedRect(body, w * 0.08, w * 0.08);
    p.setBrush(kScreen);
    p.drawRect(QRectF(body.left() + body.width() * 0.16, body.top() + body.height() * 0.12,
                      body.width() * 0.68, body.height() * 0.24));
    p.setBrush(QColor(0xDD, 0xE4, 0xEA));
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            const double kx = body.left() + body.width() * (0.18 + col * 0.24);
            const double ky = body.top() + body.height() * (0.50 + row * 0.20);
            p.drawRect(QRectF(kx, ky, body.width() * 0.16, body.height() * 0.11));
        }
    }
}

void DrawFolder(QPainter& p, bool open) {
    p.setPen(QPen(kFolderDark, 1));
    p.setBrush(kFolderDark);
    QPainterPath tab;
    tab.addRoundedRect(QRectF(1.5, 3.5, 7, 4), 1, 1);
    p.drawPath(tab);
    if (open) {
        p.setBrush(kPage);
        p.drawRect(QRectF(3.5, 5.5, 11, 7));
        p.setBrush(kFolder);
        QPainterPath front;
        front.moveTo(1.5, 15.5);
        front.lineTo(4.5, 8.5);
        front.lineTo(16.5, 8.5);
        front.lineTo(13.5, 15.5);
        front.closeSubpath();
        p.drawPath(front);
    } else {
        p.setBrush(kFolder);
        p.drawRoundedRect(QRectF(1.5, 5.5, 15, 10), 1, 1);
    }
}

}  // namespace

QPixmap TreePicture(int n) {
    QPixmap pm = Blank(QSize(kTreePictureSize, kTreePictureSize));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (n) {
        case 1:
            DrawFolder(p, true);
            break;
        case 2:
            DrawFolder(p, false);
            break;
        case 3:
            p.setPen(QPen(kInk, 1));
            p.setBrush(kPage);
            p.drawRect(QRectF(3.5, 1.5, 11, 15));
            for (int y = 5; y <= 13; y += 3) {
                p.drawLine(QPointF(5.5, y + 0.5), QPointF(12.5, y + 0.5));
            }
            break;
        case 4:
        default:
            DrawRadio(p, QRectF(0, 0, kTreePictureSize, kTreePictureSize));
            break;
    }
    return pm;
}

QPixmap RadioPicture(QSize size) {
    QPixmap pm = Blank(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The radio on the left, three waves going out from its antenna.
    const double side = std::min(size.width() * 0.55, static_cast<double>(size.height()));
    const QRectF radio(size.width() * 0.05, (size.height() - side) / 2.0, side, side);
    DrawRadio(p, radio);
    p.setBrush(Qt::NoBrush);
    const QPointF tip(radio.left() + side * 0.65, radio.top() + side * 0.05);
    for (int i = 1; i <= 3; ++i) {
        const double rad = side * 0.16 * i;
        QColor c(0x2E, 0x7D, 0xC4);
        c.setAlphaF(1.0 - 0.25 * (i - 1));
        p.setPen(QPen(c, std::max(1.0, side * 0.04), Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(tip.x() - rad, tip.y() - rad, 2 * rad, 2 * rad), -45 * 16, 90 * 16);
    }
    return pm;
}

QIcon ProgramIcon() {
    // Drawn once for the run. On X a window hands its icon to the window manager in every
    // size, and Qt's pixmap cache keeps each size under the pixmaps' own keys: an icon drawn
    // anew for each about box would leave some 33 KB there at every opening.
    static const QIcon icon = [] {
        QIcon drawn;
        for (const int s : {16, 24, 32, 48, 64}) {
            QPixmap pm = Blank(QSize(s, s));
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            DrawRadio(p, QRectF(0, 0, s, s));
            p.end();
            drawn.addPixmap(pm);
        }
        return drawn;
    }();
    return icon;
}

}  // namespace torvane::app
