/*
 * Converts a colour between RGB and HSV with two tabs of three sliders, a hue-saturation square
 * with a circular marker, a swatch with its hexadecimal value and name, and a scale choice for the
 * read-outs. The shared state is hsvTest: scrolling an RGB slider loads it from the RGB sliders
 * and Update(1) converts it to HSV and sets the HSV sliders, while scrolling an HSV slider does
 * the reverse through Update(2). Both paths then refresh labels, swatch, bars and marker.
 * Form_Load sets the bars' scales and random starting RGB values, and Form_Resize lays out the
 * square, writes the axis captions and runs a full refresh from the RGB sliders.
 */
#include "lessons/spaces/frmRGBHSV.h"

#include "lessons/spaces/SpacesFonts.h"

#include "lessons/spaces/HSVPlanes.h"
#include "lessons/spaces/SynthColor.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Shape.h"
#include "platform/services/Services.h"

#include <QTabWidget>

#include <algorithm>

namespace {

// A label sized to its text whose right edge stays where it is put.
void setRightAligned(vb::Label* label, const QString& caption, double right)
{
    // The caption is set first so the auto-sized label has its new width; the left then becomes
    // right minus width, so a 400-twip label ending at 4215 starts at 3815.
    label->setCaption(caption);
    const QRectF g = vb::twipsGeometry(label);
    vb::setTwipsPosition(label, right - g.width(), g.top());
}

constexpr double kValueRight = 4215; // right edge of the value labels, twips

} // namespace

