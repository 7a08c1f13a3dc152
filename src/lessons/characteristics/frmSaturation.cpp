/*
 * Runs the saturation lesson: a disc drawn in picCircle in a colour worked out from one active
 * primary, its level and the desaturation mode. One primary is active at a time. Its button takes
 * the strong colour, its bar is enabled and its percentage label is shown, while the other two
 * buttons turn pale, with their bars disabled and their labels hidden. m_niveau holds each
 * primary's level, refreshed from its bar. drawLevel passes the active level and towardsWhite to
 * DisqueCouleur::saturationColour and redraws the disc. Form_Resize lays the frames out through
 * MiseEnPage and the characteristics helpers, then redraws.
 */
#include "lessons/characteristics/frmSaturation.h"

#include "lessons/characteristics/DisqueCouleur.h"
#include "lessons/characteristics/MiseEnPage.h"
#include "lessons/characteristics/frmCharacteristicsWidgets.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"

using characteristics::namedFont;

namespace {

constexpr double kTwips = vb::TwipsPerPixel;
// Each drawing rescales picCircle to 0..kSide on both axes, so the disc's centre (kSide/2) and
// radius (1800) do not depend on the box's size in pixels.
constexpr double kSide = 3650;

// Active and pale faces of the three buttons.
const vb::Color kActive[3] = {vb::RGB(255, 0, 0), vb::RGB(0, 255, 0), vb::RGB(0, 0, 255)};
// Pale faces for the two primaries that are not active.
const vb::Color kInactive[3] = {vb::RGB(255, 192, 192), vb::RGB(192, 255, 192), vb::RGB(192, 192, 255)};

} // namespace

frmSaturation::frmSaturation() : vb::LessonForm(QStringLiteral("frmSaturation"))
{
    setCaption(QStringLiteral("Saturation"));
    vb::setTwipsGeometry(this, 0, 0, 10200, 7800);

    lblTitre = createTitleLabel(QStringLiteral(" SATURATION"));
    fraCadre = characteristics::makeFrame(QString(), this, QStringLiteral("fraCadre"));

    picCircle = new vb::PictureBox(fraCadre);
    picCircle->setObjectName(QStringLiteral("picCircle"));

    fraSat = characteristics::makeFrame(QString::fromUtf8("Saturation / Désaturation"), fraCadre,
                                        QStringLiteral("fraSat"));
    vb::setTwipsGeometry(fraSat, 0, 120, 3315, 1095);
    const char* modes[2] = {"Désaturation \"au blanc\"", "Désaturation \"au noir\""};
    for (int i = 0; i < 2; ++i) {
        optSat[i] = new vb::OptionButton(QString::fromUtf8(modes[i]), fraSat);
        optSat[i]->setObjectName(QStringLiteral("optSat(%1)").arg(i));
        vb::setTwipsGeometry(optSat[i], 480, i == 0 ? 240 : 600, 2655, 375);
    }
    // The mode starts as "au noir", which matches the white background that Form_Load gives the
    // disc box.
    optSat[1]->setValue(true);

    fraVarSat = characteristics::makeFrame(QStringLiteral("Variation de la saturation : "), fraCadre,
                                           QStringLiteral("fraVarSat"));
    vb::setTwipsGeometry(fraVarSat, 0, 1335, 3330, 4200);
    Label2 = new vb::Label(QString::fromUtf8(" Intensité de couleur : "), fraVarSat);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(namedFont(QStringLiteral("Arial"), 14.25));
    Label2->setAlignment(Qt::AlignHCenter);
    Label2->setAutoSize(true);
    vb::setTwipsGeometry(Label2, 240, 360, 2790, 330);
    Label2->fitToText();

    const struct {
        const char* caption;
        const char* name;
        const char* tip;
        const char* label;
        const char* bar;
        double buttonLeft, labelLeft, barLeft;
    } primaries[3] = {
        {"ROUGE", "cmdRed", "Cliquez ici pour faire varier la couleur rouge.", "lblTxRed", "vsbRed", 240, 360,
         300},
        {"VERT", "cmdGreen", "Cliquez ici pour faire varier la couleur verte.", "lblTxGreen", "vsbGreen",
         1320, 1380, 1380},
        {"BLEU", "cmdBlue", "Cliquez ici pour faire varier la couleur bleue.", "lblTxBlue", "vsbBlue", 2340,
         2400, 2460},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& p = primaries[i];
        m_buttons[i] = new vb::CommandButton(QString::fromLatin1(p.caption), fraVarSat);
        m_buttons[i]->setObjectName(QString::fromLatin1(p.name));
        m_buttons[i]->setToolTip(QString::fromUtf8(p.tip));
        vb::setTwipsGeometry(m_buttons[i], p.buttonLeft, 780, 690, 390);
        // "S=20%" is only a starting caption. Red's label is filled from its bar in Form_Load, and
        // the others when their primary is chosen.
        m_labels[i] = new vb::Label(QStringLiteral("S=20%"), fraVarSat);
        m_labels[i]->setObjectName(QString::fromLatin1(p.label));
        m_labels[i]->setAlignment(Qt::AlignHCenter);
        m_labels[i]->setAutoSize(true);
        vb::setTwipsPosition(m_labels[i], p.labelLeft, 1200);
        m_labels[i]->fitToText();
        m_bars[i] = new vb::ScrollBar(Qt::Vertical, fraVarSat);
        m_bars[i]->setObjectName(QString::fromLatin1(p.bar));
        // Levels run from 0 to 255, and every bar starts at 150.
        m_bars[i]->setRange(0, 255);
        m_bars[i]->setSmallChange(1);
        m_bars[i]->setLargeChange(20);
        m_bars[i]->setValue(150);
        vb::setTwipsGeometry(m_bars[i], p.barLeft, 1440, 540, 2500);
    }
    // These named members point at the same controls as the arrays.
    cmdRed = m_buttons[0];
    cmdGreen = m_buttons[1];
    cmdBlue = m_buttons[2];
    lblTxRed = m_labels[0];
    lblTxGreen = m_labels[1];
    lblTxBlue = m_labels[2];
    vsbRed = m_bars[0];
    vsbGreen = m_bars[1];
    vsbBlue = m_bars[2];

    // Handlers last: the design values above raise nothing.
    for (int i = 0; i < 3; ++i) {
        connect(m_buttons[i], &vb::CommandButton::Click, this, [this, i] { choosePrimary(i); });
        // Both Change and Scroll are handled, so the disc follows the thumb while it is dragged as
        // well as after it is released.
        connect(m_bars[i], &vb::ScrollBar::Change, this, [this, i] { barMoved(i); });
        connect(m_bars[i], &vb::ScrollBar::Scroll, this, [this, i] { barMoved(i); });
    }
    for (int i = 0; i < 2; ++i)
        connect(optSat[i], &vb::OptionButton::Click, this, [this, i] { optSat_Click(i); });
}

