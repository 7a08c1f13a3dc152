/*
 * Builds the hue window. Three bars from 0 to 255 give a red, green and blue colour, shown as a
 * hue wheel with six colour buttons set around it, a dot at the colour's hue and a white bar for
 * its smallest component. Every bar change, colour button, palette choice, activation and resize
 * ends in DessinRoueTeinte or DessinCurseurTeinte, which read all three bars again. Each
 * activation draws a random colour, except while m_choosing marks the palette dialog as open. The
 * colour buttons are created at 0,0 and placed only by DessinRoueTeinte.
 */
#include "lessons/characteristics/frmTeinte.h"

#include "colour/Customize_Color_CommonDialog.h"
#include "lessons/characteristics/CursorTeinte.h"
#include "lessons/characteristics/MiseEnPage.h"
#include "lessons/characteristics/frmCharacteristicsWidgets.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"
#include "platform/resources/Resources.h"
#include "platform/services/Services.h"

using characteristics::namedFont;

namespace {

// Multiplying a pixel size by this gives twips, which is how Form_Resize converts the window size.
constexpr double kTwips = vb::TwipsPerPixel;

} // namespace

frmTeinte::frmTeinte() : vb::LessonForm(QStringLiteral("frmTeinte"))
{
    setCaption(QStringLiteral("Teinte"));
    // Restored, the buttons centred on the wheel's sides keep clear of the frame's
    // edge and of the colour frames.
    vb::setTwipsGeometry(this, 0, 0, 10800, 7800);

    lblTitre = createTitleLabel(QStringLiteral(" TEINTE "));
    fraCadre = characteristics::makeFrame(QString(), this, QStringLiteral("fraCadre"));

    picCircle = new vb::PictureBox(fraCadre);
    picCircle->setObjectName(QStringLiteral("picCircle"));
    picCircle->setBackColor(vb::vbButtonFace);
    picCircle->setForeColor(vb::vbWindowText);

    const auto colourButton = [this](const char* caption, const char* name, vb::Color colour, double w,
                                     bool bold) {
        auto* b = new vb::CommandButton(QString::fromUtf8(caption), fraCadre);
        b->setObjectName(QString::fromLatin1(name));
        b->setBackColor(colour);
        if (bold)
            b->setFont(namedFont(QStringLiteral("Arial"), 9.75, true));
        vb::setTwipsGeometry(b, 0, 0, w, 255);
        return b;
    };
    // The three primaries are bold and slightly wider than the secondaries. All six are only 255
    // high so they fit around the wheel.
    cmdRed = colourButton("ROUGE", "cmdRed", vb::RGB(255, 0, 0), 980, true);
    cmdGreen = colourButton("VERT", "cmdGreen", vb::RGB(0, 255, 0), 975, true);
    cmdBlue = colourButton("BLEU", "cmdBlue", vb::RGB(0, 0, 255), 975, true);
    cmdYellow = colourButton("Jaune", "cmdYellow", vb::RGB(255, 255, 0), 855, false);
    cmdCyan = colourButton("Cyan", "cmdCyan", vb::RGB(0, 255, 255), 850, false);
    cmdMagenta = colourButton("Magenta", "cmdMagenta", vb::RGB(255, 0, 255), 855, false);

    fraPalette = characteristics::makeFrame(QStringLiteral("Choisir une couleur dans la palette"), fraCadre,
                                            QStringLiteral("fraPalette"));
    vb::setTwipsGeometry(fraPalette, 0, 180, 3495, 1275);
    cmdPalette = new vb::CommandButton(QString(), fraPalette);
    cmdPalette->setObjectName(QStringLiteral("cmdPalette"));
    cmdPalette->setToolTip(QStringLiteral("Palette de couleurs"));
    vb::setTwipsGeometry(cmdPalette, 360, 300, 785, 810);
    chkViewButton = new vb::CheckBox(QStringLiteral("Afficher les boutons des couleurs"), fraPalette);
    chkViewButton->setObjectName(QStringLiteral("chkViewButton"));
    vb::setTwipsGeometry(chkViewButton, 1440, 480, 1755, 435);
    chkViewButton->setWordWrap(true);
    chkViewButton->setValue(1);

    fraColor = characteristics::makeFrame(QStringLiteral("Variation des couleurs : "), fraCadre,
                                          QStringLiteral("fraColor"));
    vb::setTwipsGeometry(fraColor, 0, 1635, 3495, 4000);

    // One bold font is shared by the four swatch labels above the bars.
    const QFont small = namedFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    const auto swatchLabel = [&](const char* caption, const char* name, double left, vb::Color back,
                                 vb::Color fore) {
        auto* l = new vb::Label(QString::fromUtf8(caption), fraColor);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(small);
        l->setAlignment(Qt::AlignHCenter);
        l->setBackColor(back);
        l->setForeColor(fore);
        l->setAutoSize(true);
        vb::setTwipsPosition(l, left, 480);
        l->fitToText();
        return l;
    };
    Label1 = swatchLabel("rouge", "Label1", 230, vb::RGB(255, 0, 0), vb::vbBlack);
    Label2 = swatchLabel("vert", "Label2", 1120, vb::RGB(0, 255, 0), vb::vbBlack);
    // Blue takes red text so the caption stays readable on the dark swatch.
    Label3 = swatchLabel("bleu", "Label3", 1960, vb::RGB(0, 0, 255), vb::RGB(255, 0, 0));
    Label4 = swatchLabel("blanc", "Label4", 2720, vb::vbWhite, vb::vbBlack);

    // The lefts of the four percentage labels. Index 3, under the white swatch, shows the share of
    // white rather than a bar's level.
    const double labelLeft[4] = {200, 1040, 1880, 2700};
    for (int i = 0; i < 4; ++i) {
        lblColor[i] = new vb::Label(QStringLiteral("S=100%"), fraColor);
        lblColor[i]->setObjectName(QStringLiteral("lblColor(%1)").arg(i));
        lblColor[i]->setAlignment(Qt::AlignHCenter);
        lblColor[i]->setAutoSize(true);
        vb::setTwipsPosition(lblColor[i], labelLeft[i], 840);
        lblColor[i]->fitToText();
    }

    // A grey strip the full height of the white column. shpBlanc starts at the same rectangle, and
    // DessinCurseurTeinte resizes it to show the white level against this grey.
    shpFondBlanc = new vb::Shape(fraColor);
    shpFondBlanc->setObjectName(QStringLiteral("shpFondBlanc"));
    shpFondBlanc->setBackStyle(1);
    shpFondBlanc->setBackColor(vb::RGB(224, 224, 224));
    shpFondBlanc->setBorderStyle(0);
    vb::setTwipsGeometry(shpFondBlanc, 2760, 1320, 495, 2000);
    shpBlanc = new vb::Shape(fraColor);
    shpBlanc->setObjectName(QStringLiteral("shpBlanc"));
    shpBlanc->setBackStyle(1);
    shpBlanc->setBackColor(vb::vbWindowBackground);
    shpBlanc->setBorderStyle(0);
    vb::setTwipsGeometry(shpBlanc, 2760, 1320, 495, 2000);

    const double barLeft[3] = {240, 1080, 1920};
    for (int i = 0; i < 3; ++i) {
        vsbColor[i] = new vb::ScrollBar(Qt::Vertical, fraColor);
        vsbColor[i]->setObjectName(QStringLiteral("vsbColor(%1)").arg(i));
        // The levels are colour components, 0 to 255. Every bar starts at full, so the design
        // colour is white.
        vsbColor[i]->setRange(0, 255);
        vsbColor[i]->setSmallChange(1);
        vsbColor[i]->setLargeChange(20);
        vsbColor[i]->setValue(255);
        vb::setTwipsGeometry(vsbColor[i], barLeft[i], 1080, 495, 2500);
    }

    // Handlers last: the design values above raise nothing.
    for (int i = 0; i < 3; ++i) {
        connect(vsbColor[i], &vb::ScrollBar::Change, this, [this, i] { vsbColor_Change(i); });
        connect(vsbColor[i], &vb::ScrollBar::Scroll, this, [this, i] { vsbColor_Scroll(i); });
    }
    // Each colour button sets the three levels at their extremes and gives the fixed captions that
    // match them.
    connect(cmdRed, &vb::CommandButton::Click, this,
            [this] { setColourButton(255, 0, 0, "S=100%", "S=0%", "S=0%"); });
    connect(cmdGreen, &vb::CommandButton::Click, this,
            [this] { setColourButton(0, 255, 0, "S=0%", "S=100%", "S=0%"); });
    connect(cmdBlue, &vb::CommandButton::Click, this,
            [this] { setColourButton(0, 0, 255, "S=0%", "S=0%", "S=100%"); });
    connect(cmdYellow, &vb::CommandButton::Click, this,
            [this] { setColourButton(255, 255, 0, "S=100%", "S=100%", "S=0%"); });
    connect(cmdCyan, &vb::CommandButton::Click, this,
            [this] { setColourButton(0, 255, 255, "S=0%", "S=100%", "S=100%"); });
    connect(cmdMagenta, &vb::CommandButton::Click, this,
            [this] { setColourButton(255, 0, 255, "S=100%", "S=0%", "S=100%"); });
    connect(cmdPalette, &vb::CommandButton::Click, this, &frmTeinte::cmdPalette_Click);
    connect(chkViewButton, &vb::CheckBox::Click, this, &frmTeinte::chkViewButton_Click);
}