frmRGBHSV::frmRGBHSV() : vb::LessonForm(QStringLiteral("frmRGBHSV"))
{
    setCaption(QStringLiteral("Conversion de systèmes de couleurs"));
    // Restored, the frame of the hexadecimal value shows whole, and the graph's
    // frame, whose side follows the window's width, is wide enough for its
    // caption.
    vb::setTwipsGeometry(this, 0, 0, 10860, 8850);
    setFont(namedFont(QStringLiteral("MS Sans Serif"), 8));

    lblTitre = createTitleLabel(QStringLiteral(" SYSTEMES RGB et HSV "));

    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));
    vb::setTwipsGeometry(fraCadre, 180, 900, 10275, 7515);

    sstRGBHSV = new QTabWidget(fraCadre);
    sstRGBHSV->setObjectName(QStringLiteral("sstRGBHSV"));
    vb::setTwipsGeometry(sstRGBHSV, 120, 240, 4695, 5175);
    auto* pageHSV = new QWidget;
    auto* pageRGB = new QWidget;
    // The pages are the window's ground, as the labels laid on them are.
    pageHSV->setAutoFillBackground(true);
    pageRGB->setAutoFillBackground(true);
    sstRGBHSV->addTab(pageHSV, QStringLiteral("Système HSV"));
    sstRGBHSV->addTab(pageRGB, QStringLiteral("Système RGB"));
    fraHSV = new vb::Frame(QStringLiteral("Système HSV : "), pageHSV);
    fraHSV->setObjectName(QStringLiteral("fraHSV"));
    vb::setTwipsGeometry(fraHSV, 120, 60, 4335, 4575);
    fraRGB = new vb::Frame(QStringLiteral("Système RGB : "), pageRGB);
    fraRGB->setObjectName(QStringLiteral("fraRGB"));
    vb::setTwipsGeometry(fraRGB, 120, 60, 4335, 4575);

    const char* const hsvNames[] = {"Teinte", "Saturation", "Clarté"};
    const char* const rgbNames[] = {"Rouge", "Vert", "Bleu"};
    const vb::Color primaries[] = {vb::vbRed, vb::vbGreen, vb::vbBlue};
    for (int i = 0; i < 3; ++i) {
        // Each row sits 1500 twips below the one before, on both tabs.
        const double dy = 1500.0 * i;
        for (int side = 0; side < 2; ++side) {
            const bool hsv = side == 0;
            vb::Frame* fra = hsv ? fraHSV : fraRGB;
            // HSV names take Label2 indices 0 to 2 in row order and RGB names 5 down to 3, so
            // Rouge is Label2(5) and Bleu Label2(3).
            const int nameIndex = hsv ? i : 5 - i;
            auto* name = new vb::Label(QString::fromUtf8(hsv ? hsvNames[i] : rgbNames[i]), fra);
            name->setObjectName(QStringLiteral("Label2(%1)").arg(nameIndex));
            name->setFont(namedFont(QStringLiteral("Arial"), 12, true));
            if (!hsv)
                name->setForeColor(primaries[i]);
            vb::setTwipsPosition(name, 180, 240 + dy);
            name->setAutoSize(true);
            name->fitToText();
            Label2[static_cast<std::size_t>(nameIndex)] = name;

            auto* value = new vb::Label(QStringLiteral("0"), fra);
            value->setObjectName(QStringLiteral("%1(%2)")
                                     .arg(hsv ? QStringLiteral("lblHSV") : QStringLiteral("lblRGB"))
                                     .arg(i));
            value->setFont(namedFont(QStringLiteral("Arial"), 12, true));
            value->setAlignment(Qt::AlignRight);
            if (!hsv)
                value->setForeColor(primaries[i]);
            vb::setTwipsPosition(value, 3300, 240 + dy);
            value->setAutoSize(true);
            value->fitToText();
            (hsv ? lblHSV : lblRGB)[i] = value;

            auto* bar = new vb::PictureBox(fra);
            bar->setObjectName(QStringLiteral("%1(%2)")
                                   .arg(hsv ? QStringLiteral("picHSV") : QStringLiteral("picRGB"))
                                   .arg(i));
            vb::setTwipsGeometry(bar, 180, 540 + dy, 3915, 255);
            (hsv ? picHSV : picRGB)[i] = bar;

            auto* slider = new vb::Slider(Qt::Horizontal, fra);
            slider->setObjectName(QStringLiteral("%1(%2)")
                                      .arg(hsv ? QStringLiteral("sliHSV") : QStringLiteral("sliRGB"))
                                      .arg(i));
            vb::setTwipsGeometry(slider, 60, 780 + dy, 4155, 555);
            const bool hue = hsv && i == 0;
            // Hue runs from 0 to 360 degrees with a tick every 90; the other five sliders run from
            // 0 to 255 with a tick every 25.
            slider->setRange(0, hue ? 360 : 255);
            slider->setSmallChange(1);
            slider->setLargeChange(1);
            slider->setTickFrequency(hue ? 90 : 25);
            slider->setTickStyle(0);
            slider->setValue(0);
            (hsv ? sliHSV : sliRGB)[i] = slider;

            // Each row owns two lblVal entries, minimum then maximum: HSV rows use 0–1, 2–3 and
            // 4–5, RGB rows 6–7, 8–9 and 10–11, so every odd index is a maximum label.
            const int base = hsv ? 2 * i : 6 + 2 * i;
            auto* zero = new vb::Label(QStringLiteral("0"), fra);
            zero->setObjectName(QStringLiteral("lblVal(%1)").arg(base));
            vb::setTwipsPosition(zero, 200, 1320 + dy);
            zero->setAutoSize(true);
            zero->fitToText();
            const QString maxText = hue ? QStringLiteral("360°") : QStringLiteral("255");
            auto* top = new vb::Label(maxText, fra);
            top->setObjectName(QStringLiteral("lblVal(%1)").arg(base + 1));
            vb::setTwipsPosition(top, hue ? 3780 : 3840, 1320 + dy);
            top->setAutoSize(true);
            top->fitToText();
            lblVal[static_cast<std::size_t>(base)] = zero;
            lblVal[static_cast<std::size_t>(base + 1)] = top;
        }
    }

    fraGraph = new vb::Frame(
        QStringLiteral("Couleur dans le diagramme Teinte-Saturation pour une Clarté donnée"), fraCadre);
    fraGraph->setObjectName(QStringLiteral("fraGraph"));
    vb::setTwipsGeometry(fraGraph, 4980, 240, 5115, 4455);
    picOrdonnee = new vb::PictureBox(fraGraph);
    picOrdonnee->setObjectName(QStringLiteral("picOrdonnee"));
    vb::setTwipsGeometry(picOrdonnee, 120, 300, 315, 3555);
    picCarre = new vb::PictureBox(fraGraph);
    picCarre->setObjectName(QStringLiteral("picCarre"));
    picCarre->setBorderStyle(1);
    vb::setTwipsGeometry(picCarre, 480, 300, 4275, 3555);
    shpCircle = new vb::Shape(picCarre);
    shpCircle->setObjectName(QStringLiteral("shpCircle"));
    shpCircle->setShape(vb::Shape::Circle);
    shpCircle->setBorderColor(vb::vbBlack);
    // The marker's box is 120 by 450 twips; DessinBarres moves it onto the current hue and
    // saturation.
    vb::setTwipsGeometry(shpCircle, 0, 0, 120, 450);
    picAbscisse = new vb::PictureBox(fraGraph);
    picAbscisse->setObjectName(QStringLiteral("picAbscisse"));
    vb::setTwipsGeometry(picAbscisse, 120, 4020, 4635, 315);

    fraEchelle = new vb::Frame(QStringLiteral("Echelle"), fraCadre);
    fraEchelle->setObjectName(QStringLiteral("fraEchelle"));
    vb::setTwipsGeometry(fraEchelle, 3240, 5520, 1575, 1215);
    optEchelle[0] = new vb::OptionButton(QStringLiteral("0 à 255"), fraEchelle);
    vb::setTwipsGeometry(optEchelle[0], 240, 360, 1215, 255);
    optEchelle[1] = new vb::OptionButton(QStringLiteral("0% à 100%"), fraEchelle);
    vb::setTwipsGeometry(optEchelle[1], 240, 780, 1215, 255);
    for (int i = 0; i < 2; ++i)
        optEchelle[i]->setObjectName(QStringLiteral("optEchelle(%1)").arg(i));
    optEchelle[0]->setValue(true);

    fraHex = new vb::Frame(QStringLiteral("Couleur et valeur hexadécimale "), fraCadre);
    fraHex->setObjectName(QStringLiteral("fraHex"));
    vb::setTwipsGeometry(fraHex, 120, 5520, 3015, 1935);
    picColor = new vb::PictureBox(fraHex);
    picColor->setObjectName(QStringLiteral("picColor"));
    vb::setTwipsGeometry(picColor, 120, 240, 2775, 495);
    // The doubled ampersand shows as a single one, since this label keeps mnemonic handling.
    lblColor = new vb::Label(QStringLiteral("&&H0"), fraHex);
    lblColor->setObjectName(QStringLiteral("lblColor"));
    lblColor->setFont(namedFont(QStringLiteral("MS Sans Serif"), 12, true));
    vb::setTwipsPosition(lblColor, 120, 840);
    lblColor->setAutoSize(true);
    lblColor->fitToText();
    lblNameColor = new vb::Label(QString(), fraHex);
    lblNameColor->setObjectName(QStringLiteral("lblNameColor"));
    // Mnemonics are off so an ampersand in a colour name shows as written.
    lblNameColor->setUseMnemonic(false);
    lblNameColor->setWordWrap(true);
    lblNameColor->setTransparent(true);
    vb::setTwipsGeometry(lblNameColor, 120, 1200, 2760, 255);
    lblNameColor->setAutoSize(true);

    // RGB sliders act only while scrolled; HSV sliders also answer Change, which refreshes the
    // marker outline and, for the value slider, the square.
    for (int i = 0; i < 3; ++i) {
        connect(sliRGB[i], &vb::Slider::Scroll, this, [this, i] { sliRGB_Scroll(i); });
        connect(sliHSV[i], &vb::Slider::Scroll, this, [this, i] { sliHSV_Scroll(i); });
        connect(sliHSV[i], &vb::Slider::Change, this, [this, i] { sliHSV_Change(i); });
    }
    for (int i = 0; i < 2; ++i)
        connect(optEchelle[i], &vb::OptionButton::Click, this, [this, i] { optEchelle_Click(i); });
}

