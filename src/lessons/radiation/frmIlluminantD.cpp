/*
 * Runs the daylight-illuminant window. It builds its controls, lays them out with the shared
 * radiation_windows helpers, and draws through DessinAxesIlluminantD and DessinCourbeIlluminantD.
 * Each drawing call takes a fresh IlluminantDView snapshot of the surfaces and the current control
 * states, so the handlers only change controls and then draw. The slider holds a negative value
 * whose magnitude DaylightDisplayedTemperature converts for the caption. Freezing copies the shown
 * graph into m_picHidden; later curves repaint from that copy and draw on top, until an axes
 * redraw disables reset again.
 */
#include "lessons/radiation/frmIlluminantD.h"

#include "lessons/radiation/frmRadiationParts.h"

#include "lessons/radiation/Rayonnement_et_sources.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/numeric/Numeric.h"
#include "platform/numeric/ProgramIdentity.h"
#include "platform/services/Services.h"

#include <QRectF>

#include <algorithm>
#include <cmath>

using namespace Rayonnement_et_sources;

namespace {

// The Mnu_Spectre item ticked on load and unticked on unload.
constexpr int kMenuIndex = 8;

// The slider value of a shown temperature: minus the nominal temperature whose
// correlated colour temperature it is, to the nearest kelvin (halves to even).
int sliderValueShowing(double kelvins)
{
    // Worked values: 6500 gives 6500 / 1.4388 * 1.438 ≈ 6496.39, so -6496; 25000 gives about
    // -24986; 4000 gives 3997.78, so -3998.
    return static_cast<int>(std::nearbyint(-kelvins / 1.4388 * 1.438));
}

} // namespace

