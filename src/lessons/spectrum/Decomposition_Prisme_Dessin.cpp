#include "lessons/spectrum/Decomposition_Prisme_Dessin.h"
#include "platform/numeric/ProgramIdentity.h"
#include "platform/surface/VerticalLineStamp.h"

#include "colour/PAINT.h"
#include "colour/RVB.h"
#include "colour/SpectColor.h"
#include "platform/surface/Surface.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Decomposition_Prisme {

namespace {

constexpr vb::Color kWhite = vb::vbWhite;
constexpr int kSolid = vb::vbSolid;
constexpr int kDotted = vb::vbDot;
constexpr double kEdge = 1500.0; // the prism picture's half-width in drawing units

// The glass of the prism.
vb::Color glassColour()
{
    return vb::RGB(75, 75, 75);
}

vb::Color colourOf(double lambdaNm)
{
    return colour::SpectColor::WavelengthToColor(lambdaNm);
}

// Collects the steps of a drawing. A line whose ends are not both finite
// numbers is left out: degenerate angles (a 90° apex, rays parallel to a face)
// give such ends, and they have nothing to show.
class Steps {
public:
    explicit Steps(Scene& scene) : m_steps(scene.steps) {}

    void line(Point a, Point b, vb::Color colour, int width, int style = kSolid)
    {
        if (!isFinite(a) || !isFinite(b))
            return;
        DrawStep s;
        s.kind = DrawStep::Kind::Line;
        s.x1 = a.x;
        s.y1 = a.y;
        s.x2 = b.x;
        s.y2 = b.y;
        s.colour = colour;
        s.width = width;
        s.style = style;
        m_steps.push_back(std::move(s));
    }

    void line(Point a, const std::optional<Point>& b, vb::Color colour, int width, int style = kSolid)
    {
        if (b)
            line(a, *b, colour, width, style);
    }

    // The two barbs of an arrowhead at `tip` on a ray of direction theta.
    void arrowhead(Point tip, double theta, double length, vb::Color colour, int width)
    {
        const Barbs b = PointesFleche(tip.x, tip.y, theta, length, 1);
        line(tip, {b.x1, b.y1}, colour, width);
        line(tip, {b.x2, b.y2}, colour, width);
    }

    void mergedLine(Point a, Point b, double readX, vb::Color colour, int width)
    {
        if (!isFinite(a) || !isFinite(b) || !std::isfinite(readX))
            return;
        line(a, b, colour, width);
        m_steps.back().kind = DrawStep::Kind::MergedLine;
        m_steps.back().readX = readX;
    }

    void box(Point a, Point b, vb::Color colour, int width, bool filled)
    {
        if (!isFinite(a) || !isFinite(b))
            return;
        line(a, b, colour, width);
        m_steps.back().kind = filled ? DrawStep::Kind::BoxFill : DrawStep::Kind::Box;
    }

    void flood(Point at, vb::Color fill, vb::Color border)
    {
        DrawStep s;
        s.kind = DrawStep::Kind::Flood;
        s.x1 = at.x;
        s.y1 = at.y;
        s.colour = fill;
        s.border = border;
        m_steps.push_back(std::move(s));
    }

    void text(const QString& text, Point anchor, double alignX, double rows)
    {
        DrawStep s;
        s.kind = DrawStep::Kind::Text;
        s.x1 = anchor.x;
        s.y1 = anchor.y;
        s.alignX = alignX;
        s.rows = rows;
        s.text = text;
        m_steps.push_back(std::move(s));
    }

private:
    std::vector<DrawStep>& m_steps;
};

// The wavelength the deviation construction and the printed values follow:
// the last one the drawing traces.
double deviationWavelength(const PrismSettings& s)
{
    return s.polychromatic ? 780.0 : double(s.lambdaNm);
}

// PAINT records the surface it fills; one object serves every drawing.
PAINT& paintBrush()
{
    static PAINT brush;
    return brush;
}

QString degrees(double radians)
{
    return vb::Format(radians / kDeg, QStringLiteral("#0.0")) + QStringLiteral("°");
}

} // namespace

