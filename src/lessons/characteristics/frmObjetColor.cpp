/*
 * Builds the objects lesson: a flag image with the filter shape drawn over it, eight preset lights
 * and three vertical bars for red, green and blue. A preset sets the three bars. Each bar change
 * recolours the filter from all three values, unmarks the presets and updates that bar's
 * percentage. loadFlag puts the resource picture both in the hidden picture box, which keeps its
 * natural size, and in the stretched image, so fitFlag can work out the image size again on each
 * resize. The filter always takes the image's geometry after each fit.
 */
#include "lessons/characteristics/frmObjetColor.h"

#include "lessons/characteristics/Flag.h"
#include "lessons/characteristics/frmFlag.h"
#include "lessons/characteristics/frmSynthLayout.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Shape.h"
#include "platform/resources/Resources.h"

#include <algorithm>

using SynthLayout::centreLabel;

namespace {

constexpr double kFraLumW = 3855, kFraLumH = 1455;
// Horizontal centres, in twips inside fraColor, of the red, green and blue columns; the label
// tops, the bar top and the bar width follow.
constexpr double kColumnCentre[3] = {640, 1927, 3215};
constexpr double kNameTop = 300, kPercentTop = 600, kBarTop = 900, kBarW = 255;

// One preset light: its caption and the three bar values it sets, each from 0 to 255.
struct Light {
    const char* caption;
    int r, g, b;
};
// The order matches the optLum indices. For example, index 4 sets all three bars to 0, which under
// the mask pen turns the whole flag black.
constexpr Light kLights[8] = {
    {"lumière blanche", 255, 255, 255}, {"lumière rouge", 255, 0, 0},   {"lumière verte", 0, 255, 0},
    {"lumière bleue", 0, 0, 255},       {"non éclairé", 0, 0, 0},       {"lumière magenta", 255, 0, 255},
    {"lumière cyan", 0, 255, 255},      {"lumière jaune", 255, 255, 0},
};

} // namespace

