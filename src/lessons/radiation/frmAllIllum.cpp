/*
 * Builds the illuminant window: a graph in a frame, a vertical slider holding the negated ordinate
 * maximum, fifteen illuminant check boxes and the display options. Nearly every control ends in
 * drawAll. That method reads the controls through view() into an IlluminantsView, then calls
 * DessinAxesIlluminants and DessinCourbesIlluminants. The option check boxes instead repaint the
 * background stored in m_picHidden and redraw only the curves. Nothing is drawn until Form_Resize
 * has laid out the graph once and set m_laidOut. The copy button puts a signed copy of the graph
 * on the clipboard.
 */
#include "lessons/radiation/frmAllIllum.h"

#include "lessons/radiation/frmRadiationParts.h"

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

// This is the entry of Mnu_Spectre that is checked while the window is open and unchecked on
// unload.
constexpr int kMenuIndex = 7;
constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kWhite = 0xFFFFFF;

} // namespace

frmAllIllum::frmAllIllum() : vb::LessonForm(QStringLiteral("frmAllIllum"))
{
    setCaption(QStringLiteral("Profils spectraux de certains illuminants"));
    radiation_windows::setControlsFont(this);
    // Restored, the display frame fits under the unit frame and the graph is
    // large enough for its axis titles and tick labels to stand apart.
    vb::setTwipsGeometry(this, 0, 0, 15300, 9900);

    lblTitre = createTitleLabel(QStringLiteral("PROFILS SPECTRAUX"));

    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));

    m_picIllum = new vb::PictureBox(fraCadre);
    m_picIllum->setObjectName(QStringLiteral("picIllum"));
    m_picIllum->setBorderStyle(1);
    // Black here matches the default "fond noir" option set below.
    m_picIllum->setBackColor(kBlack);

    sldOrdoMax = new vb::Slider(Qt::Vertical, fraCadre);
    sldOrdoMax->setObjectName(QStringLiteral("sldOrdoMax"));
    sldOrdoMax->setSmallChange(10);
    sldOrdoMax->setLargeChange(10);
    sldOrdoMax->setTickFrequency(10);
    vb::setTwipsGeometry(sldOrdoMax, 0, 0, 675, 2000);

    cmdCopy = radiation_windows::createCopyButton(fraCadre);

    fraUnit = radiation_windows::createUnitFrame(fraCadre, optUnit);

    fraAffichage = new vb::Frame(QStringLiteral("Affichage"), fraCadre);
    fraAffichage->setObjectName(QStringLiteral("fraAffichage"));
    vb::setTwipsGeometry(fraAffichage, 0, 0, 3555, 7215);

    fraIllum = new vb::Frame(QStringLiteral("Illuminants de la CIE"), fraAffichage);
    fraIllum->setObjectName(QStringLiteral("fraIllum"));
    vb::setTwipsGeometry(fraIllum, 120, 300, 3315, 4875);
    // Top to bottom as they stand in the frame; D65 (index 14) comes third.
    const struct {
        int index;
        const char* caption;
    } illuminants[] = {
        {0, "A : source à incandescence"},
        {1, "C : lumière du jour moyenne"},
        {14, "D65 : lumière du jour à midi"},
        {2, "F1 : lumière du jour fluorescente"},
        {3, "F2 : banc fluorescent froid"},
        {4, "F3 : banc fluorescent"},
        {5, "F4 : banc fluorescent chaud"},
        {6, "F5 : lumière du jour fluorescente"},
        {7, "F6 : banc lumineuxr fluorescent"},
        {8, "F7 : simulateur de D65"},
        {9, "F8 : simulateur de D50"},
        {10, "F9 : blanc froid deluxe fluorescent"},
        {11, "F10 : Philips TL85, Ultralume 50"},
        {12, "F11 : Philips TL84, Ultralume 40"},
        {13, "F12 : Philips TL83, Ultralume 30"},
    };
    // Each row sits 300 twips below the one before. Indexes 0 to 14 each appear once, so every
    // slot of chkIllum receives a box.
    for (int row = 0; row < kIlluminantCount; ++row) {
        const auto& il = illuminants[row];
        auto* box = new vb::CheckBox(QString::fromUtf8(il.caption), fraIllum);
        box->setObjectName(QStringLiteral("chkIllum(%1)").arg(il.index));
        vb::setTwipsGeometry(box, 180, 300 + 300 * row, 3075, 255);
        chkIllum[static_cast<std::size_t>(il.index)] = box;
    }
    // Illuminant A is the only curve shown at first.
    chkIllum[0]->setValue(1);

    fraColor = new vb::Frame(QStringLiteral("Couleur des courbes"), fraAffichage);
    fraColor->setObjectName(QStringLiteral("fraColor"));
    vb::setTwipsGeometry(fraColor, 120, 5220, 3315, 675);
    optColor[0] = new vb::OptionButton(QStringLiteral("Noir/Blanc"), fraColor);
    vb::setTwipsGeometry(optColor[0], 480, 300, 1455, 195);
    optColor[1] = new vb::OptionButton(QStringLiteral("Aléatoire"), fraColor);
    vb::setTwipsGeometry(optColor[1], 2040, 300, 1215, 195);
    // Random curve colours are the default.
    optColor[1]->setValue(true);

    chkOption[0] = new vb::CheckBox(QStringLiteral("Désignation de l'illuminant"), fraAffichage);
    vb::setTwipsGeometry(chkOption[0], 300, 6060, 3135, 255);
    chkOption[1] = new vb::CheckBox(QStringLiteral("Spectre continu de la lumière visible"), fraAffichage);
    vb::setTwipsGeometry(chkOption[1], 300, 6420, 3135, 255);

    optFond[0] = new vb::OptionButton(QStringLiteral("fond noir"), fraAffichage);
    vb::setTwipsGeometry(optFond[0], 480, 6840, 1215, 255);
    optFond[1] = new vb::OptionButton(QStringLiteral("fond blanc"), fraAffichage);
    vb::setTwipsGeometry(optFond[1], 1740, 6840, 1335, 255);
    optFond[0]->setValue(true);
    for (int i = 0; i < 2; ++i) {
        optColor[i]->setObjectName(QStringLiteral("optColor(%1)").arg(i));
        chkOption[i]->setObjectName(QStringLiteral("chkOption(%1)").arg(i));
        optFond[i]->setObjectName(QStringLiteral("optFond(%1)").arg(i));
    }

    // Scroll only snaps the value while the thumb is dragged. Change and Click redraw, and Click
    // also snaps first.
    connect(sldOrdoMax, &vb::Slider::Change, this, [this] { drawAll(); });
    connect(sldOrdoMax, &vb::Slider::Scroll, this, [this] { snapSlider(); });
    connect(sldOrdoMax, &vb::Slider::Click, this, [this] {
        snapSlider();
        drawAll();
    });
    for (auto* box : chkIllum)
        connect(box, &vb::CheckBox::Click, this, [this] { drawAll(); });
    for (int i = 0; i < 2; ++i) {
        connect(optColor[i], &vb::OptionButton::Click, this, [this] { drawAll(); });
        connect(optUnit[i], &vb::OptionButton::Click, this, [this] { drawAll(); });
        connect(optFond[i], &vb::OptionButton::Click, this, [this, i] { optFond_Click(i); });
        connect(chkOption[i], &vb::CheckBox::Click, this, [this] { chkOption_Click(); });
    }
    connect(cmdCopy, &vb::CommandButton::Click, this, [this] { cmdCopy_Click(); });
}