std::vector<double> LongueursOnde(const PrismSettings& s)
{
    std::vector<double> out;
    if (!s.polychromatic) {
        out.push_back(s.lambdaNm);
        return out;
    }
    const int step = s.continuous ? 1 : 25;
    for (int nm = 380; nm <= 780; nm += step)
        out.push_back(nm);
    return out;
}

std::vector<QString> ValeursAngles(const PrismSettings& s)
{
    const double A = s.apexDegrees * kDeg;
    const double i = s.incidenceDegrees * kDeg;
    const RayTrace tr = TracePrisme(deviationWavelength(s), A, i, s.indexSlider / 100.0, IndiceCauchyValeurs);
    std::vector<QString> lines;
    lines.push_back(QStringLiteral("Angle d'incidence :  i = ") + degrees(i));
    lines.push_back(QStringLiteral("Angle réfracté :  r = ") + degrees(tr.r));
    if (tr.iPrime) {
        lines.push_back(QStringLiteral("Angle d'émergence :  i' = ") + degrees(*tr.iPrime));
        lines.push_back(QStringLiteral("Déviation : D = ") + degrees(Deviation(tr, A, i)));
    }
    return lines;
}

Scene ScenePrisme(const PrismSettings& s, double rho)
{
    Scene scene;
    if (!(rho > 0.0) || !std::isfinite(rho))
        return scene;
    const double top = kEdge / rho;
    const double bottom = -kEdge / rho;
    scene.left = -kEdge;
    scene.top = top;
    scene.right = kEdge;
    scene.bottom = bottom;
    Steps draw(scene);

    const double A = s.apexDegrees * kDeg;
    const double i = s.incidenceDegrees * kDeg;
    const double n0 = s.indexSlider / 100.0;
    const double t = std::tan(A / 2);
    const double theta = i - A / 2;
    const Point apex{0, 800};
    const Point rightCorner{1300 * t, -500};
    const Point leftCorner{-1300 * t, -500};
    const Point I{-800 * t, 0};

    // The prism and its glass, filled up to the white outline.
    draw.line(apex, rightCorner, kWhite, 3);
    draw.line(rightCorner, leftCorner, kWhite, 3);
    draw.line(leftCorner, apex, kWhite, 3);
    draw.flood({0, 0}, glassColour(), kWhite);

    // The incident ray with its arrowhead halfway.
    const vb::Color light = s.polychromatic ? kWhite : colourOf(s.lambdaNm);
    if (const std::optional<Point> S = DepartIncident(A, i, top)) {
        draw.line(*S, I, light, 2);
        draw.arrowhead({(S->x + I.x) / 2, S->y / 2}, theta, 50, light, 2);
    }

    // Constructions drawn under the rays.
    if (s.chkOption[kDeviation])
        draw.line(I, ProlongementIncident(A, i, bottom), kWhite, 1, kDotted);
    if (s.chkOption[kNormalIncidence]) {
        if (const std::optional<Segment2> normal = NormaleIncidence(A))
            draw.line(normal->from, normal->to, kWhite, 1, kDotted);
    }

    // Every wavelength: inside, reflected and emergent rays. At normal
    // incidence the inside and reflected rays are drawn white.
    for (const double lambda : LongueursOnde(s)) {
        const vb::Color colour = colourOf(lambda);
        const vb::Color inside = s.incidenceDegrees == 0 ? kWhite : colour;
        const RayTrace tr = TracePrisme(lambda, A, i, n0, IndiceCauchy);
        draw.line(I, tr.J, inside, 2);
        draw.line(tr.J, PointReflechi(tr, A), inside, 1);
        draw.line(tr.J, PointEmergent(tr, A, bottom), colour, 1);
    }

    // Constructions over the rays, on the ray of the deviation wavelength.
    const RayTrace last = TracePrisme(deviationWavelength(s), A, i, n0, IndiceCauchy);
    if (s.chkOption[kNormalEmergence]) {
        if (const std::optional<Segment2> normal = NormaleEmergence(last, A, bottom))
            draw.line(normal->from, normal->to, kWhite, 1, kDotted);
    }
    if (s.chkOption[kDeviation] && last.iPrime) {
        draw.line(last.J, PointEmergent(last, A, bottom), kWhite, 1, kDotted);
        draw.line(last.J, PointDeviation(last, A, i), kWhite, 1, kDotted);
    }
    if (s.chkOption[kAngleValues]) {
        const std::vector<QString> lines = ValeursAngles(s);
        for (std::size_t k = 0; k < lines.size(); ++k)
            draw.text(lines[k], {kEdge, top}, 1.0, double(k));
    }
    return scene;
}