void frmRGBHSV::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Syst"), 2, true);
    m_cellSize = HSVPlanes::CellSizeFromQuality(1);
    // The bars are scaled 0 to 360 for hue, 0 to 100 for saturation and value and 0 to 255 for
    // each primary, with y from 1 at the top to 0 at the bottom.
    picHSV[0]->Scale(0, 1, 360, 0);
    picHSV[1]->Scale(0, 1, 100, 0);
    picHSV[2]->Scale(0, 1, 100, 0);
    for (vb::PictureBox* p : picRGB)
        p->Scale(0, 1, 255, 0);
    // The RGB sliders get random start values, which Form_Resize reads for its full refresh.
    vb::services().random->randomize();
    for (vb::Slider* s : sliRGB)
        s->setValue(static_cast<int>(vb::Int(vb::services().random->rnd() * 100)));
}

void frmRGBHSV::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Syst"), 2, false);
}

void frmRGBHSV::Form_Resize()
{
    applyTitleRule(lblTitre);
    const double formW = vb::pxToTwips(width());
    const double formH = vb::pxToTwips(height());
    const QRectF titre = vb::twipsGeometry(lblTitre);
    // The frame fills the form less 480 twips of width and the title plus 720 twips of height,
    // never below 120 either way.
    const double cadreW = std::max(formW - 480, 120.0);
    const double cadreH = std::max(formH - titre.height() - 720, 120.0);
    vb::setTwipsGeometry(fraCadre, 120, titre.top() + titre.height() - 60, cadreW, cadreH);

    const QRectF tab = vb::twipsGeometry(sstRGBHSV);
    // The graph's side d is the width beside the tabs less 360, capped by the frame height less
    // 480 and kept at least 120; a 10380-twip frame, 4695-twip tabs and 7515-twip height give d =
    // min(5325, 7035) = 5325.
    double d = std::max(cadreW - tab.width() - 360, 120.0);
    if (d > cadreH - 480)
        d = cadreH - 480;
    d = std::max(d, 120.0);
    const double e = tab.left() + tab.width();
    // The square graph frame is centred in the room right of the tabs; in that example e = 4815
    // and the left is 4815 + (10380 − 4815 − 5325) / 2 = 4935.
    vb::setTwipsGeometry(fraGraph, e + (cadreW - e - d) / 2, tab.top(), d, d);

    const QRectF ord = vb::twipsGeometry(picOrdonnee);
    // The square keeps its position and takes the graph side less the ordinate strip and a
    // 240-twip margin, here 5325 − 120 − 315 − 240 = 4650.
    const double side = std::max(d - ord.left() - ord.width() - 240, 120.0);
    vb::setTwipsGeometry(picCarre, vb::twipsGeometry(picCarre).left(), vb::twipsGeometry(picCarre).top(),
                         side, side);
    const QRectF carre = vb::twipsGeometry(picCarre);
    // The ordinate strip takes the square's height and the abscissa strip sits under it at its
    // width, so the axis captions line up with the square.
    vb::setTwipsGeometry(picOrdonnee, ord.left(), carre.top(), ord.width(), carre.height());
    vb::setTwipsGeometry(picAbscisse, carre.left(), carre.bottom(), carre.width(),
                         vb::twipsGeometry(picAbscisse).height());

    // Both strips are cleared and redrawn on each resize; the scale makes y run from 100 at the
    // top to 0, and the writer turns the text 90 degrees to run Saturation up from y = 40.
    picOrdonnee->Cls();
    picOrdonnee->Scale(0, 100, 2, 0);
    picOrdonnee->setFontName(QStringLiteral("Arial"));
    picOrdonnee->setFontSize(14);
    picOrdonnee->setFontBold(true);
    picOrdonnee->setForeColor(vb::vbBlack);
    m_axisWriter.setDevice(picOrdonnee);
    m_axisWriter.setAngle(90);
    picOrdonnee->setCurrentX(0.02);
    picOrdonnee->setCurrentY(40);
    m_axisWriter.Label(QStringLiteral("Saturation"));
    picOrdonnee->Refresh();

    picAbscisse->Cls();
    // Abscissa x runs 0 to 360 like hue, so Teinte starts at 160, near the middle.
    picAbscisse->Scale(0, 2, 360, 0);
    picAbscisse->setFontName(QStringLiteral("Arial"));
    picAbscisse->setFontSize(12);
    picAbscisse->setFontBold(true);
    picAbscisse->setForeColor(vb::vbBlack);
    picAbscisse->setCurrentX(160);
    picAbscisse->setCurrentY(1.8);
    picAbscisse->Print(QStringLiteral("Teinte"));
    picAbscisse->Refresh();

    // The RGB sliders seed the refresh: Update(1) converts them to HSV and sets the HSV sliders,
    // DessinBarres draws bars and marker from that state, and Update(2) converts back, setting the
    // RGB sliders from the computed HSV.
    hsvTest.Red = static_cast<std::int16_t>(sliRGB[0]->Value());
    hsvTest.Green = static_cast<std::int16_t>(sliRGB[1]->Value());
    hsvTest.Blue = static_cast<std::int16_t>(sliRGB[2]->Value());
    setMarkerOutline();
    paintSquare();
    Update(1);
    DessinBarres();
    Update(2);
}

