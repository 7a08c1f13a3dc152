/*
 * Builds and runs the solar-spectrum window. The constructor creates the controls at designed
 * twips positions and wires them. Form_Load sets the slider's 3000-8000 K range, and Form_Resize
 * lays everything out and draws. Each drawing call reads the controls afresh through view(), which
 * also passes the m_picHidden and m_picCopy surfaces. Unit and irradiance choices redraw axes,
 * spectrum and black body together, while ticks and temperature changes go through repaint, which
 * redraws only the black body. The copy button puts a signed image of the graph on the clipboard.
 */
#include "lessons/radiation/frmSunSpectrum.h"

#include "lessons/radiation/frmRadiationParts.h"

#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/numeric/Numeric.h"
#include "platform/numeric/ProgramIdentity.h"
#include "platform/services/Services.h"

#include <QApplication>
#include <QPointer>
#include <QRectF>

#include <algorithm>

using namespace Rayonnement_et_sources;
using namespace Sun_Spectral;

namespace {

// The same index goes with "Mnu_Spectre" on load and on unload, so the check set when the window
// opens is cleared when it closes.
constexpr int kMenuIndex = 6;

} // namespace

frmSunSpectrum::frmSunSpectrum() : vb::LessonForm(QStringLiteral("frmSunSpectrum"))
{
    setCaption(QStringLiteral("Profil spectral du Soleil"));
    radiation_windows::setControlsFont(this);
    // Restored, the graph is large enough for its axis titles and tick labels,
    // in their fixed size, to stand apart.
    vb::setTwipsGeometry(this, 120, 420, 14250, 7950);

    lblTitre = createTitleLabel(QStringLiteral("PROFIL SPECTRAL du SOLEIL"));

    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));
    // This is only a starting place: Form_Resize moves and sizes fraCadre through
    // layOutCommonFrame.
    vb::setTwipsGeometry(fraCadre, 180, 780, 10695, 5115);

    m_picSunSpectrum = new vb::PictureBox(fraCadre);
    m_picSunSpectrum->setObjectName(QStringLiteral("picSunSpectrum"));
    m_picSunSpectrum->setBorderStyle(1);
    m_picSunSpectrum->setBackColor(0xFFFFFF);
    // Each resize replaces this with a box 120 twips from the frame's left, at the units frame's
    // top.
    vb::setTwipsGeometry(m_picSunSpectrum, 240, 240, 1815, 1575);

    fraUnit = radiation_windows::createUnitFrame(fraCadre, optUnit);
    vb::setTwipsGeometry(fraUnit, 3420, 300, 2595, 975);

    cmdCopy = radiation_windows::createCopyButton(fraCadre);
    vb::setTwipsGeometry(cmdCopy, 6360, 480, 495, 495);

    fraAffichage = new vb::Frame(QStringLiteral("Affichage"), fraCadre);
    fraAffichage->setObjectName(QStringLiteral("fraAffichage"));
    vb::setTwipsGeometry(fraAffichage, 6960, 360, 3555, 3015);
    optIrradiance[0] = new vb::OptionButton(QStringLiteral("Eclairement au niveau de la mer"), fraAffichage);
    vb::setTwipsGeometry(optIrradiance[0], 240, 300, 3195, 195);
    optIrradiance[1] = new vb::OptionButton(QStringLiteral("Eclairement hors atmosphere"), fraAffichage);
    vb::setTwipsGeometry(optIrradiance[1], 240, 600, 3195, 195);
    // Sea level is selected at start, and view() passes this button's value, so true means sea
    // level.
    optIrradiance[0]->setValue(true);

    // The first caption wraps onto two lines left of the temperature caption,
    // which stands a little further right than designed to leave it the room.
    chkOption[0] = new vb::CheckBox(QStringLiteral("Courbe d'un corps noir dont la température est de  :"),
                                    fraAffichage);
    vb::setTwipsGeometry(chkOption[0], 180, 1020, 2520, 435);
    chkOption[0]->setWordWrap(true);
    chkOption[1] = new vb::CheckBox(QStringLiteral("Longueur d'onde du maximum d'émission"), fraAffichage);
    vb::setTwipsGeometry(chkOption[1], 180, 2100, 3315, 375);
    chkOption[2] = new vb::CheckBox(QStringLiteral("Spectre de la lumière visible"), fraAffichage);
    vb::setTwipsGeometry(chkOption[2], 180, 2460, 3315, 375);
    for (int i = 0; i < 3; ++i) {
        chkOption[i]->setObjectName(QStringLiteral("chkOption(%1)").arg(i));
        // All three options start ticked, and view() reads each as true only for the value 1.
        chkOption[i]->setValue(1);
    }
    for (int i = 0; i < 2; ++i) {
        optIrradiance[i]->setObjectName(QStringLiteral("optIrradiance(%1)").arg(i));
    }

    lblValT = new vb::Label(QStringLiteral("Label1"), fraAffichage);
    lblValT->setObjectName(QStringLiteral("lblValT"));
    // Its caption is rewritten from the slider by writeTemperatureCaption on each Change.
    vb::setTwipsGeometry(lblValT, 2700, 1260, 795, 195);

    // Its range and its starting 5800 K are set in Form_Load, not here.
    sldTemperature = new vb::Slider(Qt::Horizontal, fraAffichage);
    sldTemperature->setObjectName(QStringLiteral("sldTemperature"));
    // The thumb moves in whole hundreds of kelvins, by keyboard too: an arrow
    // step of one kelvin would be snapped straight back.
    sldTemperature->setSmallChange(100);
    sldTemperature->setLargeChange(100);
    sldTemperature->setTickFrequency(200);
    sldTemperature->setTickStyle(0);
    vb::setTwipsGeometry(sldTemperature, 300, 1560, 2895, 315);

    // A drag lands on a whole hundred in sldTemperature_Scroll, while the caption and the black
    // body redraw on Change.
    connect(sldTemperature, &vb::Slider::Scroll, this, [this] { sldTemperature_Scroll(); });
    connect(sldTemperature, &vb::Slider::Change, this, [this] {
        writeTemperatureCaption();
        repaint();
    });
    for (int i = 0; i < 2; ++i) {
        // Units and irradiance change the axes and the measured spectrum, so they need the full
        // drawing, not just repaint.
        connect(optIrradiance[i], &vb::OptionButton::Click, this, [this] { fullDrawing(); });
        connect(optUnit[i], &vb::OptionButton::Click, this, [this] { fullDrawing(); });
    }
    for (int i = 0; i < 3; ++i)
        connect(chkOption[i], &vb::CheckBox::Click, this, [this] { repaint(); });
    connect(cmdCopy, &vb::CommandButton::Click, this, [this] { cmdCopy_Click(); });
}