Scene SceneReseau(const GratingSettings& s)
{
    Scene scene;
    scene.left = -1000;
    scene.top = 200;
    scene.right = 1000;
    scene.bottom = -1000;
    Steps draw(scene);

    const double i = s.incidenceDegrees * kDeg;
    const double d = PasReseau(s.linesPerMm);
    const vb::Color light = s.polychromatic ? kWhite : colourOf(s.lambdaNm);
    const double lambda1 = s.polychromatic ? 380.0 : double(s.lambdaNm);
    const double lambda2 = s.polychromatic ? 780.0 : double(s.lambdaNm);

    // The grating, its normal (broken where the caption stands) and its label.
    draw.box({-200, -690}, {200, -700}, kWhite, 1, true);
    draw.line({0, -1000}, {0, -200}, kWhite, 1, kDotted);
    draw.line({0, -100}, {0, 200}, kWhite, 1, kDotted);
    draw.text(QStringLiteral(" Réseau de ") + vb::Format(s.linesPerMm, QStringLiteral("###")) +
                  QStringLiteral(" traits par mm"),
              {205, -700}, 0.0, -1.0);

    // The incident ray, from the bottom edge or from a side edge, to P.
    const Point P{0, -700};
    Point S{};
    const double sign = i > 0 ? 1.0 : -1.0;
    if (std::fabs(i) == kPi / 2) {
        S = {1000 * sign, -700};
    } else {
        S = {300 * std::tan(i), -1000};
        if (std::fabs(S.x) >= 1000)
            S = {1000 * sign, -1000 * sign / std::tan(i) - 700};
    }
    draw.line(S, P, light, 2);
    draw.arrowhead({(S.x + P.x) / 2, (S.y + P.y) / 2}, i + kPi / 2, 30, light, 2);

    const int K = NombreOrdres(i, s.linesPerMm);

    // The screen edge-on and the caption of its front view.
    draw.line({-1000, -200}, {1000, -200}, kWhite, 2);
    draw.text(QStringLiteral("Ecran - Vue de face"), {0, -100}, 0.5, 0.5);

    // Order 0 continues the incident ray.
    if (const std::optional<Diffraction> o = Diffracte(i, 0, lambda1, d)) {
        if (!o->grazing && std::fabs(o->x) <= 1000)
            draw.line({o->x, 150}, {o->x, -50}, light, 2);
        draw.line({0, -690}, {o->x, -200}, light, 1);
        draw.arrowhead({o->x / 2, -445}, o->theta + kPi / 2, 30, light, 1);
    }

    // Each side: the front view of every order, a line every 1/k nm, each
    // brightened by what an earlier order left 4 units further out; then the
    // rays, nine per order in white light, up to the first that misses the screen.
    for (const int side : {1, -1}) {
        for (int k = 1; k <= K; ++k) {
            const int order = side * k;
            for (double lambda = lambda1; lambda <= lambda2; lambda += 1.0 / k) {
                const std::optional<Diffraction> o = Diffracte(i, order, lambda, d);
                if (!o || o->grazing)
                    continue;
                draw.mergedLine({o->x, 150}, {o->x, -50}, o->x - side * 4.0, colourOf(lambda), 2);
            }
        }
        bool offScreen = false;
        for (int k = 1; k <= K && !offScreen; ++k) {
            const int order = side * k;
            for (double lambda = lambda1; lambda <= lambda2; lambda += 1.0) {
                const std::optional<Diffraction> o = Diffracte(i, order, lambda, d);
                if (!o || o->grazing)
                    continue;
                if (std::fabs(o->x) > 1000) {
                    offScreen = true;
                    break;
                }
                if (s.polychromatic && std::fmod(std::nearbyint(lambda - 380), 50.0) != 0.0)
                    continue;
                const vb::Color colour = colourOf(lambda);
                draw.line({0, -690}, {o->x, -200}, colour, 1);
                draw.arrowhead({o->x / 2, -445}, o->theta + kPi / 2, 15, colour, 1);
            }
        }
    }

    // The frame of the front view.
    draw.box({-995, 200}, {995, -100}, kWhite, 5, false);
    return scene;
}

