/*
 * Builds and runs the lightness window: a palette button and a vertical bar in a right-hand
 * column, and a square picture on which a disc is drawn. At load a random colour is drawn and
 * converted to HSV. From then on the bar sets only the HSV value: each bar event writes it into
 * the colour, converts back to RGB and redraws the disc and its caption. A colour from the palette
 * replaces the colour and moves the bar to its value. Resizing lays out the frame, column and
 * picture again and redraws.
 */
#include "lessons/characteristics/frmClarte.h"

#include "colour/Customize_Color_CommonDialog.h"
#include "lessons/characteristics/DisqueCouleur.h"
#include "lessons/characteristics/MiseEnPage.h"
#include "lessons/characteristics/frmCharacteristicsWidgets.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"
#include "platform/resources/Resources.h"
#include "platform/services/Services.h"

namespace {

constexpr double kTwips = vb::TwipsPerPixel;
// Side of the picture's user scale: the disc is centred at (52, 52) with radius 50, which leaves a
// margin of 2 units.
constexpr double kSide = 104;

} // namespace

frmClarte::frmClarte() : vb::LessonForm(QStringLiteral("frmClarte"))
{
    setCaption(QString::fromUtf8("Clarté"));
    vb::setTwipsGeometry(this, 0, 0, 10200, 7800);

    lblTitre = createTitleLabel(QStringLiteral(" CLARTE "));
    fraCadre = characteristics::makeFrame(QString(), this, QStringLiteral("fraCadre"));

    picCircle = new vb::PictureBox(fraCadre);
    picCircle->setObjectName(QStringLiteral("picCircle"));
    picCircle->setBackColor(vb::vbButtonFace);
    picCircle->setFillStyle(vb::vbFSSolid);

    fraPalette = characteristics::makeFrame(QStringLiteral("Choisir une couleur dans la palette"), fraCadre,
                                            QStringLiteral("fraPalette"));
    vb::setTwipsGeometry(fraPalette, 0, 120, 2775, 1575);
    cmdPalette = new vb::CommandButton(QString(), fraPalette);
    cmdPalette->setObjectName(QStringLiteral("cmdPalette"));
    cmdPalette->setToolTip(QStringLiteral("Palette de couleurs"));
    vb::setTwipsGeometry(cmdPalette, 900, 480, 785, 810);

    fraVarClarte = characteristics::makeFrame(QString::fromUtf8("Variation de la clarté : "), fraCadre,
                                              QStringLiteral("fraVarClarte"));
    vb::setTwipsGeometry(fraVarClarte, 0, 1815, 2010, 4000);
    lblN = new vb::Label(QStringLiteral("N=20%"), fraVarClarte);
    lblN->setObjectName(QStringLiteral("lblN"));
    lblN->setAlignment(Qt::AlignHCenter);
    lblN->setAutoSize(true);
    vb::setTwipsPosition(lblN, 705, 360);
    lblN->fitToText();
    vsbClarte = new vb::ScrollBar(Qt::Vertical, fraVarClarte);
    vsbClarte->setObjectName(QStringLiteral("vsbClarte"));
    vsbClarte->setRange(0, 100);
    vsbClarte->setSmallChange(1);
    vsbClarte->setLargeChange(10);
    vsbClarte->setValue(20);
    vb::setTwipsGeometry(vsbClarte, 675, 600, 540, 3000);

    // Handlers last: the design values above raise nothing.
    connect(vsbClarte, &vb::ScrollBar::Change, this, &frmClarte::vsbClarte_Change);
    connect(vsbClarte, &vb::ScrollBar::Scroll, this, &frmClarte::vsbClarte_Scroll);
    connect(cmdPalette, &vb::CommandButton::Click, this, &frmClarte::cmdPalette_Click);
}

frmClarte::~frmClarte() = default;

void frmClarte::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Caract"), 2, true);
    cmdPalette->setPicture(vb::LoadResPicture(1));
    auto& random = *vb::services().random;
    random.randomize();
    m_couleur.Red = std::int16_t(vb::Int(random.rnd() * 255));
    m_couleur.Green = std::int16_t(vb::Int(random.rnd() * 255));
    m_couleur.Blue = std::int16_t(vb::Int(random.rnd() * 255));
    // ToHsv must follow the three channels so that Value matches them before it sets the bar.
    m_couleur.ToHsv();
    vsbClarte->setValue(vb::CInt(m_couleur.Value));
}

void frmClarte::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Caract"), 2, false);
}

void frmClarte::Form_Resize()
{
    applyTitleRule(lblTitre);
    const QRectF palette = vb::twipsGeometry(fraPalette);
    // The frame and the square picture are derived from the window size in twips, the title's
    // rectangle and the palette frame's width, which sets the right-hand column.
    const auto layout = MiseEnPage::cadreEtCarre(width() * kTwips, height() * kTwips,
                                                 vb::twipsGeometry(lblTitre), palette.width());
    characteristics::placeTwips(fraCadre, layout.cadre);
    characteristics::placeColumn(layout.cadre.width(), layout.cadre.height(), fraPalette, fraVarClarte,
                                 std::array<QWidget*, 1>{vsbClarte});
    characteristics::placeTwips(picCircle, layout.carre);

    // The picture is cleared before rescaling, so the disc is drawn again on the 104 x 104 scale
    // at the new size.
    picCircle->Cls();
    picCircle->Scale(0, 0, kSide, kSide);
    drawForBar();
}

void frmClarte::drawDisc(vb::Color colour)
{
    DisqueCouleur::drawDisc(*picCircle, kSide / 2, kSide / 2, 50, colour);
}

void frmClarte::drawForBar()
{
    // The bar's integer 0..100 becomes the HSV value. Hue and saturation stay as the last ToHsv
    // left them, so only lightness changes.
    m_couleur.Value = float(vsbClarte->Value());
    m_couleur.ToRgb();
    drawDisc(vb::RGB(m_couleur.Red, m_couleur.Green, m_couleur.Blue));
    lblN->setCaption(DisqueCouleur::clarteCaption(vsbClarte->Value()));
}

void frmClarte::vsbClarte_Change()
{
    drawForBar();
}

void frmClarte::vsbClarte_Scroll()
{
    drawForBar();
}

void frmClarte::cmdPalette_Click()
{
    const vb::Color current = vb::RGB(m_couleur.Red, m_couleur.Green, m_couleur.Blue);
    const auto chosen = Customize_Color_CommonDialog::ChooseColor(*vb::services().colorDialog, this, current,
                                                                  m_customColours);
    // A cancelled dialog leaves the colour, the bar and the disc as they were.
    if (!chosen)
        return;
    // The chosen colour is split into channels through m_rvb and converted to HSV, so the bar can
    // take its value.
    m_rvb.setCouleur(*chosen);
    m_couleur.Red = m_rvb.Rouge();
    m_couleur.Green = m_rvb.Vert();
    m_couleur.Blue = m_rvb.Bleu();
    m_couleur.ToHsv();
    // The disc shows the exact chosen colour before the bar is moved to its rounded value, and the
    // caption uses the chosen-colour wording.
    drawDisc(*chosen);
    vsbClarte->setValue(vb::CInt(m_couleur.Value));
    lblN->setCaption(DisqueCouleur::clarteChosenCaption(vsbClarte->Value()));
}
