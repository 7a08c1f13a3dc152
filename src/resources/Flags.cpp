/*
 * Draws a fixed set of national flags from flat shapes with QPainter, as full pictures and as
 * thumbnails, and registers them as resources. A table indexed by flag number gives each flag's
 * name and the heights of its 250-wide picture and its 40-wide thumbnail. render sizes a white
 * image from that table and scales the painter, so drawFlag always works in the full picture's
 * coordinates whatever size is produced. drawFlag picks a case by index and builds the flag from
 * small helpers for stripes, rectangles, polygons, discs, rings, stars, crescents and a union
 * canton. An index out of range gives an empty name, an invalid size and a null image.
 */
#include "resources/Flags.h"

#include "platform/resources/Resources.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace flags {
namespace {

// The entry's position in kFlags is the flag index used by every public function, and drawFlag's
// case numbers follow the same order. thumbHeight is height scaled by 40/250 and rounded: 167 ×
// 0.16 = 26.72 gives 27, and 149 × 0.16 = 23.84 gives 24.
struct FlagEntry {
    const char* name;
    int height;      // of the 250-pixel-wide flag
    int thumbHeight; // of the 40-pixel-wide thumbnail
};

constexpr std::array<FlagEntry, kFlagCount> kFlags{{
    {"Afghanistan", 167, 27},    {"Algérie", 154, 25},  {"Australie", 166, 27}, {"Azerbaïdjan", 167, 27},
    {"Belgique", 167, 27},       {"Brésil", 175, 28},   {"Brunei", 167, 27},    {"Salvador", 167, 27},
    {"France", 166, 27},         {"Guinée", 167, 27},   {"Iran", 149, 24},      {"Islande", 152, 24},
    {"Israël", 182, 29},         {"Italie", 167, 27},   {"Jordanie", 125, 20},  {"Lesotho", 167, 27},
    {"Madagascar", 167, 27},     {"Malaisie", 132, 21}, {"Mongolie", 167, 27},  {"Nouvelle-Zélande", 125, 20},
    {"Pérou", 172, 28},          {"Portugal", 166, 27}, {"Rwanda", 167, 27},    {"Slovénie", 167, 27},
    {"Afrique du Sud", 167, 27}, {"Espagne", 154, 25},  {"Sri Lanka", 167, 27}, {"Tchad", 167, 27},
    {"Etats-Unis", 132, 21},     {"Vietnam", 170, 27},
}};

// The flat colours every flag is made of.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 160, 0);
const QColor kBlue(0, 0, 200);
// A lighter blue than kBlue, used by the flags of Azerbaijan, Iceland and Rwanda.
const QColor kSky(0, 128, 255);
const QColor kYellow(255, 255, 0);
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kOrange(255, 128, 0);
const QColor kMaroon(160, 0, 32);

// Every public function checks the index with this first, so a bad index yields empty values
// instead of reading past the table.
bool inRange(int index)
{
    return index >= 0 && index < kFlagCount;
}

// Drawing helpers, in the coordinates of a 250-pixel-wide flag of height h.
void rect(QPainter& p, double x, double y, double w, double h, const QColor& c)
{
    // fillRect ignores the painter's pen and brush, so rectangles come out the same whatever an
    // earlier helper left set.
    p.fillRect(QRectF(x, y, w, h), c);
}

void hStripes(QPainter& p, double w, double h, std::initializer_list<QColor> colours)
{
    // Equal bands, each filled one design unit taller than its share so it overlaps the next band,
    // which then paints over the overlap. With three colours and h = 167, each band is 55.67 tall
    // and band 0 reaches 56.67.
    const double band = h / static_cast<double>(colours.size());
    int i = 0;
    for (const QColor& c : colours)
        rect(p, 0, band * i++, w, band + 1, c);
}

void vStripes(QPainter& p, double w, double h, std::initializer_list<QColor> colours)
{
    // The same overlap across the width: with three colours each band is 83.33 wide.
    const double band = w / static_cast<double>(colours.size());
    int i = 0;
    for (const QColor& c : colours)
        rect(p, band * i++, 0, band + 1, h, c);
}

// Leaves the brush set to c and the pen off, so a later stroke must set its own pen.
void polygon(QPainter& p, const QPolygonF& points, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(points);
}

void disc(QPainter& p, double cx, double cy, double r, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(cx, cy), r, r);
}