namespace {

// A merged line's colour: channel by channel the larger of its own and that of
// the pixel already at (readX, 0).
vb::Color mergedColour(const vb::Surface& surface, const DrawStep& s, RVB& split)
{
    vb::Color colour = s.colour;
    const vb::Color there = surface.Point(s.readX, 0);
    // Black adds nothing; outside the picture there is nothing to add.
    if (there != 0 && there != -1) {
        split.setCouleur(there);
        const int r = std::max<int>(colour & 0xFF, split.Rouge());
        const int g = std::max<int>((colour >> 8) & 0xFF, split.Vert());
        const int b = std::max<int>((colour >> 16) & 0xFF, split.Bleu());
        colour = vb::RGB(r, g, b);
    }
    return colour;
}

void playLine(vb::Surface& surface, const DrawStep& s, vb::Color colour)
{
    surface.setDrawWidth(s.width);
    surface.setDrawStyle(s.style);
    surface.Line(s.x1, s.y1, s.x2, s.y2, colour);
}

// Merged lines from `from` to `to` that are all vertical, solid, of one width
// and between the same two heights, across the row of height 0 the merges
// read: the front view of the grating, thousands of lines, stamped as a run
// whose sample row is the one the merges read. False, with nothing drawn, when
// the lines are too short for it or the surface does not simply paint over.
bool playFrontView(vb::Surface& surface, const DrawStep* from, const DrawStep* to, RVB& split)
{
    if (surface.DrawMode() != vb::vbCopyPen)
        return false;
    const int row1 = surface.pixelY(from->y1), row2 = surface.pixelY(from->y2);
    const vb::VerticalLineStamp stamp(from->width, row1 > row2);
    QImage& pixels = surface.image();
    const int read = surface.pixelY(0);
    if (!stamp.samples(pixels, row1, row2, read))
        return false;
    stamp.drawRun(pixels, row1, row2, read, static_cast<int>(to - from), [&](int k) {
        const DrawStep& s = from[k];
        // The merge reads the read row as the lines so far have left it.
        return vb::VerticalLineStamp::Line{surface.pixelX(s.x1), vb::toQRgb(mergedColour(surface, s, split))};
    });
    return true;
}

bool frontViewLine(const DrawStep& s, const DrawStep& first)
{
    return s.kind == DrawStep::Kind::MergedLine && s.x1 == s.x2 && s.style == kSolid &&
           s.width == first.width && s.y1 == first.y1 && s.y2 == first.y2;
}

} // namespace

