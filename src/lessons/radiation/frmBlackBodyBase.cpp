/*
 * Builds and runs the controls shared by the black-body style windows: a graph surface, a unit
 * frame, display check boxes with background options, a colour swatch, freeze, reset and copy
 * buttons, and a vertical temperature slider. The constructor creates everything at placeholder
 * positions and wires each control's signal to a handler. layOut then places the controls from the
 * window's current size. The slider stores minus the temperature in kelvins, so every reader
 * negates it. Handlers draw through the Rayonnement_et_sources graph routines, passing the window
 * itself and m_ordonneeMax, which must be positive before a full redraw does anything.
 */
#include "lessons/radiation/frmBlackBodyBase.h"

#include "lessons/radiation/frmRadiationParts.h"

#include "lessons/radiation/Rayonnement_et_sources.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/numeric/Numeric.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

using namespace Rayonnement_et_sources;

namespace {

// Graph backgrounds chosen by optFond: index 0 gives black, index 1 gives white.
constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kWhite = 0xFFFFFF;

} // namespace

// m_menuIndex is kept so that Form_Unload can untick the matching Mnu_Spectre item.
BlackBodyFormBase::BlackBodyFormBase(const QString& formName, const Texts& texts)
    : vb::LessonForm(formName), m_menuIndex(texts.menuIndex)
{
    setCaption(texts.caption);
    // The controls' own font, unless one is named below.
    radiation_windows::setControlsFont(this);

    lblTitre = createTitleLabel(texts.titre);

    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));

    // The graph surface; picBlackBody() hands it to the graph routines, which draw into it.
    m_picBlackBody = new vb::PictureBox(fraCadre);
    m_picBlackBody->setObjectName(QStringLiteral("picBlackBody"));
    m_picBlackBody->setBorderStyle(1);
    m_picBlackBody->setBackColor(kBlack);

    // The helper fills optUnit[0] and optUnit[1] and selects option 0, which is what optUnit0Value
    // reports until the user changes it.
    fraUnit = radiation_windows::createUnitFrame(fraCadre, optUnit);

    cmdFiger = radiation_windows::createFreezeButton(fraCadre);
    cmdRAZ = radiation_windows::createResetButton(fraCadre);

    fraAffichage = new vb::Frame(QStringLiteral("Affichage"), fraCadre);
    fraAffichage->setObjectName(QStringLiteral("fraAffichage"));
    // Only the height differs between windows; the other sizes below are fixed, and the label and
    // swatch tops come from texts.
    vb::setTwipsGeometry(fraAffichage, 0, 0, 3555, texts.affichageHeight);
    // index is the slot in chkOption, which is not the display order. Slot 3, the continuous
    // spectrum, sits at the top (300), and chkOptionValue(3) reads it. A value of 1 starts checked
    // and 0 starts unchecked, so Wien's law starts hidden.
    const struct {
        int index;
        const char* caption;
        int value;
        int top;
        int width;
    } checks[] = {
        {3, "Spectre continu de la lumière", 1, 300, 2415},
        {0, "Loi du déplacement de Wien", 0, 660, 2415},
        {1, "Longueur d'onde du maximum d'émission", 1, 1020, 3315},
        {2, "Température du corps noir", 1, 1380, 3315},
    };
    for (const auto& c : checks) {
        auto* box = new vb::CheckBox(QString::fromUtf8(c.caption), fraAffichage);
        box->setObjectName(QStringLiteral("chkOption(%1)").arg(c.index));
        vb::setTwipsGeometry(box, 120, c.top, c.width, 195);
        box->setValue(c.value);
        chkOption[c.index] = box;
    }
    optFond[0] = new vb::OptionButton(QStringLiteral("fond noir"), fraAffichage);
    vb::setTwipsGeometry(optFond[0], 600, 1740, 1035, 195);
    optFond[1] = new vb::OptionButton(QStringLiteral("fond blanc"), fraAffichage);
    vb::setTwipsGeometry(optFond[1], 1860, 1740, 1215, 195);
    // The black option starts selected, matching the kBlack background given to the graph above.
    optFond[0]->setValue(true);
    for (int i = 0; i < 2; ++i) {
        optFond[i]->setObjectName(QStringLiteral("optFond(%1)").arg(i));
    }
    Label1 = new vb::Label(texts.colourLabel, fraAffichage);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTransparent(true);
    Label1->setAutoSize(true);
    // Sized to its caption here, so that setTwipsPosition only has to move it.
    Label1->fitToText();
    vb::setTwipsPosition(Label1, 120, texts.colourLabelTop);
    picColor = new vb::PictureBox(fraAffichage);
    picColor->setObjectName(QStringLiteral("picColor"));
    vb::setTwipsGeometry(picColor, 120, texts.swatchTop, 3315, 675);
    picColor->setBorderStyle(1);
    // The swatch shows the window background until a temperature colour arrives through
    // setPicColorBackColor.
    picColor->setBackColor(vb::vbWindowBackground);

    cmdCopy = radiation_windows::createCopyButton(fraCadre);

    sldTemperature = new vb::Slider(Qt::Vertical, fraCadre);
    sldTemperature->setObjectName(QStringLiteral("sldTemperature"));
    // Negative range: the value is minus the temperature, so -40000..-2000 spans 2000 K to 40000
    // K. A derived window may narrow it in its load step.
    sldTemperature->setRange(-40000, -2000);
    sldTemperature->setSmallChange(100);
    sldTemperature->setLargeChange(100);
    sldTemperature->setTickFrequency(texts.tickFrequency);
    sldTemperature->setTickStyle(2);
    vb::setTwipsGeometry(sldTemperature, 0, 0, 675, 2000);

    radiation_windows::createTemperatureLabels(fraCadre, texts.temperature, QStringLiteral("lblValT"),
                                               lblTemperature, lblValT);

    // Scroll fires while dragging and only snaps the value; the redraw happens in the Change
    // handler.
    connect(sldTemperature, &vb::Slider::Scroll, this, [this] { sldTemperature_Scroll(); });
    connect(sldTemperature, &vb::Slider::Change, this, [this] { sldTemperature_Change(); });
    // Each lambda captures its own index, so one handler serves the whole array.
    for (int i = 0; i < 4; ++i)
        connect(chkOption[i], &vb::CheckBox::Click, this, [this, i] { chkOption_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(optFond[i], &vb::OptionButton::Click, this, [this, i] { optFond_Click(i); });
        connect(optUnit[i], &vb::OptionButton::Click, this, [this, i] { optUnit_Click(i); });
    }
    connect(cmdFiger, &vb::CommandButton::Click, this, [this] { cmdFiger_Click(); });
    connect(cmdRAZ, &vb::CommandButton::Click, this, [this] { cmdRAZ_Click(); });
    connect(cmdCopy, &vb::CommandButton::Click, this, [this] { cmdCopy_Click(); });
}