void frmRGBHSV::ReadRGBSliders()
{
    // The RGB fields take the slider values unchanged, since those sliders already run 0 to 255.
    hsvTest.Red = static_cast<std::int16_t>(sliRGB[0]->Value());
    hsvTest.Green = static_cast<std::int16_t>(sliRGB[1]->Value());
    hsvTest.Blue = static_cast<std::int16_t>(sliRGB[2]->Value());
    Update(1);
}

void frmRGBHSV::ReadHSVSliders()
{
    hsvTest.Hue = static_cast<float>(sliHSV[0]->Value());
    // Saturation and value sliders run 0 to 255 while hsvTest holds percent, so each is divided by
    // 2.55: 255 gives 100 and 51 gives 20.
    hsvTest.Saturation = static_cast<float>(sliHSV[1]->Value() / 2.55);
    hsvTest.Value = static_cast<float>(sliHSV[2]->Value() / 2.55);
    Update(2);
}

void frmRGBHSV::Update(int Direction)
{
    // Direction 1 treats RGB as the source and sets the HSV sliders, 2 the reverse; any other
    // value converts nothing and only refreshes labels, swatch and name.
    if (Direction == 1) {
        hsvTest.ToHsv();
        sliHSV[0]->setValue(vb::CInt(hsvTest.Hue));
        // Percent goes back to slider units by 2.55, so 40% becomes 102.
        sliHSV[1]->setValue(vb::CInt(hsvTest.Saturation * 2.55));
        sliHSV[2]->setValue(vb::CInt(hsvTest.Value * 2.55));
    } else if (Direction == 2) {
        hsvTest.ToRgb();
        sliRGB[0]->setValue(hsvTest.Red);
        sliRGB[1]->setValue(hsvTest.Green);
        sliRGB[2]->setValue(hsvTest.Blue);
    }
    UpdateLabels();
    const vb::Color colour = vb::RGB(hsvTest.Red, hsvTest.Green, hsvTest.Blue);
    picColor->setBackColor(colour);
    picColor->Refresh();
    lblColor->setCaption(spaces::SynthColor::HexCaption(colour));
    // The name label is set to 10 point bold on every update, before its caption changes.
    QFont f = lblNameColor->font();
    f.setPointSizeF(10);
    f.setBold(true);
    lblNameColor->setFont(f);
    lblNameColor->setCaption(m_names.NameText(hsvTest.Red, hsvTest.Green, hsvTest.Blue));
}