void Joue(vb::Surface& surface, const Scene& scene)
{
    RVB split;
    const std::vector<DrawStep>& steps = scene.steps;
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const DrawStep& s = steps[k];
        switch (s.kind) {
        case DrawStep::Kind::Line:
            playLine(surface, s, s.colour);
            break;
        case DrawStep::Kind::MergedLine: {
            std::size_t end = k;
            while (end < steps.size() && frontViewLine(steps[end], s))
                ++end;
            if (end - k > 1 && playFrontView(surface, &steps[k], steps.data() + end, split)) {
                k = end - 1;
                break;
            }
            playLine(surface, s, mergedColour(surface, s, split));
            break;
        }
        case DrawStep::Kind::BoxFill:
            surface.setDrawWidth(s.width);
            surface.setDrawStyle(s.style);
            surface.BoxFill(s.x1, s.y1, s.x2, s.y2, s.colour);
            break;
        case DrawStep::Kind::Box:
            surface.setFillStyle(vb::vbFSTransparent);
            surface.setDrawWidth(s.width);
            surface.setDrawStyle(s.style);
            surface.Box(s.x1, s.y1, s.x2, s.y2, s.colour);
            break;
        case DrawStep::Kind::Flood: {
            surface.setFillStyle(vb::vbFSSolid);
            surface.setFillColor(s.colour);
            surface.setForeColor(s.border);
            PAINT& brush = paintBrush();
            brush.setDevice(&surface);
            brush.Flood(float(s.x1), float(s.y1));
            break;
        }
        case DrawStep::Kind::Text:
            surface.setCurrentX(s.x1 - s.alignX * surface.TextWidth(s.text));
            surface.setCurrentY(s.y1 + s.rows * surface.TextHeight(s.text));
            surface.Print(s.text);
            break;
        }
    }
}

namespace {

void clearBlack(vb::Surface& surface)
{
    if (surface.BackColor() != vb::vbBlack)
        surface.setBackColor(vb::vbBlack);
    surface.Cls();
}

} // namespace

void DessinPrisme(vb::Surface& picPrisme, vb::Surface* picCopy, const PrismSettings& settings, double rho)
{
    clearBlack(picPrisme);
    if (picCopy)
        picCopy->Cls();
    const Scene scene = ScenePrisme(settings, rho);
    if (scene.steps.empty())
        return;
    picPrisme.Scale(scene.left, scene.top, scene.right, scene.bottom);
    if (picCopy)
        picCopy->Scale(scene.left, scene.top, scene.right, scene.bottom);
    Joue(picPrisme, scene);
}

void DessinReseau(vb::Surface& picPrisme, const GratingSettings& settings)
{
    clearBlack(picPrisme);
    const Scene scene = SceneReseau(settings);
    picPrisme.Scale(scene.left, scene.top, scene.right, scene.bottom);
    // The texts are white, as the prism drawing leaves the surface.
    picPrisme.setForeColor(kWhite);
    Joue(picPrisme, scene);
}

QString SignatureDispersion()
{
    return vb::graphSignature(QStringLiteral(" - LANVERD v."));
}

QImage CopieAvecSignature(vb::Surface& picCopy, const QImage& picture, double rho)
{
    picCopy.setAutoSize(true);
    picCopy.setPicture(picture);
    if (!(rho > 0.0) || !std::isfinite(rho))
        rho = picture.height() > 0 ? double(picture.width()) / picture.height() : 1.0;
    // The prism's coordinates for the picture's present size, whichever
    // drawing is shown, so that the signature lands in the corner.
    picCopy.Scale(-kEdge, kEdge / rho, kEdge, -kEdge / rho);
    picCopy.setForeColor(kWhite);
    picCopy.setFontName(QStringLiteral("Arial"));
    picCopy.setFontSize(8);
    const QString text = SignatureDispersion();
    picCopy.setCurrentX(-kEdge);
    picCopy.setCurrentY(-kEdge / rho - picCopy.TextHeight(text));
    picCopy.Print(text);
    return picCopy.Image();
}

} // namespace Decomposition_Prisme
