/*
 * Runs the complementary-colour exercise. The left disc's components come from a random colour or
 * from its bars, and the right disc's from its bars, each percent converted to a 0..255 component.
 * Every change ends in redraw, which rewrites the left percent labels and draws both discs and
 * their lens on picX. The solution button sets the right disc to 255 minus each left component.
 * The congratulation appears when each right percent plus the left one equals 100. Nothing is
 * drawn until Form_Resize has sized the picture.
 */
#include "lessons/characteristics/frmCompl.h"

#include "lessons/characteristics/SynthColor.h"
#include "lessons/characteristics/frmSynthLayout.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/services/Services.h"

#include <algorithm>

using characteristics::SynthColor::componentFromPercent;

using SynthLayout::centreLabel;

namespace {

// Width of each disc frame in twips. Inside it the three channel columns are centred at 405, 1147
// and 1890, and the bars start 900 twips down.
constexpr double kDiscW = 2295;
constexpr double kColumnCentre[3] = {405, 1147, 1890};
constexpr double kNameTop = 300, kPercentTop = 600, kBarTop = 900, kBarW = 255;

// Takes a Latin-1 family name, a point size and a bold flag. Used for the instruction,
// congratulation and information labels.
QFont namedFont(const char* family, double points, bool bold = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// One column per channel in a disc frame: the channel's name, its percentage
// and its bar.
void buildColumns(vb::Frame* frame, const char* side, std::array<vb::Label*, 3>& names,
                  std::array<vb::Label*, 3>& percents, std::array<vb::ScrollBar*, 3>& bars)
{
    const char* captions[] = {" ROUGE ", " VERT ", " BLEU "};
    for (size_t i = 0; i < 3; ++i) {
        names[i] = SynthLayout::channelLabel(frame, QString::fromUtf8(captions[i]), static_cast<int>(i));
        centreLabel(names[i], kColumnCentre[i], kNameTop);

        percents[i] = new vb::Label(QStringLiteral("S=100%"), frame);
        // Names follow the control-array pattern: side "Gauche" with i = 1 gives lblGauche(1), and
        // the bar becomes vsbGauche(1).
        percents[i]->setObjectName(QStringLiteral("lbl%1(%2)").arg(QString::fromLatin1(side)).arg(i));
        percents[i]->setTransparent(true);
        percents[i]->setAutoSize(true);
        percents[i]->fitToText();
        centreLabel(percents[i], kColumnCentre[i], kPercentTop);

        bars[i] = new vb::ScrollBar(Qt::Vertical, frame);
        bars[i]->setObjectName(QStringLiteral("vsb%1(%2)").arg(QString::fromLatin1(side)).arg(i));
        bars[i]->setRange(0, 100);
        bars[i]->setSmallChange(1);
        bars[i]->setLargeChange(10);
        bars[i]->setValue(100);
        vb::setTwipsGeometry(bars[i], kColumnCentre[i] - kBarW / 2, kBarTop, kBarW, 2000);
    }
}

} // namespace

frmCompl::frmCompl() : vb::LessonForm(QStringLiteral("frmCompl"))
{
    setCaption(QStringLiteral("Couleur complémentaire"));
    // Restored, the picture is wide enough for the two buttons under it.
    vb::setTwipsGeometry(this, 0, 0, 11580, 10095);

    lblTitre = createTitleLabel(QStringLiteral(" COULEUR COMPLEMENTAIRE "));

    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));

    lblConsigne =
        new vb::Label(QStringLiteral("Trouvez à l'aide des curseurs de droite la couleur complémentaire au "
                                     "disque de gauche ci-dessous :"),
                      fraCadre);
    lblConsigne->setObjectName(QStringLiteral("lblConsigne"));
    lblConsigne->setFont(namedFont("Arial", 14.25));
    lblConsigne->setForeColor(vb::vbRed);
    lblConsigne->setTransparent(true);
    lblConsigne->setAlignment(Qt::AlignHCenter);
    vb::setTwipsGeometry(lblConsigne, 0, 120, 6600, 400);
    lblConsigne->setWordWrap(true);
    lblConsigne->setAutoSize(true);
    // The label's fitted height decides where Form_Resize starts the disc row.
    lblConsigne->fitToText();

    fraDiscLeft = new vb::Frame(QStringLiteral("Disque de gauche : "), fraCadre);
    fraDiscLeft->setObjectName(QStringLiteral("fraDiscLeft"));
    vb::setTwipsGeometry(fraDiscLeft, 0, 0, kDiscW, 3000);
    buildColumns(fraDiscLeft, "Gauche", lblNomGauche, lblGauche, vsbGauche);

    fraDiscRight = new vb::Frame(QStringLiteral("Disque de droite : "), fraCadre);
    fraDiscRight->setObjectName(QStringLiteral("fraDiscRight"));
    vb::setTwipsGeometry(fraDiscRight, 0, 0, kDiscW, 3000);
    buildColumns(fraDiscRight, "Droite", lblNomDroite, lblDroite, vsbDroite);

    picX = new vb::PictureBox(fraCadre);
    picX->setObjectName(QStringLiteral("picX"));
    picX->setBorderStyle(1);

    fraSynthese = new vb::Frame(QStringLiteral("Type de synthèse : "), fraCadre);
    fraSynthese->setObjectName(QStringLiteral("fraSynthese"));
    vb::setTwipsGeometry(fraSynthese, 0, 0, kDiscW, 855);
    const char* types[] = {"additive", "soustractive"};
    for (int i = 0; i < 2; ++i) {
        optsynthese[i] = new vb::OptionButton(QString::fromUtf8(types[i]), fraSynthese);
        optsynthese[i]->setObjectName(QStringLiteral("optsynthese(%1)").arg(i));
        vb::setTwipsGeometry(optsynthese[i], 240, 270 + 285 * i, 1815, 255);
    }
    // Additive mode is selected at first. Each draw reads optsynthese[0] to choose the mode.
    optsynthese[0]->setValue(true);

    cmdCompl = new vb::CommandButton(QStringLiteral("Génération aléatoire couleur"), fraCadre);
    cmdCompl->setObjectName(QStringLiteral("cmdCompl"));
    cmdCompl->setBackColor(0x0080FFFF);
    vb::setTwipsGeometry(cmdCompl, 0, 0, 2775, 495);

    cmdSolution = new vb::CommandButton(QStringLiteral("Solution :couleur complémentaire"), fraCadre);
    cmdSolution->setObjectName(QStringLiteral("cmdSolution"));
    cmdSolution->setBackColor(0x0000FF00);
    vb::setTwipsGeometry(cmdSolution, 0, 0, 3135, 495);

    lblBravo = new vb::Label(QStringLiteral("Bravo! vous avez trouvé la couleur complémentaire."), fraCadre);
    lblBravo->setObjectName(QStringLiteral("lblBravo"));
    lblBravo->setFont(namedFont("MS Sans Serif", 9.75, true));
    lblBravo->setForeColor(vb::vbRed);
    lblBravo->setTransparent(true);
    lblBravo->setAlignment(Qt::AlignHCenter);
    vb::setTwipsGeometry(lblBravo, 0, 0, kDiscW, 615);
    lblBravo->setWordWrap(true);
    lblBravo->hide();

    lblInfo = new vb::Label(
        QStringLiteral("Une couleur est la complémentaire d'une autre si le mélange des deux donne "
                       "du blanc en synthèse additive ou du noir en synthèse soustractive. La "
                       "complémentaire d'une couleur est la même dans les deux systèmes, additif "
                       "ou soustractif."),
        fraCadre);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setFont(namedFont("MS Sans Serif", 9.75));
    lblInfo->setAlignment(Qt::AlignHCenter);
    // No wider than the picture it stands under: centred, it then stays clear of
    // the synthesis frame, whose options reach below the buttons' row.
    vb::setTwipsGeometry(lblInfo, 0, 0, 6000, 500);
    lblInfo->setWordWrap(true);
    lblInfo->setAutoSize(true);
    lblInfo->fitToText();

    for (int i = 0; i < 3; ++i) {
        // Left bars send Change and Scroll to the same handler. On the right, only Change checks
        // for the answer, so dragging updates the disc while the message waits for the bar to
        // settle.
        connect(vsbGauche[i], &vb::ScrollBar::Change, this, [this, i] { vsbGauche_Change(i); });
        connect(vsbGauche[i], &vb::ScrollBar::Scroll, this, [this, i] { vsbGauche_Change(i); });
        connect(vsbDroite[i], &vb::ScrollBar::Change, this, [this, i] { vsbDroite_Change(i); });
        connect(vsbDroite[i], &vb::ScrollBar::Scroll, this, [this, i] { vsbDroite_Scroll(i); });
    }
    for (int i = 0; i < 2; ++i)
        connect(optsynthese[i], &vb::OptionButton::Click, this, [this, i] { optsynthese_Click(i); });
    connect(cmdCompl, &vb::CommandButton::Click, this, [this] { cmdCompl_Click(); });
    connect(cmdSolution, &vb::CommandButton::Click, this, [this] { cmdSolution_Click(); });
}