BlackBodyFormBase::~BlackBodyFormBase() = default;

vb::Surface& BlackBodyFormBase::picBlackBody()
{
    return *m_picBlackBody;
}

void BlackBodyFormBase::setPicColorBackColor(vb::Color colour)
{
    picColor->setBackColor(colour);
}

QString BlackBodyFormBase::lblValTCaption() const
{
    return lblValT->Caption();
}

int BlackBodyFormBase::chkOptionValue(int index) const
{
    // index must be 0..3; nothing checks the bound.
    return chkOption[static_cast<std::size_t>(index)]->Value();
}

bool BlackBodyFormBase::optUnit0Value() const
{
    return optUnit[0]->Value();
}

void BlackBodyFormBase::setCmdRAZEnabled(bool enabled)
{
    cmdRAZ->setEnabled(enabled);
}

void BlackBodyFormBase::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // Cancel is left alone, so unloading always goes ahead; the only effect is unticking the menu
    // item.
    setMenuCheck(QStringLiteral("Mnu_Spectre"), m_menuIndex, false);
}

bool BlackBodyFormBase::layOut()
{
    // When the host window is minimised, nothing is moved and false tells the caller to skip
    // drawing.
    if (vb::formHost() && vb::formHost()->isMinimized())
        return false;

    applyTitleRule(lblTitre);
    const double formW = vb::pxToTwips(width());
    const double formH = vb::pxToTwips(height());
    const QRectF titre = vb::twipsGeometry(lblTitre);

    // A maximised window can't grow to its minimum size: widths are then held
    // at zero rather than going negative.
    const double cadreW = std::max(formW - 480, 0.0);
    // The frame keeps at least 120 twips of height however small the window gets.
    const double cadreH = std::max(formH - titre.height() - 720, 120.0);
    vb::setTwipsGeometry(fraCadre, 120, titre.top() + titre.height() - 60, cadreW, cadreH);

    const QRectF unit = vb::twipsGeometry(fraUnit);
    const QRectF aff = vb::twipsGeometry(fraAffichage);
    const double unitTop = 240;
    // Right-aligned in the frame. For example, a window 12450 twips wide gives cadreW 11970, so
    // affLeft = 11970 - 120 - 3555 = 8295. fraUnit shares this left edge.
    const double affLeft = cadreW - 120 - aff.width();
    // Below fraUnit with a 120-twip gap: with its 975-twip height, 240 + 975 + 120 = 1335.
    const double affTop = unitTop + unit.height() + 120;
    vb::setTwipsPosition(fraAffichage, affLeft, affTop);
    vb::setTwipsPosition(fraUnit, affLeft, unitTop);

    const QRectF copy = vb::twipsGeometry(cmdCopy);
    // The copy button sits right of fraUnit and is centred vertically on it.
    vb::setTwipsPosition(cmdCopy, affLeft + unit.width() + 120,
                         unitTop + (unit.height() - copy.height()) / 2);

    const auto column = radiation_windows::layOutTemperatureColumn(
        cmdFiger, cmdRAZ, lblTemperature, lblValT, sldTemperature, affLeft, affTop, aff.width(), aff.height(),
        unitTop, cadreH);
    const double tempLeft = column.left;
    const double sliderW = column.sliderWidth;

    // The temperature caption may be wider than the room its slider leaves
    // beside the graph: the graph then stops short of the caption.
    const double graphW = std::max(std::min(cadreW - sliderW - aff.width() - 800, tempLeft - 120 - 60), 0.0);
    // The graph starts at unitTop, so it is 360 twips shorter than the frame, with a floor of 120.
    const double graphH = std::max(cadreH - 360, 120.0);
    vb::setTwipsGeometry(m_picBlackBody, 120, unitTop, graphW, graphH);
    // The copy buffer follows the graph's pixel size on every layout, so a copy matches what is on
    // screen.
    m_picCopy.setSurfaceSize(m_picBlackBody->pixelsWide(), m_picBlackBody->pixelsHigh());
    return true;
}

