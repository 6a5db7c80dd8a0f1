#include "app/Artwork.h"

#include <QApplication>
#include <QIconEngine>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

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

// The tool bar's pictures, each on a grid of 16 units that the painter scales to the size.
const QColor kArrow(0x2E, 0x9A, 0x3C);
const QColor kArrowDark(0x1E, 0x6E, 0x2A);
const QColor kSign(0x2E, 0x6D, 0xC4);
const QColor kSignDark(0x1F, 0x4E, 0x94);
const QColor kDisk(0x2F, 0x4F, 0x8F);

void DrawNewPage(QPainter& p) {
    QPainterPath page;
    page.moveTo(3.5, 1.5);
    page.lineTo(9.5, 1.5);
    page.lineTo(12.5, 4.5);
    page.lineTo(12.5, 14.5);
    page.lineTo(3.5, 14.5);
    page.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPage);
    p.drawPath(page);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF{QPointF(9.5, 1.5), QPointF(9.5, 4.5), QPointF(12.5, 4.5)});
}

void DrawDisk(QPainter& p) {
    p.setPen(QPen(kDisk.darker(130), 1));
    p.setBrush(kDisk);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
    p.setPen(Qt::NoPen);
    p.setBrush(kPage);
    p.drawRect(QRectF(4, 2, 8, 5));  // the label
    p.setBrush(QColor(0xC8, 0xCE, 0xD6));
    p.drawRect(QRectF(5, 10, 6, 4));  // the shutter
    p.setBrush(kDisk);
    p.drawRect(QRectF(9, 10.8, 1.4, 2.4));
}

void DrawChannelList(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPage);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    p.setBrush(QColor(0x7A, 0x9C, 0xC8));
    p.drawRect(QRectF(1.5, 2.5, 13, 3));  // the header row
    for (const double y : {8.5, 11.0}) {
        p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
    }
    p.drawLine(QPointF(5.5, 2.5), QPointF(5.5, 13.5));
}

// A round sign: an arrow down (read) or up (write) in green, or a letter in blue.
void DrawDisc(QPainter& p, const QColor& fill, const QColor& rim) {
    p.setPen(QPen(rim, 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
}

void DrawArrow(QPainter& p, bool down) {
    DrawDisc(p, kArrow, kArrowDark);
    QPolygonF arrow{QPointF(6.5, 4),  QPointF(9.5, 4), QPointF(9.5, 8), QPointF(12, 8),
                    QPointF(8, 12.5), QPointF(4, 8),   QPointF(6.5, 8)};
    if (!down) {
        for (QPointF& pt : arrow) {
            pt.setY(16 - pt.y());
        }
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(arrow);
}

void DrawHelpSign(QPainter& p) {
    DrawDisc(p, kSign, kSignDark);
    QPen pen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath mark;
    mark.moveTo(5.7, 6.3);
    mark.cubicTo(5.7, 3.4, 10.3, 3.4, 10.3, 6.3);
    mark.cubicTo(10.3, 8.0, 8.0, 8.2, 8.0, 9.8);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 12), 1.1, 1.1);
}

void DrawInformationSign(QPainter& p) {
    DrawDisc(p, kSign, kSignDark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.9), 1.2, 1.2);
    p.drawRoundedRect(QRectF(7, 7, 2, 5.8), 0.6, 0.6);
}

void DrawTool(QPainter& p, int index) {
    switch (index) {
        case 0:
            DrawNewPage(p);
            break;
        case 1:
            p.scale(16.0 / kTreePictureSize, 16.0 / kTreePictureSize);
            DrawFolder(p, true);
            break;
        case 2:
            DrawDisk(p);
            break;
        case 3:
            DrawChannelList(p);
            break;
        case 4:
        case 5:
            DrawArrow(p, index == 4);
            break;
        case 6:
            DrawHelpSign(p);
            break;
        default:
            DrawInformationSign(p);
            break;
    }
}

// The names the bar layouts give, in the order DrawTool draws them.
constexpr const char* kToolPictures[] = {"New",  "Open",  "Save", "Channels",
                                         "Read", "Write", "Help", "About"};

// A tool's picture, drawn at the size it is shown in (the tool bar's, a high-density screen's)
// when it is first shown there, and kept for the run.
class ToolPictureEngine final : public QIconEngine {
public:
    explicit ToolPictureEngine(int index) : index_(index) {}

    QIconEngine* clone() const override { return new ToolPictureEngine(*this); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32)};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        for (const Drawn& d : drawn_) {
            if (d.size == size && d.mode == mode) {
                return d.picture;
            }
        }
        QPixmap picture = Blank(size);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size.width() / 16.0, size.height() / 16.0);
        DrawTool(p, index_);
        p.end();
        if (mode != QIcon::Normal) {
            const QStyleOption option;
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        drawn_.push_back({size, mode, picture});
        return picture;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1;
        QPixmap picture = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        picture.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, picture);
    }

private:
    struct Drawn {
        QSize size;
        QIcon::Mode mode;
        QPixmap picture;
    };
    int index_;
    std::vector<Drawn> drawn_;
};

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

QIcon ToolPicture(const QString& name) {
    constexpr int kCount = static_cast<int>(std::size(kToolPictures));
    int index = 0;
    while (index < kCount && name != QLatin1String(kToolPictures[index])) {
        ++index;
    }
    if (index == kCount) {
        return {};
    }
    // One engine for the run, as the program icon is one: every reload of the bar shows the
    // sizes it drew before. Kept as the icon is (see ProgramIcon).
    static const auto& icons = *new const std::array<QIcon, kCount>([] {
        std::array<QIcon, kCount> all;
        for (int i = 0; i < kCount; ++i) {
            all[static_cast<std::size_t>(i)] = QIcon(new ToolPictureEngine(i));
        }
        return all;
    }());
    return icons[static_cast<std::size_t>(index)];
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
    // anew for each about box would leave some 33 KB there at every opening. Never freed: a
    // static's destructor runs after the application is gone, too late for a pixmap.
    static const QIcon& icon = *new const QIcon([] {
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
    }());
    return icon;
}

}  // namespace torvane::app