// Strokes only the circle's outline, a pen `width` wide centred on radius r, then turns the pen
// off again. The brush is left empty, so helpers that fill set their own brush.
void ring(QPainter& p, double cx, double cy, double r, double width, const QColor& c)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, width));
    p.drawEllipse(QPointF(cx, cy), r, r);
    p.setPen(Qt::NoPen);
}

// A five-pointed star of outer radius r, one point at angle `up` degrees
// (-90 points up).
void star(QPainter& p, double cx, double cy, double r, const QColor& c, double up = -90.0, int points = 5)
{
    QPolygonF poly;
    // 0.382 r is the inner radius of a regular five-pointed star. Any other point count uses half
    // the outer radius instead.
    const double inner = points == 5 ? r * 0.382 : r * 0.5;
    for (int i = 0; i < 2 * points; ++i) {
        // Vertices alternate between the outer and inner radius, 180/points degrees apart. With
        // points = 5 and up = -90, vertex 0 is straight up and vertex 1, an inner one, is at -54
        // degrees. Screen y grows downward, so increasing angles go clockwise.
        const double a = (up + i * 180.0 / points) * std::numbers::pi / 180.0;
        const double rr = i % 2 == 0 ? r : inner;
        poly << QPointF(cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    polygon(p, poly, c);
}

// A crescent: a disc of radius r less a disc of 0.8 r moved by (dx, dy).
void crescent(QPainter& p, double cx, double cy, double r, double dx, double dy, const QColor& c)
{
    // The cut disc is offset by (dx, dy), so the crescent opens toward that offset: a positive dx
    // leaves the opening on the right.
    QPainterPath outer, cut;
    outer.addEllipse(QPointF(cx, cy), r, r);
    cut.addEllipse(QPointF(cx + dx, cy + dy), r * 0.8, r * 0.8);
    p.fillPath(outer.subtracted(cut), c);
}

// The British union flag reduced to its crosses, in the rectangle r.
void unionCanton(QPainter& p, const QRectF& r)
{
    rect(p, r.x(), r.y(), r.width(), r.height(), kBlue);
    // The clip keeps the thick diagonals, drawn corner to corner, inside r. restore then brings
    // back the earlier clip and pen.
    p.save();
    p.setClipRect(r);
    // Widths are set from the canton's height. For Australia, h = 166 gives a canton 83 tall, so t
    // = 16.6, the white cross is 26.56 wide and the red cross 16.6 wide.
    const double t = r.height() / 5.0;
    p.setPen(QPen(kWhite, t));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setPen(QPen(kRed, t / 3.0));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.bottomLeft(), r.topRight());
    p.setPen(Qt::NoPen);
    rect(p, r.center().x() - t * 0.8, r.y(), t * 1.6, r.height(), kWhite);
    rect(p, r.x(), r.center().y() - t * 0.8, r.width(), t * 1.6, kWhite);
    rect(p, r.center().x() - t * 0.5, r.y(), t, r.height(), kRed);
    rect(p, r.x(), r.center().y() - t * 0.5, r.width(), t, kRed);
    p.restore();
}

// w and h are the design width, 250, and the flag's table height. Every position is a fraction of
// one of them, so render's scale maps it to any output size. An index with no case draws nothing,
// leaving the white fill.
void drawFlag(QPainter& p, int index, double w, double h)
{
    const double cx = w / 2, cy = h / 2;
    switch (index) {
    case 0: // Afghanistan: black, red, green, the emblem as a white wreath
        vStripes(p, w, h, {kBlack, kRed, kGreen});
        ring(p, cx, cy, h * 0.22, h * 0.04, kWhite);
        rect(p, cx - h * 0.08, cy - h * 0.09, h * 0.16, h * 0.14, kWhite);
        break;
    case 1: // Algeria: green and white, red crescent and star
        rect(p, 0, 0, w / 2, h, kGreen);
        rect(p, w / 2, 0, w / 2, h, kWhite);
        crescent(p, cx, cy, h * 0.25, h * 0.07, 0, kRed);
        // An angle of 180 degrees turns one point of the star to the left.
        star(p, cx + h * 0.1, cy, h * 0.1, kRed, 180.0);
        break;
    case 2: // Australia: blue, union canton, the Commonwealth star, the Southern Cross
        rect(p, 0, 0, w, h, kBlue);
        unionCanton(p, QRectF(0, 0, w / 2, h / 2));
        star(p, w / 4, h * 0.75, h * 0.13, kWhite, -90.0, 7);
        star(p, w * 0.75, h * 0.2, h * 0.05, kWhite, -90.0, 7);
        star(p, w * 0.63, h * 0.45, h * 0.05, kWhite, -90.0, 7);
        star(p, w * 0.87, h * 0.4, h * 0.05, kWhite, -90.0, 7);
        star(p, w * 0.75, h * 0.82, h * 0.05, kWhite, -90.0, 7);
        star(p, w * 0.81, h * 0.55, h * 0.03, kWhite);
        break;
    case 3: // Azerbaijan: blue, red, green, white crescent and star
        hStripes(p, w, h, {kSky, kRed, kGreen});
        crescent(p, cx - h * 0.03, cy, h * 0.13, h * 0.035, 0, kWhite);
        // An angle of 0 turns one of the eight points to the right.
        star(p, cx + h * 0.09, cy, h * 0.06, kWhite, 0.0, 8);
        break;
    case 4: // Belgium
        vStripes(p, w, h, {kBlack, kYellow, kRed});
        break;
    case 5: { // Brazil: green, yellow rhombus, blue disc with a white band
        rect(p, 0, 0, w, h, kGreen);
        // A rhombus whose corners sit 8.5% in from each edge.
        polygon(p, QPolygonF{{w * 0.085, cy}, {cx, h * 0.085}, {w * 0.915, cy}, {cx, h * 0.915}}, kYellow);
        disc(p, cx, cy, h * 0.25, kBlue);
        // Clipping to the blue disc leaves only the arc of the large circle inside it as the band.
        // That circle's top is at cy + 0.55h − 0.62h = cy − 0.07h, just above the centre.
        p.save();
        QPainterPath clip;
        clip.addEllipse(QPointF(cx, cy), h * 0.25, h * 0.25);
        p.setClipPath(clip);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kWhite, h * 0.04));
        p.drawEllipse(QPointF(cx - h * 0.1, cy + h * 0.55), h * 0.62, h * 0.62);
        p.restore();
        break;
    }
    case 6: // Brunei: yellow, white and black diagonal bands, the red crest
        rect(p, 0, 0, w, h, kYellow);
        // Each band is a quadrilateral running from two heights on the left edge to two lower
        // heights on the right. The black band starts where the white one ends.
        polygon(p, QPolygonF{{0, h * 0.2}, {0, h * 0.45}, {w, h * 0.83}, {w, h * 0.58}}, kWhite);
        polygon(p, QPolygonF{{0, h * 0.45}, {0, h * 0.62}, {w, h * 1.0}, {w, h * 0.83}}, kBlack);
        crescent(p, cx, cy + h * 0.02, h * 0.17, 0, -h * 0.07, kRed);
        rect(p, cx - h * 0.025, cy - h * 0.28, h * 0.05, h * 0.4, kRed);
        polygon(p,
                QPolygonF{{cx - h * 0.12, cy - h * 0.18}, {cx, cy - h * 0.3}, {cx + h * 0.12, cy - h * 0.18}},
                kRed);
        break;
    case 7: // El Salvador: blue, white, blue, the emblem as a yellow triangle in a green wreath
        hStripes(p, w, h, {kBlue, kWhite, kBlue});
        ring(p, cx, cy, h * 0.13, h * 0.03, kGreen);
        polygon(
            p, QPolygonF{{cx - h * 0.08, cy + h * 0.05}, {cx + h * 0.08, cy + h * 0.05}, {cx, cy - h * 0.09}},
            kYellow);
        break;
    case 8: // France
        vStripes(p, w, h, {kBlue, kWhite, kRed});
        break;
    case 9: // Guinea
        vStripes(p, w, h, {kRed, kYellow, kGreen});
        break;
    case 10: // Iran: green, white, red, the red emblem
        hStripes(p, w, h, {kGreen, kWhite, kRed});
        crescent(p, cx - h * 0.02, cy, h * 0.12, h * 0.04, 0, kRed);
        crescent(p, cx + h * 0.02, cy, h * 0.12, -h * 0.04, 0, kRed);
        rect(p, cx - h * 0.015, cy - h * 0.12, h * 0.03, h * 0.24, kRed);
        break;
    case 11: // Iceland: blue, red cross bordered in white
        rect(p, 0, 0, w, h, kSky);
        // The cross widths come from h, but the cross's position comes from w. With h = 152, the
        // white cross is 42.56 wide at x = 70, and the red one, 21.28 wide, starts 10.64 further
        // in.
        rect(p, w * 0.28, 0, h * 0.28, h, kWhite);
        rect(p, 0, cy - h * 0.14, w, h * 0.28, kWhite);
        rect(p, w * 0.28 + h * 0.07, 0, h * 0.14, h, kRed);
        rect(p, 0, cy - h * 0.07, w, h * 0.14, kRed);
        break;
    case 12: { // Israel: white, two blue stripes, the blue star of David
        rect(p, 0, 0, w, h, kWhite);
        rect(p, 0, h * 0.1, w, h * 0.15, kBlue);
        rect(p, 0, h * 0.75, w, h * 0.15, kBlue);
        const double r = h * 0.19;
        // Three vertices 120 degrees apart at radius r: −90 gives a triangle pointing up and 90
        // one pointing down. Their two stroked outlines together form the star.
        auto triangle = [&](double up) {
            QPolygonF t;
            for (int i = 0; i < 3; ++i) {
                const double a = (up + i * 120.0) * std::numbers::pi / 180.0;
                t << QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
            }
            return t;
        };
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(kBlue, h * 0.035));
        p.drawPolygon(triangle(-90.0));
        p.drawPolygon(triangle(90.0));
        p.setPen(Qt::NoPen);
        break;
    }
    case 13: // Italy
        vStripes(p, w, h, {kGreen, kWhite, kRed});
        break;
    case 14: // Jordan: black, white, green, red triangle with a white star
        hStripes(p, w, h, {kBlack, kWhite, kGreen});
        polygon(p, QPolygonF{{0, 0}, {w / 2, cy}, {0, h}}, kRed);
        star(p, w * 0.17, cy, h * 0.09, kWhite, -90.0, 7);
        break;
    case 15: { // Lesotho: blue, white, green, the black hat
        rect(p, 0, 0, w, h * 0.3, kBlue);
        rect(p, 0, h * 0.3, w, h * 0.4, kWhite);
        rect(p, 0, h * 0.7, w, h * 0.3, kGreen);
        polygon(p,
                QPolygonF{{cx - h * 0.2, cy + h * 0.12}, {cx + h * 0.2, cy + h * 0.12}, {cx, cy - h * 0.17}},
                kBlack);
        rect(p, cx - h * 0.02, cy - h * 0.22, h * 0.04, h * 0.06, kBlack);
        break;
    }
    case 16: // Madagascar: white hoist, red over green
        rect(p, 0, 0, w / 3, h, kWhite);
        rect(p, w / 3, 0, w, h / 2, kRed);
        rect(p, w / 3, h / 2, w, h / 2, kGreen);
        break;
    case 17: { // Malaysia: fourteen red and white stripes, blue canton, yellow crescent and star
        for (int i = 0; i < 14; ++i)
            rect(p, 0, h * i / 14.0, w, h / 14.0 + 1, i % 2 == 0 ? kRed : kWhite);
        // The canton covers the top 8 of the 14 stripes. ch, four stripes down, is its centre row,
        // where the crescent and star sit.
        rect(p, 0, 0, w / 2, h * 8.0 / 14.0, kBlue);
        const double ch = h * 4.0 / 14.0;
        crescent(p, w * 0.17, ch, h * 0.2, h * 0.05, 0, kYellow);
        star(p, w * 0.32, ch, h * 0.13, kYellow, -90.0, 14);
        break;
    }
    case 18: { // Mongolia: red, blue, red, the soyombo as yellow shapes
        vStripes(p, w, h, {kRed, kBlue, kRed});
        const double x = w / 6;
        disc(p, x, h * 0.22, h * 0.05, kYellow);
        disc(p, x, h * 0.36, h * 0.06, kYellow);
        rect(p, x - h * 0.1, h * 0.45, h * 0.2, h * 0.04, kYellow);
        rect(p, x - h * 0.1, h * 0.8, h * 0.2, h * 0.04, kYellow);
        rect(p, x - h * 0.15, h * 0.45, h * 0.04, h * 0.39, kYellow);
        rect(p, x + h * 0.11, h * 0.45, h * 0.04, h * 0.39, kYellow);
        // Order matters: the red disc drawn over the yellow one leaves a yellow ring.
        disc(p, x, h * 0.645, h * 0.08, kYellow);
        disc(p, x, h * 0.645, h * 0.04, kRed);
        break;
    }
    case 19: // New Zealand: blue, union canton, four red stars bordered in white
        rect(p, 0, 0, w, h, kBlue);
        unionCanton(p, QRectF(0, 0, w / 2, h / 2));
        for (const QPointF& s : {QPointF(w * 0.75, h * 0.2), QPointF(w * 0.65, h * 0.45),
                                 QPointF(w * 0.87, h * 0.4), QPointF(w * 0.75, h * 0.8)}) {
            // The white star is drawn first and the smaller red star over it, so the white shows
            // as a border.
            star(p, s.x(), s.y(), h * 0.075, kWhite);
            star(p, s.x(), s.y(), h * 0.05, kRed);
        }
        break;
    case 20: // Peru
        vStripes(p, w, h, {kRed, kWhite, kRed});
        break;
    case 21: // Portugal: green and red, the yellow sphere and the shield
        rect(p, 0, 0, w * 0.4, h, kGreen);
        rect(p, w * 0.4, 0, w * 0.6, h, kRed);
        // The red disc over the yellow one leaves a yellow ring. The shield's rectangles are then
        // painted over its middle.
        disc(p, w * 0.4, cy, h * 0.22, kYellow);
        disc(p, w * 0.4, cy, h * 0.17, kRed);
        rect(p, w * 0.4 - h * 0.11, cy - h * 0.13, h * 0.22, h * 0.24, kRed);
        rect(p, w * 0.4 - h * 0.08, cy - h * 0.1, h * 0.16, h * 0.18, kWhite);
        rect(p, w * 0.4 - h * 0.03, cy - h * 0.06, h * 0.06, h * 0.1, kBlue);
        break;
    case 22: // Rwanda: blue, yellow, green, a yellow sun
        rect(p, 0, 0, w, h / 2, kSky);
        rect(p, 0, h / 2, w, h / 4, kYellow);
        rect(p, 0, h * 0.75, w, h / 4, kGreen);
        // A 24-point star gives the rays. The sky disc, then the smaller yellow disc, leave a sky
        // ring between the rays and the sun's centre.
        star(p, w * 0.82, h * 0.22, h * 0.14, kYellow, -90.0, 24);
        disc(p, w * 0.82, h * 0.22, h * 0.065, kSky);
        disc(p, w * 0.82, h * 0.22, h * 0.05, kYellow);
        break;
    case 23: { // Slovenia: white, blue, red, the shield in the hoist
        hStripes(p, w, h, {kWhite, kBlue, kRed});
        const double x = w * 0.27, y = h * 0.18;
        QPainterPath shield;
        shield.moveTo(x - h * 0.12, y);
        shield.lineTo(x + h * 0.12, y);
        shield.lineTo(x + h * 0.12, y + h * 0.25);
        shield.quadTo(x + h * 0.12, y + h * 0.38, x, y + h * 0.4);
        shield.quadTo(x - h * 0.12, y + h * 0.38, x - h * 0.12, y + h * 0.25);
        shield.closeSubpath();
        p.fillPath(shield, kRed);
        // This transform sends a shield point (px, py) to (x + 0.85(px − x), y + 0.85(py − y −
        // 0.02h)). The red tip at y + 0.4h lands at y + 0.323h, so the blue shield sits inside the
        // red one at the bottom.
        p.save();
        p.translate(x, y);
        p.scale(0.85, 0.85);
        p.translate(-x, -y - h * 0.02);
        p.fillPath(shield, kBlue);
        p.restore();
        polygon(p, QPolygonF{{x - h * 0.09, y + h * 0.3}, {x, y + h * 0.17}, {x + h * 0.09, y + h * 0.3}},
                kWhite);
        star(p, x, y + h * 0.08, h * 0.025, kYellow);
        break;
    }
    case 24: { // South Africa: red over blue, green Y bordered white, black triangle bordered yellow
        rect(p, 0, 0, w, h / 2, kRed);
        rect(p, 0, h / 2, w, h / 2, kBlue);
        // The layers are drawn from widest to narrowest: the white band, then the green Y over it,
        // then the yellow triangle and the black triangle inside. Each earlier layer shows only as
        // a border around the next. The white shape reaches 0.3b past the top and bottom edges,
        // and the image clips that part.
        const double b = h * 0.2; // half the width of the white-bordered band
        polygon(p,
                QPolygonF{{0, -b * 0.3},
                          {w * 0.4, cy - b},
                          {w, cy - b},
                          {w, cy + b},
                          {w * 0.4, cy + b},
                          {0, h + b * 0.3},
                          {0, h * 0.75},
                          {w * 0.28, cy},
                          {0, h * 0.25}},
                kWhite);
        const double g = h * 0.12;
        polygon(p,
                QPolygonF{{0, 0},
                          {w * 0.42, cy - g},
                          {w, cy - g},
                          {w, cy + g},
                          {w * 0.42, cy + g},
                          {0, h},
                          {0, h * 0.82},
                          {w * 0.3, cy},
                          {0, h * 0.18}},
                kGreen);
        polygon(p, QPolygonF{{0, h * 0.18}, {w * 0.3, cy}, {0, h * 0.82}}, kYellow);
        polygon(p, QPolygonF{{0, h * 0.27}, {w * 0.22, cy}, {0, h * 0.73}}, kBlack);
        break;
    }
    case 25: // Spain: red, yellow twice as wide, red, the arms reduced to a shield
        rect(p, 0, 0, w, h / 4, kRed);
        rect(p, 0, h / 4, w, h / 2, kYellow);
        rect(p, 0, h * 0.75, w, h / 4, kRed);
        // The shield and its two white pillars are placed from 0.26w across, with their sizes in
        // h.
        rect(p, w * 0.26, h * 0.33, h * 0.2, h * 0.26, kRed);
        rect(p, w * 0.26 + h * 0.1, h * 0.33, h * 0.1, h * 0.13, kWhite);
        rect(p, w * 0.26, h * 0.46, h * 0.1, h * 0.13, kYellow);
        rect(p, w * 0.26 - h * 0.06, h * 0.3, h * 0.04, h * 0.32, kWhite);
        rect(p, w * 0.26 + h * 0.22, h * 0.3, h * 0.04, h * 0.32, kWhite);
        break;
    case 26: { // Sri Lanka: yellow border, green and orange stripes, maroon field with the yellow lion
        rect(p, 0, 0, w, h, kYellow);
        const double m = h * 0.05;
        rect(p, m, m, w * 0.12, h - 2 * m, kGreen);
        rect(p, m + w * 0.12, m, w * 0.12, h - 2 * m, kOrange);
        // The maroon field starts one margin after the green and orange stripes and ends one
        // margin before the right edge. With h = 167, m = 8.35, so the field runs from x = 76.7 to
        // 241.65, which is 250 − m.
        rect(p, m * 2 + w * 0.24, m, w - m * 3 - w * 0.24, h - 2 * m, kMaroon);
        const double lx = w * 0.64, ly = cy;
        rect(p, lx - h * 0.2, ly - h * 0.05, h * 0.4, h * 0.17, kYellow);
        disc(p, lx - h * 0.18, ly - h * 0.1, h * 0.1, kYellow);
        rect(p, lx + h * 0.15, ly - h * 0.25, h * 0.04, h * 0.22, kYellow);
        for (int i = 0; i < 4; ++i)
            rect(p, lx - h * 0.18 + i * h * 0.11, ly + h * 0.1, h * 0.04, h * 0.12, kYellow);
        break;
    }
    case 27: // Chad
        vStripes(p, w, h, {kBlue, kYellow, kRed});
        break;
    case 28: { // United States: thirteen stripes, the canton with fifty stars
        for (int i = 0; i < 13; ++i)
            rect(p, 0, h * i / 13.0, w, h / 13.0 + 1, i % 2 == 0 ? kRed : kWhite);
        const double cw = w * 0.4, chh = h * 7.0 / 13.0;
        rect(p, 0, 0, cw, chh, kBlue);
        // Nine rows alternating six and five stars give 5 × 6 + 4 × 5 = 50. Even rows sit at the
        // odd twelfths of the canton width (1 to 11), odd rows at the even twelfths (2 to 10), and
        // row r is at (r + 1)/10 of the canton height.
        for (int row = 0; row < 9; ++row) {
            const int n = row % 2 == 0 ? 6 : 5;
            for (int col = 0; col < n; ++col) {
                const double x = cw * (2 * col + (row % 2 == 0 ? 1 : 2)) / 12.0;
                const double y = chh * (row + 1) / 10.0;
                star(p, x, y, chh * 0.045, kWhite);
            }
        }
        break;
    }
    case 29: // Vietnam: red with a yellow star
        rect(p, 0, 0, w, h, kRed);
        star(p, cx, cy + h * 0.03, h * 0.3, kYellow);
        break;
    default:
        break;
    }
}