void frmCompl::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Synth"), 1, true);
    // Any redraw raised while the left bars are set stops after the labels, because m_laidOut is
    // still false.
    newLeftColour();
    auto& random = *vb::services().random;
    for (size_t i = 0; i < 3; ++i)
        vsbDroite[i]->setValue(static_cast<int>(vb::Int(random.rnd() * 101.0)));
    for (size_t i = 0; i < 3; ++i)
        m_right[i] = componentFromPercent(vsbDroite[i]->Value());
}

void frmCompl::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Synth"), 1, false);
}

void frmCompl::Form_Resize()
{
    const QRectF cadre = SynthLayout::placeCadre(*this, lblTitre, fraCadre, 120, 480, 720);
    const double cadreW = cadre.width(), cadreH = cadre.height();

    const QRectF consigne = vb::twipsGeometry(lblConsigne);
    const double rowTop = 120 + consigne.height() + 120;
    const double cmdH = vb::twipsGeometry(cmdCompl).height();
    const double infoH = vb::twipsGeometry(lblInfo).height();
    // The picture side s is the smaller of two spaces. One is the height left after the
    // instruction, the buttons, the information and 600 twips of gaps. The other is the width left
    // after two disc frames and 480 twips. A frame 11100 wide allows at most 11100 - 4590 - 480 =
    // 6030.
    double s = std::min(cadreH - consigne.height() - cmdH - infoH - 600, cadreW - 2 * kDiscW - 480);
    // Below 120 twips the picture is hidden, but the layout still uses 120 so the frames keep a
    // usable height.
    picX->setVisible(s >= 120);
    s = std::max(s, 120.0);

    // Centres the row of left frame, picture and right frame, which are separated by 120 twips
    // each.
    const double discLeft = (cadreW - s - 2 * kDiscW - 240) / 2;
    vb::setTwipsGeometry(fraDiscLeft, discLeft, rowTop, kDiscW, s);
    vb::setTwipsGeometry(picX, discLeft + kDiscW + 120, rowTop, s, s);
    vb::setTwipsGeometry(fraDiscRight, discLeft + kDiscW + 120 + s + 120, rowTop, kDiscW, s);
    vb::setTwipsPosition(lblConsigne, discLeft + kDiscW + 120 + s / 2 - consigne.width() / 2, 120);

    // Bars fill the disc frame below their 900-twip top and leave 120 at the bottom, never shorter
    // than 120.
    double barH = s - kBarTop - 120;
    if (barH < 120)
        barH = 120;
    for (size_t i = 0; i < 3; ++i) {
        vb::setTwipsGeometry(vsbGauche[i], kColumnCentre[i] - kBarW / 2, kBarTop, kBarW, barH);
        vb::setTwipsGeometry(vsbDroite[i], kColumnCentre[i] - kBarW / 2, kBarTop, kBarW, barH);
    }

    // Under the row: options under the left frame, the random button at the picture's left edge,
    // the solution button flush with its right edge, and the congratulation under the right frame.
    // The information is centred one button height lower.
    const double under = rowTop + s + 120;
    const double picLeft = discLeft + kDiscW + 120;
    vb::setTwipsPosition(fraSynthese, discLeft, under);
    vb::setTwipsPosition(cmdCompl, picLeft, under);
    vb::setTwipsPosition(cmdSolution, picLeft + s - vb::twipsGeometry(cmdSolution).width(), under);
    vb::setTwipsPosition(lblBravo, discLeft + kDiscW + 120 + s + 120, under);
    vb::setTwipsPosition(lblInfo, (cadreW - vb::twipsGeometry(lblInfo).width()) / 2, under + cmdH + 120);

    // From here on DessinComplementaires draws as well as rewriting labels.
    m_laidOut = true;
    redraw();
}

