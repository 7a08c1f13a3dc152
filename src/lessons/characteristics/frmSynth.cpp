/*
 * Builds the colour-synthesis window and keeps its three shapes in step with the controls. The
 * option buttons choose additive or subtractive mixing, each check box shows or hides one shape,
 * and each scroll bar sets one primary's level. Every colour change goes through setColour, which
 * stores the colour in Color1 to Color3 and fills the matching shape. PlaceDisques then clears the
 * picture and places the shapes again. Form_Resize sizes the frame, the square picture and the
 * bars, and a click on the picture hands the window to the full-screen view.
 */
#include "lessons/characteristics/frmSynth.h"

#include "lessons/characteristics/SynthColor.h"
#include "lessons/characteristics/frmPleinEcran.h"
#include "lessons/characteristics/frmSynthLayout.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Shape.h"
#include "resources/LessonPointers.h"

#include <algorithm>

using SynthLayout::centreLabel;

namespace {

// The three columns of the primaries in fraVar: their centres, in twips.
constexpr double kColumnCentre[3] = {600, 1470, 2340};
// Size of fraType. fraVar takes the same width and starts 120 below it, and Form_Resize subtracts
// this height when it sizes fraVar.
constexpr double kFraTypeW = 2895, kFraTypeH = 1095;
// Top and width of every bar in fraVar. Each bar is centred on its kColumnCentre entry, so the
// first one spans 472.5 to 727.5.
constexpr double kVsbTop = 1380, kVsbW = 255;

} // namespace

frmSynth::frmSynth() : vb::LessonForm(QStringLiteral("frmSynth"))
{
    setCaption(QStringLiteral("Synthèses des couleurs"));
    vb::setTwipsGeometry(this, 0, 0, 10500, 7500);

    lblTitre = createTitleLabel(QStringLiteral(" SYNTHESE ADDITIVE"));

    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));

    fraType = new vb::Frame(QStringLiteral("Type de synthèse : "), fraCadre);
    fraType->setObjectName(QStringLiteral("fraType"));
    vb::setTwipsGeometry(fraType, 120, 180, kFraTypeW, kFraTypeH);
    const char* types[] = {"additive", "soustractive"};
    for (int i = 0; i < 2; ++i) {
        optsynthese[i] = new vb::OptionButton(QString::fromUtf8(types[i]), fraType);
        optsynthese[i]->setObjectName(QStringLiteral("optsynthese(%1)").arg(i));
        vb::setTwipsGeometry(optsynthese[i], 360, 360 + 360 * i, 2295, 255);
    }
    // Additive starts selected, which matches the additive title and the black picture with
    // circles that Form_Load sets up.
    optsynthese[0]->setValue(true);

    fraVar = new vb::Frame(QStringLiteral("Variation des couleurs primaires : "), fraCadre);
    fraVar->setObjectName(QStringLiteral("fraVar"));
    vb::setTwipsGeometry(fraVar, 120, 180 + kFraTypeH + 120, kFraTypeW, 4000);
    const char* names[] = {" ROUGE ", " VERT ", " BLEU "};
    for (int i = 0; i < 3; ++i) {
        const double cx = kColumnCentre[i];
        lblLibelle[i] = SynthLayout::channelLabel(fraVar, QString::fromUtf8(names[i]), i);
        lblLibelle[i]->setObjectName(QStringLiteral("lblLibelle(%1)").arg(i));
        centreLabel(lblLibelle[i], cx, 360);

        chkColor[i] = new vb::CheckBox(QString(), fraVar);
        chkColor[i]->setObjectName(QStringLiteral("chkColor(%1)").arg(i));
        vb::setTwipsGeometry(chkColor[i], cx - 105, 700, 255, 255);
        chkColor[i]->setValue(1);

        lblColor[i] = new vb::Label(QStringLiteral("S=100%"), fraVar);
        lblColor[i]->setObjectName(QStringLiteral("lblColor(%1)").arg(i));
        lblColor[i]->setAutoSize(true);
        lblColor[i]->fitToText();
        centreLabel(lblColor[i], cx, 1060);

        vsbColor[i] = new vb::ScrollBar(Qt::Vertical, fraVar);
        vsbColor[i]->setObjectName(QStringLiteral("vsbColor(%1)").arg(i));
        // The range is passed as 100 then 0 and the bar starts at 100, the level its S=100%
        // caption shows.
        vsbColor[i]->setRange(100, 0);
        vsbColor[i]->setSmallChange(1);
        vsbColor[i]->setLargeChange(10);
        vsbColor[i]->setValue(100);
        vb::setTwipsGeometry(vsbColor[i], cx - kVsbW / 2, kVsbTop, kVsbW, 2000);
    }

    picX = new vb::PictureBox(fraCadre);
    picX->setObjectName(QStringLiteral("picX"));
    picX->setBorderStyle(1);
    picX->setToolTip(QStringLiteral("Cliquez sur l'image pour être en plein écran"));
    picX->setMousePointer(lesson_pointers::fullScreenPointer());
    // The shapes are children of the picture, so PlaceDisques positions them in the picture's own
    // pixel space.
    for (int i = 0; i < 3; ++i) {
        shpColor[i] = new vb::Shape(picX);
        shpColor[i]->setObjectName(QStringLiteral("shpColor(%1)").arg(i));
        shpColor[i]->setFillStyle(0);
        shpColor[i]->setBorderStyle(0);
    }

    // The handlers are connected only after every control has its starting value, so none of the
    // setValue calls above reach them.
    for (int i = 0; i < 2; ++i)
        connect(optsynthese[i], &vb::OptionButton::Click, this, [this, i] { optsynthese_Click(i); });
    for (int i = 0; i < 3; ++i) {
        connect(vsbColor[i], &vb::ScrollBar::Change, this, [this, i] { vsbColor_Change(i); });
        connect(chkColor[i], &vb::CheckBox::Click, this, [this, i] { chkColor_Click(i); });
    }
    connect(picX, &vb::PictureBox::Click, this, [this] { picX_Click(); });
}

