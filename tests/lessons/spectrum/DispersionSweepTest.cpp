// Every setting the dispersion window's controls allow: apex angle 1-90°,
// incidence -90-90°, index slider 145-165, line density 500-2000. Degenerate
// angles (a 90° apex, grazing rays) must give neither a crash, nor a line with
// an end that is not a finite number, nor glass spilling out of the prism.

#include "lessons/spectrum/Decomposition_Prisme_Dessin.h"

#include "platform/surface/Surface.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace Decomposition_Prisme;

namespace {

// A step passes only if its two end points and its readX are all finite, whatever its kind, so
// text steps are checked too.
bool finiteStep(const DrawStep& s)
{
    return std::isfinite(s.x1) && std::isfinite(s.y1) && std::isfinite(s.x2) && std::isfinite(s.y2) &&
           std::isfinite(s.readX);
}

// Counts the pixels whose low 24 bits match the colour, so alpha plays no part in the match.
int countColour(const QImage& image, QRgb rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Each row is read as one 32-bit QRgb word per pixel.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            n += (row[x] & 0xFFFFFF) == (rgb & 0xFFFFFF);
    }
    return n;
}

} // namespace

TEST(DispersionSweep, EveryPrismSettingDrawsOnlyFiniteLines)
{
    // Two rho values and the two ends of the index slider, crossed with every whole apex and
    // incidence, give 2·2·90·181 = 65160 scenes.
    for (const double rho : {1.5, 4.0}) {
        for (const int index : {145, 165}) {
            for (int apex = 1; apex <= 90; ++apex) {
                for (int incidence = -90; incidence <= 90; ++incidence) {
                    PrismSettings s;
                    s.apexDegrees = apex;
                    s.incidenceDegrees = incidence;
                    s.indexSlider = index;
                    s.continuous = false;
                    s.chkOption = {true, true, true, true};
                    const Scene scene = ScenePrisme(s, rho);
                    int texts = 0;
                    for (const DrawStep& step : scene.steps) {
                        ASSERT_TRUE(finiteStep(step)) << apex << " " << incidence << " " << index;
                        texts += step.kind == DrawStep::Kind::Text;
                    }
                    // Any text count other than two or four fails.
                    ASSERT_TRUE(texts == 2 || texts == 4);
                    // Every wavelength draws its inside ray at least.
                    ASSERT_GE(scene.steps.size(), 7u + 17u);
                    for (const double nm : {380.0, 780.0}) {
                        // The tracer is also run on its own at both ends of the visible range,
                        // with the second index law.
                        const RayTrace tr = TracePrisme(nm, apex * kDeg, incidence * kDeg, index / 100.0,
                                                        IndiceCauchyValeurs);
                        ASSERT_TRUE(isFinite(tr.J));
                        // iPrime is optional, so a ray with no exit angle passes; only a value
                        // that is present must be finite.
                        if (tr.iPrime) {
                            ASSERT_TRUE(std::isfinite(*tr.iPrime)) << apex << " " << incidence;
                        }
                    }
                }
            }
        }
    }
}

TEST(DispersionSweep, GlassStaysInsideThePrismOutline)
{
    vb::Surface pic(240, 160);
    const QRgb glass = qRgb(75, 75, 75);
    // 3000 units across 240 pixels: 12.5 units to the pixel.
    const double unitsPerPixel2 = 12.5 * 12.5;
    for (int apex = 1; apex <= 90; ++apex) {
        const double t = std::tan(apex * kDeg / 2);
        // The outline is a triangle of height 1300 and half-base 1300·tan(A/2), so its area is
        // 1300²·t. Dividing by 156.25 square units per pixel gives pixels. For example, at A =
        // 60°, t ≈ 0.577 gives about 6245 pixels.
        const double area = 1300.0 * t * 1300.0 / unitsPerPixel2; // the whole triangle, in pixels
        for (int incidence = -90; incidence <= 90; ++incidence) {
            PrismSettings s;
            s.apexDegrees = apex;
            s.incidenceDegrees = incidence;
            s.continuous = false;
            s.chkOption = {true, true, false, true};
            DessinPrisme(pic, nullptr, s, 1.5);
            const int filled = countColour(pic.image(), glass);
            // More glass pixels than the whole triangle holds means fill spilled outside the
            // outline.
            ASSERT_LE(filled, area) << apex << " " << incidence;
            // Only from a 20° apex must at least a third of the triangle's pixel area be filled.
            // Narrower prisms are held only to the upper bound.
            if (apex >= 20) {
                ASSERT_GE(filled, area / 3) << apex << " " << incidence;
            }
        }
    }
}

TEST(DispersionSweep, EveryGratingSettingDrawsOnlyFiniteLines)
{
    for (int incidence = -90; incidence <= 90; ++incidence) {
        for (int lines = 500; lines <= 2000; lines += 50) {
            // A light of 0 selects white light, and lambdaNm is still set to 650. Values 380 and
            // 780 give monochromatic light at the two ends of the range.
            for (const int light : {0, 380, 780}) {
                GratingSettings s;
                s.incidenceDegrees = incidence;
                s.linesPerMm = lines;
                s.polychromatic = light == 0;
                s.lambdaNm = light == 0 ? 650 : light;
                const Scene scene = SceneReseau(s);
                for (const DrawStep& step : scene.steps)
                    ASSERT_TRUE(finiteStep(step)) << incidence << " " << lines << " " << light;
            }
        }
    }
    // Drawn for real at a few settings: the picture gets its frame every time.
    vb::Surface pic(320, 240);
    for (int incidence = -90; incidence <= 90; incidence += 15) {
        for (const int lines : {500, 2000}) {
            GratingSettings s;
            s.incidenceDegrees = incidence;
            s.linesPerMm = lines;
            DessinReseau(pic, s);
            // The point (995, 50) is in the grating's user coordinates, on the white frame.
            ASSERT_EQ(pic.Point(995, 50), vb::vbWhite) << incidence << " " << lines;
        }
    }
}