void frmRGBHSV::UpdateLabels()
{
    // Besides hsvTest, the texts depend on the chosen scale and on the raw saturation slider
    // value; both columns then end at the same right edge.
    const spaces::SynthColor::LabelTexts t =
        spaces::SynthColor::UpdateLabels(hsvTest, optEchelle[0]->Value(), sliHSV[1]->Value());
    for (int i = 0; i < 3; ++i) {
        setRightAligned(lblHSV[i], t.hsv[i], kValueRight);
        setRightAligned(lblRGB[i], t.rgb[i], kValueRight);
    }
}

void frmRGBHSV::DessinBarres()
{
    spaces::SynthColor::DessinBarres(hsvTest, {picHSV[0], picHSV[1], picHSV[2]},
                                     {picRGB[0], picRGB[1], picRGB[2]});
    // The marker's box centred on (hue, saturation) in the square's units.
    const int border = 2;
    const QSize box = shpCircle->size();
    // The 2-pixel border term shifts the centre past picCarre's border.
    const int cx = border + vb::CInt(picCarre->toPixelX(hsvTest.Hue));
    const int cy = border + vb::CInt(picCarre->toPixelY(hsvTest.Saturation));
    // Half the box is taken off each way so the circle's centre, not its corner, lands on the
    // point.
    shpCircle->move(cx - box.width() / 2, cy - box.height() / 2);
}