frmObjetColor::frmObjetColor() : vb::LessonForm(QStringLiteral("frmObjetColor"))
{
    setCaption(QStringLiteral("Couleur des objets"));
    vb::setTwipsGeometry(this, 0, 0, 10500, 7000);

    lblTitre = createTitleLabel(QStringLiteral(" COULEUR DES OBJETS"));

    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));

    picHidden = new vb::PictureBox(fraCadre);
    picHidden->setObjectName(QStringLiteral("picHidden"));
    picHidden->hide();

    imgFlag = new vb::ImageControl(fraCadre);
    imgFlag->setObjectName(QStringLiteral("imgFlag"));
    imgFlag->setToolTip(QStringLiteral("Cliquer pour charger un autre drapeau"));
    vb::setTwipsGeometry(imgFlag, 180, 180, 3750, 2505);

    // Created after the flag, so that it draws over it.
    shpFiltre = new vb::Shape(fraCadre);
    shpFiltre->setObjectName(QStringLiteral("shpFiltre"));
    shpFiltre->setShape(vb::Shape::Rectangle);
    shpFiltre->setFillStyle(0);

    fraLum = new vb::Frame(QStringLiteral("Lumière colorée : "), fraCadre);
    fraLum->setObjectName(QStringLiteral("fraLum"));
    vb::setTwipsGeometry(fraLum, 0, 180, kFraLumW, kFraLumH);
    for (int i = 0; i < 8; ++i) {
        optLum[i] = new vb::OptionButton(QString::fromUtf8(kLights[i].caption), fraLum);
        optLum[i]->setObjectName(QStringLiteral("optLum(%1)").arg(i));
        // The first four presets go in the left column and the other four in the right one, with
        // rows 270 twips apart given by i%4.
        vb::setTwipsGeometry(optLum[i], i < 4 ? 180 : 2040, 300 + 270 * (i % 4), 1755, 255);
    }

    fraColor = new vb::Frame(QStringLiteral("Variation de l'intensité  : "), fraCadre);
    fraColor->setObjectName(QStringLiteral("fraColor"));
    vb::setTwipsGeometry(fraColor, 0, 180 + kFraLumH + 180, kFraLumW, 3000);
    const char* names[] = {"ROUGE", "VERT", "BLEU"};
    QFont nameFont(QStringLiteral("Arial"));
    nameFont.setPointSizeF(9.75);
    nameFont.setBold(true);
    for (int i = 0; i < 3; ++i) {
        lblNom[i] = SynthLayout::channelLabel(fraColor, QString::fromUtf8(names[i]), i);
        lblNom[i]->setObjectName(QStringLiteral("Label%1").arg(i + 2));
        lblNom[i]->setFont(nameFont);
        lblNom[i]->fitToText();
        centreLabel(lblNom[i], kColumnCentre[i], kNameTop);

        lblColor[i] = new vb::Label(QStringLiteral("S=100%"), fraColor);
        lblColor[i]->setObjectName(QStringLiteral("lblColor(%1)").arg(i));
        lblColor[i]->setAutoSize(true);
        lblColor[i]->fitToText();
        centreLabel(lblColor[i], kColumnCentre[i], kPercentTop);

        vsbColor[i] = new vb::ScrollBar(Qt::Vertical, fraColor);
        vsbColor[i]->setObjectName(QStringLiteral("vsbColor(%1)").arg(i));
        // The range is given from 255 down to 0, and every value stays within 0..255, the range
        // RGB takes.
        vsbColor[i]->setRange(255, 0);
        vsbColor[i]->setSmallChange(1);
        vsbColor[i]->setLargeChange(20);
        vsbColor[i]->setValue(255);
        vb::setTwipsGeometry(vsbColor[i], kColumnCentre[i] - kBarW / 2, kBarTop, kBarW, 1800);
    }

    connect(imgFlag, &vb::ImageControl::Click, this, [this] { imgFlag_Click(); });
    for (int i = 0; i < 8; ++i)
        connect(optLum[i], &vb::OptionButton::Click, this, [this, i] { optLum_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(vsbColor[i], &vb::ScrollBar::Change, this, [this, i] { vsbColor_Change(i); });
}

void frmObjetColor::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Color"), 0, true);
    // The bars are set before the white preset is marked, because each bar change clears the
    // preset group and would otherwise unmark it.
    for (auto* bar : vsbColor)
        bar->setValue(255);
    imgFlag->setStretch(true);
    picHidden->setAutoSize(true);
    // The mask pen keeps, for each pixel, only the bits it shares with the fill. For example, a
    // red pixel (255,0,0) stays red under yellow light (255,255,0) and turns black under cyan
    // light (0,255,255).
    shpFiltre->setDrawMode(vb::vbMaskPen);
    shpFiltre->setBorderStyle(0);
    optLum[0]->setValue(true);
    // A white fill leaves every flag pixel as it is.
    shpFiltre->setFillColor(vb::vbWhite);
    NbFlag = 8;
    Flag::ChargeDrapeau(8);
}

void frmObjetColor::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Color"), 0, false);
    // The picker works for this window only: it doesn't stay above other
    // programs once the lesson is closed.
    frmFlag::hidePicker();
}

void frmObjetColor::Form_Resize()
{
    // placeCadre positions the frame under the title and returns its rectangle in twips, which the
    // rest of the layout works from.
    const QRectF cadre = SynthLayout::placeCadre(*this, lblTitre, fraCadre, 180, 680, 680);
    const double cadreW = cadre.width(), cadreH = cadre.height();

    // The light frame keeps a 180-twip margin from the right edge of the main frame.
    const double lumLeft = cadreW - kFraLumW - 180;
    vb::setTwipsPosition(fraLum, lumLeft, 180);
    // The colour frame takes the height left below the light frame, and at least 120. For example,
    // a main frame 5000 high gives 5000-1455-540 = 3005.
    const double colorH = std::max(cadreH - kFraLumH - 540, 120.0);
    vb::setTwipsGeometry(fraColor, lumLeft, 180 + kFraLumH + 180, kFraLumW, colorH);
    // The bars fill the colour frame below their top, less a 120-twip bottom margin, and are at
    // least 120 high. With colorH=3005 they are 3005-900-120 = 1985 high.
    double barH = colorH - kBarTop - 120;
    if (barH < 120)
        barH = 120;
    for (size_t i = 0; i < 3; ++i)
        vb::setTwipsGeometry(vsbColor[i], kColumnCentre[i] - kBarW / 2, kBarTop, kBarW, barH);

    fitFlag();
}