frmIlluminantD::frmIlluminantD() : vb::LessonForm(QStringLiteral("frmIlluminantD"))
{
    setCaption(QStringLiteral("Répartition spectrale relative des illuminants D"));
    radiation_windows::setControlsFont(this);
    // Restored, the graph is large enough for its axis titles and tick labels,
    // in their fixed size, to stand apart.
    vb::setTwipsGeometry(this, 0, 0, 15825, 8625);

    lblTitre = createTitleLabel(QStringLiteral("ILLUMINANTS D"));

    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));

    m_picDSRP = new vb::PictureBox(fraCadre);
    m_picDSRP->setObjectName(QStringLiteral("picDSRP"));
    m_picDSRP->setBorderStyle(1);
    // The background is fixed white: this window has no background option.
    m_picDSRP->setBackColor(0xFFFFFF);

    fraUnit = radiation_windows::createUnitFrame(fraCadre, optUnit);

    cmdFiger = radiation_windows::createFreezeButton(fraCadre);
    cmdRAZ = radiation_windows::createResetButton(fraCadre);

    fraAffichage = new vb::Frame(QStringLiteral("Affichage"), fraCadre);
    fraAffichage->setObjectName(QStringLiteral("fraAffichage"));
    // Taller than the black-body frame so that it holds the check boxes and the preset and colour
    // frames nested inside it.
    vb::setTwipsGeometry(fraAffichage, 0, 0, 3555, 4515);
    const struct {
        const char* caption;
        int top;
        int width;
        int height;
    } checks[] = {
        {"Température de couleur proximale", 360, 2715, 195},
        {"Courbe d'un corps noir avec même température de couleur", 720, 3075, 375},
        {"Point de normalisation à 560 nm", 1260, 2715, 195},
    };
    // All three boxes start checked; view() reports each one as checked when its value equals 1.
    for (int i = 0; i < 3; ++i) {
        chkOption[i] = new vb::CheckBox(QString::fromUtf8(checks[i].caption), fraAffichage);
        chkOption[i]->setObjectName(QStringLiteral("chkOption(%1)").arg(i));
        // As wide as the frame allows: the captions' font may be wider than the
        // design's, and the two-line ones wrap.
        vb::setTwipsGeometry(chkOption[i], 180, checks[i].top, std::max(checks[i].width, 3315),
                             checks[i].height);
        chkOption[i]->setWordWrap(true);
        chkOption[i]->setValue(1);
    }

    fraD65 = new vb::Frame(QStringLiteral("Illuminants D standardisés"), fraAffichage);
    fraD65->setObjectName(QStringLiteral("fraD65"));
    // Nested in fraAffichage below the last check box, which ends at 1260 + 195 = 1455.
    vb::setTwipsGeometry(fraD65, 120, 1620, 3315, 2055);
    const struct {
        const char* caption;
        int top;
        int width;
        int height;
    } presets[] = {
        {"D50 : lumière de l'horizon", 300, 2115, 255},
        {"D55 : lumière du jour de milieu de matinée / d'après-midi", 600, 2595, 435},
        {"D65 : lumière du jour à midi", 1140, 2295, 255},
        {"D75 : lumière du jour pour un ciel nordique", 1500, 2775, 435},
    };
    // No preset is selected here, so every preset starts cleared.
    for (int i = 0; i < 4; ++i) {
        optD65[i] = new vb::OptionButton(QString::fromUtf8(presets[i].caption), fraD65);
        optD65[i]->setObjectName(QStringLiteral("optD65(%1)").arg(i));
        vb::setTwipsGeometry(optD65[i], 240, presets[i].top, std::max(presets[i].width, 3015),
                             presets[i].height);
        optD65[i]->setWordWrap(true);
    }

    fraColor = new vb::Frame(QStringLiteral("Couleur des courbes"), fraAffichage);
    fraColor->setObjectName(QStringLiteral("fraColor"));
    vb::setTwipsGeometry(fraColor, 120, 3720, 3315, 675);
    optColor[0] = new vb::OptionButton(QStringLiteral("Noir"), fraColor);
    vb::setTwipsGeometry(optColor[0], 660, 300, 675, 195);
    optColor[1] = new vb::OptionButton(QStringLiteral("Aléatoire"), fraColor);
    vb::setTwipsGeometry(optColor[1], 1620, 300, 1455, 195);
    // Black curves by default; view() passes optColor[0]'s state to the curve routine.
    optColor[0]->setValue(true);
    for (int i = 0; i < 2; ++i) {
        optColor[i]->setObjectName(QStringLiteral("optColor(%1)").arg(i));
    }

    cmdCopy = radiation_windows::createCopyButton(fraCadre);

    sldTemperature = new vb::Slider(Qt::Vertical, fraCadre);
    sldTemperature->setObjectName(QStringLiteral("sldTemperature"));
    sldTemperature->setToolTip(
        QStringLiteral("Utiliser les fléches Haut et Bas du pavé numérique pour incrémenter de 1 K"));
    // A small change of 1 gives the 1-unit steps described in the tooltip; the range is set in
    // Form_Load.
    sldTemperature->setSmallChange(1);
    sldTemperature->setLargeChange(500);
    sldTemperature->setTickFrequency(1000);
    sldTemperature->setTickStyle(2);
    vb::setTwipsGeometry(sldTemperature, 0, 0, 675, 2000);

    // The value label starts empty; Form_Load writes it once the range and start value are set.
    radiation_windows::createTemperatureLabels(fraCadre, QStringLiteral("Température de couleur :"),
                                               QString(), lblTemperature, lblValT);

    // While dragging, only the caption follows; the curve is redrawn on Change.
    connect(sldTemperature, &vb::Slider::Scroll, this, [this] { sldTemperature_Scroll(); });
    connect(sldTemperature, &vb::Slider::Change, this, [this] { sldTemperature_Change(); });
    for (int i = 0; i < 4; ++i)
        connect(optD65[i], &vb::OptionButton::Click, this, [this, i] { optD65_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(chkOption[i], &vb::CheckBox::Click, this, [this] { repaintAndDraw(); });
    for (int i = 0; i < 2; ++i) {
        // Colour, unit and reset all redraw the axes and the curve from scratch.
        connect(optColor[i], &vb::OptionButton::Click, this, [this] { redrawAll(); });
        connect(optUnit[i], &vb::OptionButton::Click, this, [this] { redrawAll(); });
    }
    connect(cmdFiger, &vb::CommandButton::Click, this, [this] { cmdFiger_Click(); });
    connect(cmdRAZ, &vb::CommandButton::Click, this, [this] { redrawAll(); });
    connect(cmdCopy, &vb::CommandButton::Click, this, [this] { cmdCopy_Click(); });
}

frmIlluminantD::~frmIlluminantD() = default;

IlluminantDView frmIlluminantD::view()
{
    // Rebuilt on each call, so a drawing always reflects the controls as they are now.
    return IlluminantDView{*m_picDSRP,
                           m_picHidden,
                           m_picCopy,
                           sldTemperature->Value(),
                           optColor[0]->Value(),
                           optUnit[0]->Value(),
                           chkOption[0]->Value() == 1,
                           chkOption[1]->Value() == 1,
                           chkOption[2]->Value() == 1};
}

void frmIlluminantD::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Spectre"), kMenuIndex, true);
    // From 4000 K to 25000 K shown, starting at 6500 K shown.
    sldTemperature->setMin(sliderValueShowing(25000));
    sldTemperature->setMax(sliderValueShowing(4000));
    // -6496; the caption is written explicitly rather than left to a Change handler.
    sldTemperature->setValue(sliderValueShowing(6500));
    writeTemperatureCaption();
}