void frmRGBHSV::setMarkerOutline()
{
    // The outline comes from the RGB slider values, so those sliders must already hold the current
    // colour.
    shpCircle->setBorderColor(
        spaces::SynthColor::MarkerOutline(sliRGB[0]->Value(), sliRGB[1]->Value(), sliRGB[2]->Value()));
}

void frmRGBHSV::paintSquare()
{
    // The square is painted for the value as a whole percent: slider 128 gives CInt(50.196) = 50.
    HSVPlanes::PaintHueSaturationSquare(*picCarre, m_cellSize, vb::CInt(sliHSV[2]->Value() / 2.55));
    picCarre->Refresh();
}

void frmRGBHSV::sliRGB_Scroll(int Index)
{
    (void)Index;
    // Index is unused because all three RGB sliders are read.
    ReadRGBSliders();
    DessinBarres();
}

void frmRGBHSV::sliHSV_Scroll(int Index)
{
    (void)Index;
    // Order matters: ReadHSVSliders sets the RGB sliders through Update(2), setMarkerOutline then
    // reads them, and DessinBarres places the marker last.
    ReadHSVSliders();
    setMarkerOutline();
    DessinBarres();
}

void frmRGBHSV::sliHSV_Change(int Index)
{
    setMarkerOutline();
    // Only the value slider changes what the square shows; hue and saturation only move the
    // marker.
    if (Index == 2)
        paintSquare();
}

void frmRGBHSV::optEchelle_Click(int Index)
{
    (void)Index;
    const QString top = optEchelle[0]->Value() ? QStringLiteral("255") : QStringLiteral("100");
    // Indices 3, 5, 7, 9 and 11 are the saturation, value, red, green and blue maxima; the hue
    // maximum, lblVal(1), stays at 360°.
    for (int i : {3, 5, 7, 9, 11})
        lblVal[static_cast<std::size_t>(i)]->setCaption(top);
    // The value read-outs are rewritten in the newly chosen scale.
    UpdateLabels();
}