void frmObjetColor::fitFlag()
{
    const QRectF cadre = vb::twipsGeometry(fraCadre);
    // The natural size is read from the hidden picture box because imgFlag stretches, so its own
    // size no longer tells the picture's size.
    const QSizeF natural(vb::pxToTwips(picHidden->Picture().width()),
                         vb::pxToTwips(picHidden->Picture().height()));
    const QSizeF size = Flag::fitFlag(natural, cadre.width(), cadre.height(), kFraLumW);
    vb::setTwipsGeometry(imgFlag, 180, 180, size.width(), size.height());
    // The filter copies the image's geometry, so the light covers the flag exactly.
    shpFiltre->setGeometry(imgFlag->geometry());
}

void frmObjetColor::loadFlag(int Index)
{
    // Flag Index uses resource picture Index+2, so flags 0 to 29 use pictures 2 to 31.
    const QImage flag = vb::LoadResPicture(Index + 2);
    picHidden->setPicture(flag);
    imgFlag->setPicture(flag);
    // The fit keeps the flag's left and top: only its size follows the picture.
    const QRectF cadre = vb::twipsGeometry(fraCadre);
    const QRectF at = vb::twipsGeometry(imgFlag);
    const QSizeF size = Flag::fitFlag(QSizeF(vb::pxToTwips(flag.width()), vb::pxToTwips(flag.height())),
                                      cadre.width(), cadre.height(), kFraLumW);
    // Unlike fitFlag, which always places the flag at 180,180, this keeps the image's current left
    // and top.
    vb::setTwipsGeometry(imgFlag, at.left(), at.top(), size.width(), size.height());
    shpFiltre->setGeometry(imgFlag->geometry());
}

void frmObjetColor::imgFlag_Click()
{
    frmFlag::showPicker();
}

void frmObjetColor::optLum_Click(int Index)
{
    const Light& light = kLights[Index];
    vsbColor[0]->setValue(light.r);
    vsbColor[1]->setValue(light.g);
    vsbColor[2]->setValue(light.b);
    // Each of the three setValue calls above raises a bar change that clears the preset group, so
    // the clicked preset is marked again last.
    optLum[static_cast<size_t>(Index)]->setValue(true);
}

void frmObjetColor::vsbColor_Change(int Index)
{
    // Moving any bar by hand unmarks the preset, since the light then matches none of them.
    vb::clearOptionGroup(fraLum);
    // All three bars are read, whichever bar moved.
    shpFiltre->setFillColor(vb::RGB(vsbColor[0]->Value(), vsbColor[1]->Value(), vsbColor[2]->Value()));
    const auto i = static_cast<size_t>(Index);
    // For example, a value of 128 gives 128*100/255 = 50.2, which the "##0" format shows as
    // "S=50%".
    lblColor[i]->setCaption(QStringLiteral("S=") +
                            vb::Format(vsbColor[i]->Value() * 100 / 255.0, QStringLiteral("##0")) +
                            QStringLiteral("%"));
    // The caption's width changes with its digits, so the label is centred on its column again.
    centreLabel(lblColor[i], kColumnCentre[i], kPercentTop);
}

namespace Flag {

void ChargeDrapeau(int Index)
{
    if (auto* w = dynamic_cast<frmObjetColor*>(vb::Forms::find(QStringLiteral("frmObjetColor"))))
        w->loadFlag(Index);
}

} // namespace Flag