void frmSynth::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Synth"), 0, true);
    // Captions are formatted from each bar's current value with ##0, so a level of 100 reads "100
    // %".
    for (int i = 0; i < 3; ++i)
        lblColor[i]->setCaption(vb::Format(vsbColor[i]->Value(), QStringLiteral("##0")) +
                                QStringLiteral(" %"));
    // A black background under merge-pen circles is the additive setup, the same one
    // optsynthese_Click(0) applies.
    picX->setBackColor(vb::vbBlack);
    for (auto* shp : shpColor) {
        shp->setShape(vb::Shape::Circle);
        shp->setDrawMode(vb::vbMergePen);
    }
    // Each primary starts at full level. setColour also fills Color1 to Color3 for the full-screen
    // view.
    setColour(0, vb::RGB(255, 0, 0));
    setColour(1, vb::RGB(0, 255, 0));
    setColour(2, vb::RGB(0, 0, 255));
}

void frmSynth::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Synth"), 0, false);
}

void frmSynth::Form_Resize()
{
    // The frame is placed 120 from the left, as wide as the window less 480, and as high as the
    // window less the title and 720.
    const QRectF cadre = SynthLayout::placeCadre(*this, lblTitre, fraCadre, 120, 480, 720);
    const double cadreW = cadre.width(), cadreH = cadre.height();

    // The square picture, centred in the space right of the frames; hidden
    // when no room is left above and below it.
    double s = std::max(cadreH - 360, 120.0);
    // The side is the frame height less 360, at least 120, then capped by the width left beside
    // fraType. For example, cadreW 9780 and cadreH 6300 give s = min(5940, 6525) = 5940.
    s = std::min(s, cadreW - kFraTypeW - 360);
    // The picture is centred in the strip that starts 120 right of fraType. With the numbers
    // above, left = 3135 + 292.5 = 3427.5 and top = 180.
    const double left = 120 + kFraTypeW + 120 + (cadreW - kFraTypeW - 360 - s) / 2;
    const double top = (cadreH - s) / 2;
    vb::setTwipsGeometry(picX, left, std::max(top, 0.0), std::max(s, 0.0), std::max(s, 0.0));
    // While s follows the height, top is 180 and the picture shows. With cadreH 300, s is clamped
    // to 120, top falls to 90 and the picture hides.
    picX->setVisible(top > 120);

    // fraVar's top is 1395, so unless clamped its bottom sits 120 above the frame's bottom. cadreH
    // 6300 gives varH 4785 and bars 3285 high.
    const double varH = std::max(cadreH - kFraTypeH - 420, 120.0);
    const QRectF var = vb::twipsGeometry(fraVar);
    vb::setTwipsGeometry(fraVar, var.left(), var.top(), var.width(), varH);
    double vsbH = varH - kVsbTop - 120;
    if (vsbH < 120)
        vsbH = 120;
    for (int i = 0; i < 3; ++i)
        vb::setTwipsGeometry(vsbColor[i], kColumnCentre[i] - kVsbW / 2, kVsbTop, kVsbW, vsbH);

    // The picture may have changed size, so the shapes are placed again on its new scale.
    characteristics::SynthColor::PlaceDisques(*picX, shpColor);
}