frmTeinte::~frmTeinte() = default;

void frmTeinte::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Caract"), 0, true);
    // The palette button's picture is loaded from resource 1.
    cmdPalette->setPicture(vb::LoadResPicture(1));
}

void frmTeinte::Form_Activate()
{
    // Taking a colour from the dialog brings the window back to the front: that
    // is no new visit, and must not throw the chosen colour away.
    if (m_choosing)
        return;
    // Each real activation picks a fresh random colour. Each bar gets Int(rnd * 255), and each
    // redraw refreshes that bar's percentage label.
    auto& random = *vb::services().random;
    random.randomize();
    for (int i = 0; i < 3; ++i) {
        vsbColor[i]->setValue(int(vb::Int(random.rnd() * 255)));
        DessinRoueTeinte(i);
    }
}

void frmTeinte::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Caract"), 0, false);
}

void frmTeinte::Form_Resize()
{
    applyTitleRule(lblTitre);
    const QRectF palette = vb::twipsGeometry(fraPalette);
    // The frame and the square for the wheel are computed from the window size in twips, the
    // title's place and the palette's width.
    const auto layout = MiseEnPage::cadreEtCarre(width() * kTwips, height() * kTwips,
                                                 vb::twipsGeometry(lblTitre), palette.width());
    characteristics::placeTwips(fraCadre, layout.cadre);
    characteristics::placeTwips(picCircle, layout.carre);
    const double frameW = layout.cadre.width();
    const double frameH = layout.cadre.height();

    // The palette and colour frames are kept against the frame's right edge, 120 in.
    const double paletteLeft = frameW - 120 - palette.width();
    vb::setTwipsPosition(fraPalette, paletteLeft, 180);
    const double colorTop = 180 + palette.height() + 180;
    // The colour frame fills the height under the palette less 540. For example, frameH 6500 gives
    // colorH 4685, with bars 3425 high and a grey strip 3065 high.
    const double colorH = std::max(60.0, frameH - palette.height() - 540);
    vb::setTwipsGeometry(fraColor, paletteLeft, colorTop, 3495, colorH);

    // The bars start at 1080, so each ends 180 above the colour frame's bottom unless the 60 floor
    // applies.
    const double barH = std::max(60.0, colorH - 1080 - 180);
    for (vb::ScrollBar* bar : vsbColor) {
        const QRectF g = vb::twipsGeometry(bar);
        vb::setTwipsGeometry(bar, g.left(), g.top(), g.width(), barH);
    }
    const QRectF fond = vb::twipsGeometry(shpFondBlanc);
    vb::setTwipsGeometry(shpFondBlanc, fond.left(), fond.top(), fond.width(), std::max(60.0, barH - 360));

    // The wheel is redrawn at its new size and the buttons move with it. Only lblColor[0] is
    // refreshed, and the white bar is sized again from the new grey strip.
    DessinRoueTeinte(0);
}