frmSaturation::~frmSaturation() = default;

void frmSaturation::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Caract"), 1, true);
    picCircle->setBackColor(vb::vbWhite);
    // Red starts as the active primary.
    enablePrimary(0);
    for (int i = 0; i < 3; ++i)
        m_buttons[i]->setBackColor(i == 0 ? kActive[i] : kInactive[i]);
    m_niveau[0] = vsbRed->Value();
    lblTxRed->setCaption(DisqueCouleur::saturationCaption(m_niveau[0]));
    // The first disc is drawn directly as RGB(level,0,0). For example, a level of 150 gives
    // (150,0,0).
    DessinCircle(m_niveau[0], 0, 0);
}

void frmSaturation::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Caract"), 1, false);
}

void frmSaturation::Form_Resize()
{
    applyTitleRule(lblTitre);
    const QRectF sat = vb::twipsGeometry(fraSat);
    const auto layout = MiseEnPage::cadreEtCarre(width() * kTwips, height() * kTwips,
                                                 vb::twipsGeometry(lblTitre), sat.width());
    characteristics::placeTwips(fraCadre, layout.cadre);
    // placeColumn receives the main frame's size and places the two frames and the three bars in
    // it.
    characteristics::placeColumn(layout.cadre.width(), layout.cadre.height(), fraSat, fraVarSat, m_bars);
    characteristics::placeTwips(picCircle, layout.carre);

    // The disc is redrawn for the active primary at its stored level.
    drawLevel(m_active);
}

void frmSaturation::DessinCircle(int r, int g, int b)
{
    drawDiscIn(vb::RGB(r, g, b));
}

void frmSaturation::drawDiscIn(vb::Color colour)
{
    // Cls clears the previous disc before the scale is set again.
    picCircle->Cls();
    picCircle->Scale(0, 0, kSide, kSide);
    DisqueCouleur::drawDisc(*picCircle, kSide / 2, kSide / 2, 1800, colour);
}

bool frmSaturation::towardsWhite() const
{
    return optSat[0]->Value();
}

void frmSaturation::drawLevel(int primary)
{
    drawDiscIn(
        DisqueCouleur::saturationColour(DisqueCouleur::Primaire(primary), m_niveau[primary], towardsWhite()));
}

void frmSaturation::choosePrimary(int primary)
{
    for (int i = 0; i < 3; ++i)
        m_buttons[i]->setBackColor(i == primary ? kActive[i] : kInactive[i]);
    // The level is read from the bar before drawing, so the disc shows that primary's current bar
    // value.
    m_niveau[primary] = m_bars[primary]->Value();
    m_labels[primary]->setCaption(DisqueCouleur::saturationCaption(m_niveau[primary]));
    drawLevel(primary);
    // enablePrimary also records the primary in m_active, which Form_Resize and optSat_Click use.
    enablePrimary(primary);
}

void frmSaturation::enablePrimary(int primary)
{
    m_active = primary;
    for (int i = 0; i < 3; ++i) {
        // Only the active primary's bar can be moved, so a Change or Scroll event only ever comes
        // from the active primary.
        m_bars[i]->setEnabled(i == primary);
        m_labels[i]->setVisible(i == primary);
    }
}

void frmSaturation::barMoved(int primary)
{
    m_niveau[primary] = m_bars[primary]->Value();
    drawLevel(primary);
    m_labels[primary]->setCaption(DisqueCouleur::saturationCaption(m_niveau[primary]));
}

void frmSaturation::optSat_Click(int Index)
{
    // Mode 0 ("au blanc") gets a black background and mode 1 a white one.
    picCircle->setBackColor(Index == 0 ? vb::vbBlack : vb::vbWhite);
    const int primary = m_active;
    // The disc is redrawn at the active level, with the mode now read by towardsWhite.
    m_niveau[primary] = m_bars[primary]->Value();
    drawLevel(primary);
}