double BlackBodyFormBase::writeTemperatureCaption()
{
    // The caption negates the slider: a value of -3200 shows "3200 K". Returning Val of that text
    // (3200) gives callers exactly the temperature displayed.
    lblValT->setCaption(QString::number(-sldTemperature->Value()) + QStringLiteral(" K"));
    return vb::Val(lblValT->Caption());
}

void BlackBodyFormBase::sldTemperature_Scroll()
{
    // Dragging moves in whole hundreds of kelvins.
    const int hundreds = vb::CInt(std::abs(sldTemperature->Value()) / 100.0);
    // Snaps to the nearest hundred: -3260 gives 32.6, CInt makes 33, and the value becomes -3300.
    sldTemperature->setValue(-hundreds * 100);
}

void BlackBodyFormBase::sldTemperature_Change()
{
    writeTemperatureCaption();
    // Only the current curve is redrawn, over the stored background, so frozen curves stay.
    RedrawOverStoredBackground(*this, m_ordonneeMax);
    m_picBlackBody->Refresh();
}

void BlackBodyFormBase::chkOption_Click(int Index)
{
    // With no stored background to repaint from, the screen is only refreshed.
    if (!RepaintStoredBackground(*this)) {
        m_picBlackBody->Refresh();
        return;
    }
    // Only slot 3, the continuous-spectrum box, redraws the axes before the curve is redrawn.
    if (Index == 3)
        DessinAxesCorpsNoir(*this, m_ordonneeMax);
    RedrawOverStoredBackground(*this, m_ordonneeMax);
    m_picBlackBody->Refresh();
}

void BlackBodyFormBase::optFond_Click(int Index)
{
    // After the background colour changes, everything is redrawn rather than drawn over the stored
    // background.
    m_picBlackBody->setBackColor(Index == 0 ? kBlack : kWhite);
    fullRedraw();
}

void BlackBodyFormBase::optUnit_Click(int Index)
{
    (void)Index;
    // Index is unused: the drawing reads the selected unit through optUnit0Value.
    fullRedraw();
}

void BlackBodyFormBase::cmdFiger_Click()
{
    // FreezeCurve keeps the current curve; Refresh puts the result on screen.
    FreezeCurve(*this);
    m_picBlackBody->Refresh();
}

void BlackBodyFormBase::cmdRAZ_Click()
{
    // Reset goes through the same full redraw as a unit or background change.
    fullRedraw();
}

void BlackBodyFormBase::fullRedraw()
{
    // m_ordonneeMax stays zero until the derived window sets it in Form_Load, so a layout that
    // runs earlier draws nothing.
    if (m_ordonneeMax <= 0)
        return; // not loaded yet: the first layout draws
    FullRedraw(*this, m_ordonneeMax);
    m_picBlackBody->Refresh();
}