vb::CommandButton* frmTeinte::buttonOf(int tick) const
{
    // The tick table decides which button stands at each of the six places. A value outside the
    // cases falls back to cmdRed.
    switch (characteristics::CursorTeinte::ticks()[tick].button) {
    case characteristics::CursorTeinte::TickButton::Cyan:
        return cmdCyan;
    case characteristics::CursorTeinte::TickButton::Red:
        return cmdRed;
    case characteristics::CursorTeinte::TickButton::Blue:
        return cmdBlue;
    case characteristics::CursorTeinte::TickButton::Magenta:
        return cmdMagenta;
    case characteristics::CursorTeinte::TickButton::Yellow:
        return cmdYellow;
    case characteristics::CursorTeinte::TickButton::Green:
        return cmdGreen;
    }
    return cmdRed;
}

void frmTeinte::DessinRoueTeinte(int Index)
{
    // The wheel uses all three bars. Index only chooses which percentage label is refreshed at the
    // end.
    const int r = vsbColor[0]->Value();
    const int g = vsbColor[1]->Value();
    const int b = vsbColor[2]->Value();
    characteristics::CursorTeinte::drawWheel(*picCircle, vb::RGB(r, g, b));

    const QRectF box = vb::twipsGeometry(picCircle);
    for (int t = 0; t < 6; ++t) {
        vb::CommandButton* button = buttonOf(t);
        double x = 0;
        double y = 0;
        // Each button's centre is computed from its tick's place and the wheel's box, then the
        // button is offset by half its own size.
        characteristics::CursorTeinte::buttonCentre(characteristics::CursorTeinte::ticks()[t].place,
                                                    box.left(), box.top(), box.width(), box.height(), x, y);
        const QRectF g = vb::twipsGeometry(button);
        vb::setTwipsPosition(button, x - g.width() / 2, y - g.height() / 2);
        // The buttons share fraCadre with picCircle and are raised so the wheel does not cover
        // them.
        button->raise();
    }

    lblColor[Index]->setCaption(characteristics::CursorTeinte::percentCaption(vsbColor[Index]->Value()));
    DessinCurseurTeinte();
}