frmAllIllum::~frmAllIllum() = default;

IlluminantsView frmAllIllum::view()
{
    // The two empty braces are the shown and captions arrays, filled slot by slot below.
    IlluminantsView v{*m_picIllum,
                      m_picHidden,
                      m_picCopy,
                      sldOrdoMax->Value(),
                      optUnit[0]->Value(),
                      optColor[0]->Value(),
                      chkOption[0]->Value() == 1,
                      chkOption[1]->Value() == 1,
                      {},
                      {}};
    for (std::size_t i = 0; i < chkIllum.size(); ++i) {
        v.shown[i] = chkIllum[i]->Value() == 1;
        v.captions[i] = chkIllum[i]->Caption();
    }
    return v;
}

void frmAllIllum::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Spectre"), kMenuIndex, true);
    // The value runs from -270 to -40, so the ordinate maximum is 40 to 270. It starts at -270,
    // the largest maximum.
    sldOrdoMax->setMax(-40);
    sldOrdoMax->setMin(-270);
    sldOrdoMax->setValue(-270);
}

void frmAllIllum::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Spectre"), kMenuIndex, false);
}

void frmAllIllum::Form_Resize()
{
    const auto l =
        radiation_windows::layOutCommonFrame(*this, lblTitre, fraCadre, fraUnit, fraAffichage, cmdCopy);
    // When the common layout yields nothing, the graph keeps its size and m_laidOut is left
    // unchanged.
    if (!l)
        return;
    const double cadreW = l->cadreW;
    const double cadreH = l->cadreH;
    const double unitTop = l->unitTop;
    const QRectF aff = vb::twipsGeometry(fraAffichage);

    const double sliderW = vb::twipsGeometry(sldOrdoMax).width();
    // The graph takes the frame's width minus the display frame, the slider and 480 twips of
    // margins. It never goes below 0.
    const double graphW = std::max(cadreW - aff.width() - 480 - sliderW, 0.0);
    // The height leaves 360 twips of margin, with at least 120 twips.
    const double graphH = std::max(cadreH - 240 - 120, 120.0);
    vb::setTwipsGeometry(m_picIllum, 120, unitTop, graphW, graphH);
    vb::setTwipsGeometry(sldOrdoMax, 120 + graphW + 120, unitTop, sliderW, graphH);
    // picCopy is sized to the graph's pixels, so the copy composed in it matches the graph.
    m_picCopy.setSurfaceSize(m_picIllum->pixelsWide(), m_picIllum->pixelsHigh());

    m_laidOut = true;
    drawAll();
}