void frmCompl::DessinComplementaires(const std::array<int, 3>& left, const std::array<int, 3>& right)
{
    for (size_t i = 0; i < 3; ++i) {
        // Left percents are derived from components: 128 / 2.55 = 50.2 prints as S=50%.
        lblGauche[i]->setCaption(QStringLiteral("S=") + vb::Format(left[i] / 2.55, QStringLiteral("##0")) +
                                 QStringLiteral("%"));
        centreLabel(lblGauche[i], kColumnCentre[i], kPercentTop);
    }
    if (!m_laidOut)
        return;
    // The button-face colour is the ground the picture is cleared to before the fills.
    characteristics::SynthColor::drawComplementaires(*picX, vb::RGB(left[0], left[1], left[2]),
                                                     vb::RGB(right[0], right[1], right[2]),
                                                     optsynthese[0]->Value(), vb::vbButtonFace);
}

void frmCompl::newLeftColour()
{
    auto& random = *vb::services().random;
    random.randomize();
    for (auto& c : m_left)
        c = vb::CInt(random.rnd() * 255.0);
    for (size_t i = 0; i < 3; ++i)
        vsbGauche[i]->setValue(characteristics::SynthColor::percentFromComponent(m_left[i]));
}

void frmCompl::cmdCompl_Click()
{
    newLeftColour();
    for (size_t i = 0; i < 3; ++i)
        m_right[i] = componentFromPercent(vsbDroite[i]->Value());
    redraw();
    // A new left colour re-enables the solution and hides any earlier congratulation.
    cmdSolution->setEnabled(true);
    lblBravo->hide();
}