// A bad index returns a null image. The white fill shows wherever a flag paints nothing. With
// antialiasing off, edges stay in the flag's flat colours instead of blends.
QImage render(int index, QSize size)
{
    if (!inRange(index))
        return {};
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    // Every flag is drawn in the coordinates of its 250-pixel-wide picture.
    const QSize design = flagSize(index);
    // The two factors can differ slightly because thumbnail heights are rounded. For France,
    // 40/250 = 0.16 across and 27/166 ≈ 0.163 down.
    p.scale(static_cast<double>(size.width()) / design.width(),
            static_cast<double>(size.height()) / design.height());
    drawFlag(p, index, design.width(), design.height());
    // Ends painting before the image is returned, so the painter no longer holds it.
    p.end();
    return img;
}

} // namespace

QString flagName(int index)
{
    // Names hold accented letters, stored as UTF-8 and converted with fromUtf8.
    return inRange(index) ? QString::fromUtf8(kFlags[static_cast<size_t>(index)].name) : QString();
}

QSize flagSize(int index)
{
    return inRange(index) ? QSize(250, kFlags[static_cast<size_t>(index)].height) : QSize();
}

QSize thumbnailSize(int index)
{
    return inRange(index) ? QSize(40, kFlags[static_cast<size_t>(index)].thumbHeight) : QSize();
}

QImage flagPicture(int index)
{
    return render(index, flagSize(index));
}

QImage flagThumbnail(int index)
{
    return render(index, thumbnailSize(index));
}

void registerFlagResources()
{
    // Each flag takes three resource ids at the same offset i from three bases: its name, its
    // picture and its thumbnail. The lambdas capture i by value, so each keeps its own flag's
    // index after the loop moves on.
    for (int i = 0; i < kFlagCount; ++i) {
        vb::registerResourceString(kFirstName + i, flagName(i));
        vb::registerResourcePicture(kFirstFlagPicture + i, [i] { return flagPicture(i); });
        vb::registerResourcePicture(kFirstThumbnailPicture + i, [i] { return flagThumbnail(i); });
    }
}

} // namespace flags