void frmTeinte::DessinCurseurTeinte()
{
    const int r = vsbColor[0]->Value();
    const int g = vsbColor[1]->Value();
    const int b = vsbColor[2]->Value();
    const QRectF fond = vb::twipsGeometry(shpFondBlanc);
    vb::setTwipsGeometry(shpBlanc, fond.left(), fond.top(), fond.width(),
                         characteristics::CursorTeinte::whiteBarHeight(fond.height(), r, g, b));
    // The white share is the smallest component. For example, (255, 128, 40) shows the caption for
    // 40.
    lblColor[3]->setCaption(characteristics::CursorTeinte::percentCaption(std::min({r, g, b})));
    // The dot is drawn on the wheel just painted, at the hue of the current levels.
    characteristics::CursorTeinte::drawDot(*picCircle, characteristics::CursorTeinte::huePosition(r, g, b));
}

void frmTeinte::vsbColor_Change(int Index)
{
    DessinRoueTeinte(Index);
}

// Scroll and Change both redraw, so the wheel follows either signal from the bar.
void frmTeinte::vsbColor_Scroll(int Index)
{
    DessinRoueTeinte(Index);
}

void frmTeinte::setColourButton(int r, int g, int b, const char* red, const char* green, const char* blue)
{
    vsbColor[0]->setValue(r);
    vsbColor[1]->setValue(g);
    vsbColor[2]->setValue(b);
    // The fixed captions are written after the three values, so they stand over any captions the
    // bar handlers set meanwhile.
    lblColor[0]->setCaption(QString::fromLatin1(red));
    lblColor[1]->setCaption(QString::fromLatin1(green));
    lblColor[2]->setCaption(QString::fromLatin1(blue));
    // Only the cursor, white bar and white share are drawn here. The wheel and buttons are redrawn
    // only if setting the bars raised their handlers.
    DessinCurseurTeinte();
}

void frmTeinte::cmdPalette_Click()
{
    const vb::Color current = vb::RGB(vsbColor[0]->Value(), vsbColor[1]->Value(), vsbColor[2]->Value());
    // The flag stays up for the whole dialog, so the activation that follows when the window
    // returns to the front keeps the colours.
    m_choosing = true;
    const auto chosen = Customize_Color_CommonDialog::ChooseColor(*vb::services().colorDialog, this, current,
                                                                  m_customColours);
    m_choosing = false;
    // A cancelled dialog leaves the bars and drawing untouched.
    if (!chosen)
        return;
    // The RVB helper is created on first use and reused, and it splits the chosen colour into its
    // three components.
    if (!m_rvb)
        m_rvb = std::make_unique<RVB>();
    m_rvb->setCouleur(*chosen);
    const int parts[3] = {m_rvb->Rouge(), m_rvb->Vert(), m_rvb->Bleu()};
    for (int i = 0; i < 3; ++i) {
        // Each bar is set and redrawn in turn, so every percentage label shows its new level.
        vsbColor[i]->setValue(parts[i]);
        DessinRoueTeinte(i);
    }
}

void frmTeinte::chkViewButton_Click()
{
    // Each button flips on its own; the box starts ticked with the buttons
    // shown, so the tick and the buttons stay in step.
    for (vb::CommandButton* button : {cmdRed, cmdGreen, cmdBlue, cmdYellow, cmdCyan, cmdMagenta})
        button->setVisible(button->isHidden());
}