bool frmSynth::additive() const
{
    // The mode is read from the first option button alone.
    return optsynthese[0]->Value();
}

void frmSynth::setColour(int Index, vb::Color colour)
{
    (Index == 0 ? Color1 : Index == 1 ? Color2 : Color3) = colour;
    shpColor[static_cast<size_t>(Index)]->setFillColor(colour);
}

void frmSynth::setLibelle(int Index, const QString& text, vb::Color back)
{
    vb::Label* label = lblLibelle[static_cast<size_t>(Index)];
    label->setCaption(text);
    label->setBackColor(back);
    // The label is centred again because a new caption changes the auto-sized label's width.
    centreLabel(label, kColumnCentre[Index], 360);
}

void frmSynth::optsynthese_Click(int Index)
{
    const bool add = Index == 0;
    lblTitre->setCaption(add ? QStringLiteral("SYNTHESE ADDITIVE") : QStringLiteral("SYNTHESE SOUSTRACTIVE"));
    applyTitleRule(lblTitre);
    if (add) {
        setLibelle(0, QStringLiteral("ROUGE"), vb::vbRed);
        setLibelle(1, QStringLiteral(" VERT "), vb::vbGreen);
        setLibelle(2, QStringLiteral(" BLEU "), vb::vbBlue);
        // Blue is dark, so its caption is white. The subtractive magenta label sets it back to
        // black.
        lblLibelle[2]->setForeColor(vb::vbWhite);
    } else {
        setLibelle(0, QStringLiteral("JAUNE"), vb::vbYellow);
        setLibelle(1, QStringLiteral(" CYAN "), vb::vbCyan);
        setLibelle(2, QStringLiteral("MAGENTA"), vb::vbMagenta);
        lblLibelle[2]->setForeColor(vb::vbBlack);
    }
    // Each colour is recomputed from its bar's current level in the new mode, so the levels carry
    // over when the mode changes.
    for (int i = 0; i < 3; ++i)
        setColour(
            i, characteristics::SynthColor::primaryColour(add, i, vsbColor[static_cast<size_t>(i)]->Value()));
    picX->setBackColor(add ? vb::vbBlack : vb::vbWhite);
    for (auto* shp : shpColor) {
        // The merge pen over black and the mask pen over white are what make overlaps add or
        // subtract.
        shp->setDrawMode(add ? vb::vbMergePen : vb::vbMaskPen);
        shp->setShape(add ? vb::Shape::Circle : vb::Shape::Square);
    }
    characteristics::SynthColor::PlaceDisques(*picX, shpColor);
}

void frmSynth::vsbColor_Change(int Index)
{
    const int v = vsbColor[static_cast<size_t>(Index)]->Value();
    // Only this primary is recomputed, in the current mode. All shapes are placed again because
    // PlaceDisques clears the picture.
    setColour(Index, characteristics::SynthColor::primaryColour(additive(), Index, v));
    characteristics::SynthColor::PlaceDisques(*picX, shpColor);
    vb::Label* label = lblColor[static_cast<size_t>(Index)];
    label->setCaption(QStringLiteral("S=") + vb::Str(v) + QStringLiteral(" %"));
    // The caption reads S= followed by the level, and the label is centred again on its column
    // because its width follows the digits.
    centreLabel(label, kColumnCentre[Index], 1060);
}

void frmSynth::chkColor_Click(int Index)
{
    // Only a value of 1 shows the shape, and any other value hides it. The fill colour is kept, so
    // ticking the box again brings the shape back at its level.
    shpColor[static_cast<size_t>(Index)]->setVisible(chkColor[static_cast<size_t>(Index)]->Value() == 1);
}

void frmSynth::picX_Click()
{
    frmPleinEcran::showFor(this);
}