void frmCompl::cmdSolution_Click()
{
    for (size_t i = 0; i < 3; ++i)
        m_solution[i] = 255 - m_left[i];
    DessinComplementaires(m_left, m_solution);
    for (size_t i = 0; i < 3; ++i)
        vsbDroite[i]->setValue(characteristics::SynthColor::percentFromComponent(m_solution[i]));
    cmdSolution->setEnabled(false);
}

void frmCompl::optsynthese_Click(int Index)
{
    (void)Index;
    // Switching mode only redraws with the same components. The congratulation is hidden even
    // though the percents still add up.
    redraw();
    lblBravo->hide();
}

void frmCompl::rightFromBar(int Index)
{
    const auto i = static_cast<size_t>(Index);
    m_right[i] = componentFromPercent(vsbDroite[i]->Value());
    lblDroite[i]->setCaption(QStringLiteral("S=") + vb::Str(vsbDroite[i]->Value()) + QStringLiteral(" %"));
    centreLabel(lblDroite[i], kColumnCentre[i], kPercentTop);
    redraw();
    cmdSolution->setEnabled(true);
}

void frmCompl::vsbDroite_Change(int Index)
{
    rightFromBar(Index);
    bool found = true;
    for (size_t i = 0; i < 3; ++i)
        found = found && vsbDroite[i]->Value() + vsbGauche[i]->Value() == 100;
    lblBravo->setVisible(found);
}

void frmCompl::vsbDroite_Scroll(int Index)
{
    rightFromBar(Index);
}

void frmCompl::vsbGauche_Change(int Index)
{
    const auto i = static_cast<size_t>(Index);
    // Moving a left bar replaces the component with the one its percent gives, so 50 % gives 127.
    m_left[i] = componentFromPercent(vsbGauche[i]->Value());
    redraw();
    cmdSolution->setEnabled(true);
    lblBravo->hide();
}
