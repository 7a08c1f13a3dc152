#include "resources/TestCard.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace app_resources {

namespace {

constexpr int kWidth = 772;
constexpr int kHeight = 579;
constexpr int kCell = 48;
// The grid is centred on the card.
constexpr int kGridLeft = (kWidth % kCell) / 2;
constexpr int kGridTop = (kHeight % kCell) / 2;

void drawGrid(QPainter& p)
{
    p.fillRect(0, 0, kWidth, kHeight, QColor(128, 128, 128));
    // Coloured bars in the outer grid columns, on both sides.
    const std::array<QColor, 6> bars = {QColor(255, 255, 0), QColor(0, 255, 255), QColor(0, 255, 0),
                                        QColor(255, 0, 255), QColor(255, 0, 0),   QColor(0, 0, 255)};
    const int barTop = kGridTop + kCell * 2;
    const int barHeight = (kHeight - 2 * barTop) / int(bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int y = barTop + int(i) * barHeight;
        p.fillRect(kGridLeft, y, kCell, barHeight, bars[i]);
        p.fillRect(kWidth - kGridLeft - kCell, y, kCell, barHeight, bars[bars.size() - 1 - i]);
    }
    p.setPen(QPen(Qt::white, 2));
    for (int x = kGridLeft; x <= kWidth; x += kCell)
        p.drawLine(x, 0, x, kHeight);
    for (int y = kGridTop; y <= kHeight; y += kCell)
        p.drawLine(0, y, kWidth, y);
}

// The bands of the circle, each spanning the circle's width, clipped to it.
void drawCircle(QPainter& p)
{
    const int cx = kWidth / 2;
    const int cy = kHeight / 2;
    const int radius = 264;
    const QRect box(cx - radius, cy - radius, 2 * radius, 2 * radius);
    QPainterPath circle;
    circle.addEllipse(box);
    p.save();
    p.setClipPath(circle);
    p.fillRect(box, Qt::white);

    // Band heights, top to bottom, as fractions of the diameter.
    int y = box.top();
    const auto band = [&](int height) {
        const QRect r(box.left(), y, box.width(), height);
        y += height;
        return r;
    };

    // A black block on white.
    const QRect top = band(66);
    p.fillRect(QRect(cx - 60, top.top() + 18, 120, top.height() - 18), Qt::black);

    // Castellations.
    const QRect castle = band(30);
    for (int x = box.left(), i = 0; x < box.right(); x += 24, ++i)
        p.fillRect(QRect(x, castle.top(), 24, castle.height()), (i % 2) ? Qt::white : Qt::black);

    // Black and grey checker.
    const QRect checker = band(30);
    for (int x = box.left(), i = 0; x < box.right(); x += 24, ++i)
        p.fillRect(QRect(x, checker.top(), 24, checker.height()),
                   (i % 2) ? QColor(Qt::black) : QColor(160, 160, 160));

    // Six colour bars.
    const QRect colours = band(96);
    const std::array<QColor, 6> bars = {QColor(255, 255, 0), QColor(0, 255, 255), QColor(0, 255, 0),
                                        QColor(255, 0, 255), QColor(255, 0, 0),   QColor(0, 0, 255)};
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int x0 = box.left() + int(i) * box.width() / 6;
        const int x1 = box.left() + int(i + 1) * box.width() / 6;
        p.fillRect(QRect(x0, colours.top(), x1 - x0, colours.height()), bars[i]);
    }

    // Black band with a white cross-hair ruling and a central black cross on white.
    const QRect cross = band(60);
    p.fillRect(cross, Qt::black);
    p.setPen(QPen(Qt::white, 1));
    p.drawLine(box.left(), cross.center().y(), box.right(), cross.center().y());
    for (int x = cx % 24; x < kWidth; x += 24)
        p.drawLine(x, cross.center().y() - 6, x, cross.center().y() + 6);
    p.drawLine(cx, cross.top(), cx, cross.bottom());
    p.fillRect(QRect(cx - 22, cross.center().y() - 22, 45, 45), Qt::white);
    p.fillRect(QRect(cx - 20, cross.center().y() - 2, 41, 5), Qt::black);
    p.fillRect(QRect(cx - 2, cross.center().y() - 20, 5, 41), Qt::black);

    // Gratings growing finer from left to right.
    const QRect grating = band(66);
    p.fillRect(grating, Qt::white);
    const std::array<int, 5> periods = {16, 10, 6, 4, 2};
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const int x0 = box.left() + int(i) * box.width() / 5;
        const int x1 = box.left() + int(i + 1) * box.width() / 5;
        for (int x = x0; x < x1; x += periods[i])
            p.fillRect(QRect(x, grating.top(), periods[i] / 2, grating.height()), Qt::black);
    }

    // Five grey steps, dark to light.
    const QRect steps = band(48);
    for (int i = 0; i < 5; ++i) {
        const int x0 = box.left() + i * box.width() / 5;
        const int x1 = box.left() + (i + 1) * box.width() / 5;
        const int level = 40 + i * 50;
        p.fillRect(QRect(x0, steps.top(), x1 - x0, steps.height()), QColor(level, level, level));
    }

    // The caption band with the program's name.
    const QRect caption = band(54);
    p.fillRect(caption, Qt::black);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(38);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(caption, Qt::AlignCenter, QStringLiteral("VESPAL"));

    // The yellow band with its red centre block, down to the circle's bottom.
    const QRect bottom(box.left(), y, box.width(), box.bottom() + 1 - y);
    p.fillRect(bottom, QColor(255, 255, 0));
    p.fillRect(QRect(cx - 40, bottom.top(), 80, bottom.height()), QColor(255, 0, 0));
    p.restore();

    p.setPen(QPen(Qt::white, 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(box);
}

} // namespace

QImage testCardPicture()
{
    QImage card(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&card);
    drawGrid(p);
    drawCircle(p);
    p.end();
    return card;
}

QImage magnifierPicture()
{
    QImage pointer(32, 32, QImage::Format_ARGB32);
    pointer.fill(Qt::transparent);
    QPainter p(&pointer);
    // Handle, then the lens with its rim.
    p.setPen(QPen(QColor(128, 64, 0), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(19, 19, 29, 29);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(QColor(192, 255, 255));
    p.drawEllipse(QPoint(kMagnifierHotSpot, kMagnifierHotSpot), 9, 9);
    p.setPen(QPen(Qt::white, 1));
    p.drawArc(QRect(6, 6, 12, 12), 90 * 16, 90 * 16);
    p.end();
    return pointer;
}

} // namespace app_resources