void frmAllIllum::drawAll()
{
    // Before the first layout the graph has no size yet: that layout draws.
    if (!m_laidOut)
        return;
    DessinAxesIlluminants(view());
    DessinCourbesIlluminants(view(), *vb::services().random);
    m_picIllum->Refresh();
}

void frmAllIllum::snapSlider()
{
    // Whole tens, halves to the even ten.
    const int tens = vb::CInt(std::abs(sldOrdoMax->Value()) / 10.0);
    sldOrdoMax->setValue(-10 * tens);
}

void frmAllIllum::optFond_Click(int Index)
{
    // A new background colour needs a full redraw, because the axes are drawn to match it.
    m_picIllum->setBackColor(Index == 0 ? kBlack : kWhite);
    drawAll();
}

void frmAllIllum::chkOption_Click()
{
    // When no background is stored yet, the graph is only refreshed and no curves are drawn.
    if (!repaintGraphBackground(*m_picIllum, m_picHidden)) {
        m_picIllum->Refresh();
        return;
    }
    DessinCourbesIlluminants(view(), *vb::services().random);
    m_picIllum->Refresh();
}

void frmAllIllum::cmdCopy_Click()
{
    // The slider value is negated, so its absolute value is the ordinate maximum that
    // illuminantsScale and the signature position use.
    const double a = std::abs(sldOrdoMax->Value());
    const QString signature = vb::graphSignature();
    // The signature runs up along the right edge from the abscissa axis: its
    // height turned into abscissa units in the proportion of the graph's spans.
    const double h = textHeightOf(*m_picIllum, signature);
    // The x position moves left as the text grows: 580 abscissa units over an ordinate span of
    // 1.10 × a. The signature starts at y = 0, the abscissa axis.
    vb::services().clipboard->putImage(composeSignedCopy(*m_picIllum, m_picCopy,
                                                         illuminantsScale(static_cast<int>(a)), signature,
                                                         850 - 580 * h / (1.10 * a), 0));
}