frmSunSpectrum::~frmSunSpectrum() = default;

SunView frmSunSpectrum::view()
{
    // The view is built anew on each call: units and irradiance come from the first button of each
    // pair, and each tick becomes a boolean by comparison with 1.
    return SunView{*m_picSunSpectrum,
                   m_picHidden,
                   m_picCopy,
                   optUnit[0]->Value(),
                   optIrradiance[0]->Value(),
                   chkOption[0]->Value() == 1,
                   chkOption[1]->Value() == 1,
                   chkOption[2]->Value() == 1};
}

void frmSunSpectrum::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Spectre"), kMenuIndex, true);
    sldTemperature->setMin(3000);
    sldTemperature->setMax(8000);
    sldTemperature->setValue(5800);
}

void frmSunSpectrum::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // Cancel is left as it came, and the menu item is unticked.
    setMenuCheck(QStringLiteral("Mnu_Spectre"), kMenuIndex, false);
}

void frmSunSpectrum::Form_Resize()
{
    const auto l =
        radiation_windows::layOutCommonFrame(*this, lblTitre, fraCadre, fraUnit, fraAffichage, cmdCopy);
    // Nothing is laid out or drawn while the main window is minimised.
    if (!l)
        return;
    const double cadreW = l->cadreW;
    const double cadreH = l->cadreH;
    const double unitTop = l->unitTop;
    const QRectF aff = vb::twipsGeometry(fraAffichage);

    // The graph takes what the display frame leaves, less 360 twips of margins, and never goes
    // below zero: a 13770-twip frame beside the 3555-twip display frame leaves 9855.
    const double graphW = std::max(cadreW - aff.width() - 360, 0.0);
    // For example, a 5000-twip frame gives 4640, and a frame under 480 still gives 120.
    const double graphH = std::max(cadreH - 360, 120.0);
    vb::setTwipsGeometry(m_picSunSpectrum, 120, unitTop, graphW, graphH);
    // The copy surface follows the picture's pixel size, so the copy matches what is shown.
    m_picCopy.setSurfaceSize(m_picSunSpectrum->pixelsWide(), m_picSunSpectrum->pixelsHigh());

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Pending events run before the full drawing; the window may be closed
    // meanwhile, and is then left alone.
    QPointer<frmSunSpectrum> self(this);
    // Both the result and the QPointer are checked, since self turns null if the window object was
    // destroyed during the events.
    const bool alive = vb::DoEvents(this);
    if (alive && self) {
        // The layers go axes first, then the measured spectrum, then the black body at the
        // slider's temperature on top.
        DessinAxesSoleil(view());
        DessinSpectreSoleil(view());
        DessinCorpsNoirSoleil(view(), sldTemperature->Value());
        m_picSunSpectrum->Refresh();
    }
    // The cursor is restored outside the if, so the wait cursor ends even when the window went
    // away.
    QApplication::restoreOverrideCursor();
}

void frmSunSpectrum::fullDrawing()
{
    // This draws the same three layers as a resize, without moving anything or letting events run.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DessinAxesSoleil(view());
    DessinSpectreSoleil(view());
    DessinCorpsNoirSoleil(view(), sldTemperature->Value());
    m_picSunSpectrum->Refresh();
    QApplication::restoreOverrideCursor();
}

void frmSunSpectrum::repaint()
{
    // When repaintGraphBackground returns false, the picture is only refreshed and no black body
    // is drawn.
    if (!repaintGraphBackground(*m_picSunSpectrum, m_picHidden)) {
        m_picSunSpectrum->Refresh();
        return;
    }
    DessinCorpsNoirSoleil(view(), sldTemperature->Value());
    m_picSunSpectrum->Refresh();
}

void frmSunSpectrum::writeTemperatureCaption()
{
    // For example, 5800 gives "5800 K".
    lblValT->setCaption(QString::number(sldTemperature->Value()) + QStringLiteral(" K"));
}

void frmSunSpectrum::sldTemperature_Scroll()
{
    // Whole hundreds, halves to the even hundred.
    sldTemperature->setValue(vb::CInt(sldTemperature->Value() / 100.0) * 100);
    writeTemperatureCaption();
}

void frmSunSpectrum::cmdCopy_Click()
{
    // The image is composed from the shown picture and from m_picCopy, which is sized at each
    // resize to the picture's pixels.
    vb::services().clipboard->putImage(
        composeSignedCopy(*m_picSunSpectrum, m_picCopy, kSunScale, vb::graphSignature(), 2920, 0.9));
}