void frmIlluminantD::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Spectre"), kMenuIndex, false);
}

void frmIlluminantD::Form_Resize()
{
    const auto l =
        radiation_windows::layOutCommonFrame(*this, lblTitre, fraCadre, fraUnit, fraAffichage, cmdCopy);
    // No layout when minimised: nothing is moved or drawn.
    if (!l)
        return;
    const double cadreH = l->cadreH;
    const double unitTop = l->unitTop;
    const double affLeft = l->affLeft;
    const QRectF aff = vb::twipsGeometry(fraAffichage);

    const auto column = radiation_windows::layOutTemperatureColumn(
        cmdFiger, cmdRAZ, lblTemperature, lblValT, sldTemperature, affLeft, l->affTop, aff.width(),
        aff.height(), unitTop, cadreH);
    const double tempLeft = column.left;
    const double sliderW = column.sliderWidth;

    // The graph also keeps clear of the temperature caption, which may be wider
    // than the slider.
    const double graphW =
        std::max(std::min(l->cadreW - sliderW - aff.width() - 480 - 320, tempLeft - 240), 0.0);
    const double graphH = std::max(cadreH - 240 - 120, 120.0);
    vb::setTwipsGeometry(m_picDSRP, 120, unitTop, graphW, graphH);
    // The copy buffer follows the graph's pixel size.
    m_picCopy.setSurfaceSize(m_picDSRP->pixelsWide(), m_picDSRP->pixelsHigh());

    // Every resize goes through redrawAll, which also disables cmdRAZ.
    redrawAll();
}

void frmIlluminantD::writeTemperatureCaption()
{
    // abs turns the negative slider value back into a magnitude, for example -6496 gives 6496.
    const double T = std::abs(sldTemperature->Value());
    lblValT->setCaption(wholeNumberText(DaylightDisplayedTemperature(T)) + QStringLiteral(" K"));
}

void frmIlluminantD::drawAxes()
{
    // Reset is disabled whenever the axes are redrawn, until the next freeze enables it.
    cmdRAZ->setEnabled(false);
    DessinAxesIlluminantD(view());
}

void frmIlluminantD::drawCurve()
{
    // The random service feeds the "Aléatoire" curve-colour option.
    DessinCourbeIlluminantD(view(), *vb::services().random);
    m_picDSRP->Refresh();
}

void frmIlluminantD::redrawAll()
{
    drawAxes();
    drawCurve();
}

void frmIlluminantD::repaintAndDraw()
{
    // When the background cannot be repainted, the screen is only refreshed and no curve is drawn.
    if (!repaintGraphBackground(*m_picDSRP, m_picHidden)) {
        m_picDSRP->Refresh();
        return;
    }
    drawCurve();
}

void frmIlluminantD::sldTemperature_Scroll()
{
    writeTemperatureCaption();
}

void frmIlluminantD::sldTemperature_Change()
{
    writeTemperatureCaption();
    // A slider change clears the preset selection, because the value is no longer set by a preset.
    vb::clearOptionGroup(fraD65);
    repaintAndDraw();
}

void frmIlluminantD::optD65_Click(int Index)
{
    // Preset temperatures as raw slider values, already negated.
    static constexpr int kPresets[] = {-5000, -5500, -6500, -7500};
    sldTemperature->setValue(kPresets[Index]);
    // The slider's change clears the presets: the one chosen stays selected.
    optD65[static_cast<std::size_t>(Index)]->setValue(true);
}

void frmIlluminantD::cmdFiger_Click()
{
    // Reset becomes available now that a background is stored.
    cmdRAZ->setEnabled(true);
    // The graph as shown (the current curve with its labels) becomes the
    // stored background; the next curve is drawn over it.
    storeGraphBackground(*m_picDSRP, m_picHidden);
    // Repainting from the stored copy makes the screen match the background the next curve will be
    // drawn over.
    repaintGraphBackground(*m_picDSRP, m_picHidden);
    m_picDSRP->Refresh();
}

void frmIlluminantD::cmdCopy_Click()
{
    // The graph and its copy buffer are combined with the scale and signature, and the image goes
    // to the clipboard.
    vb::services().clipboard->putImage(
        composeSignedCopy(*m_picDSRP, m_picCopy, kIlluminantDScale, vb::graphSignature(), 820, 80));
}
