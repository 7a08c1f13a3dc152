/*
 * Runs the spectrum lesson window. The constructor builds the controls on the window and on three
 * tabs, then wires them in connectHandlers. Form_Load sets the starting values, and Form_Resize
 * lays out and redraws. Both wavelength bars write their value into a disabled text box. That
 * box's change handler writes the matching frequency box, and redraw reads the strip's bounds back
 * from the wavelength boxes. The two bar handlers share m_pushing, so that one bar pushing the
 * other leads to a single redraw.
 */
#include "lessons/spectrum/frmSpectre.h"
#include "platform/resources/ButtonPictures.h"

#include "lessons/spectrum/SpectColor.h"
#include "lessons/spectrum/SpectralLines.h"
#include "lessons/spectrum/SpectrumCopy.h"
#include "lessons/spectrum/SpectrumIcons.h"
#include "lessons/spectrum/SpectrumRules.h"
#include "lessons/spectrum/frmColorBox.h"

#include "colour/SpectColor.h"
#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"
#include "platform/numeric/Numeric.h"
#include "platform/services/Services.h"

#include <QLineEdit>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTabWidget>

#include <algorithm>
#include <tuple>

namespace {

constexpr vb::Color kBlack = 0x000000;
constexpr vb::Color kRed = 0x0000FF;
constexpr vb::Color kWhite = 0xFFFFFF;

// kMoveHint is shown after each resize; kClickHint replaces it as soon as the pointer moves over
// the strip.
const QString kMoveHint = QStringLiteral("Déplacer la souris sur le spectre pour afficher une couleur.");
const QString kClickHint = QStringLiteral("Cliquez sur le spectre pour enregistrer la couleur.");

QFont makeFont(const QString& family, double points, bool bold)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Labels are transparent so that the page or window behind them shows through.
vb::Label* makeLabel(const QString& caption, QWidget* parent, const char* name)
{
    auto* label = new vb::Label(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setTransparent(true);
    return label;
}

// Boxes are created disabled, so the user cannot type in them; their texts come only from the
// handlers and from the construction values below.
vb::TextBox* makeBox(const QString& text, QWidget* parent, const char* name)
{
    auto* box = new vb::TextBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setText(text);
    box->setEnabled(false);
    return box;
}

// The value is set after the range so it is not clamped by the bar's earlier range.
vb::ScrollBar* makeBar(Qt::Orientation o, QWidget* parent, const char* name, int min, int max, int small,
                       int large, int value)
{
    auto* bar = new vb::ScrollBar(o, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(min, max);
    bar->setSmallChange(small);
    bar->setLargeChange(large);
    bar->setValue(value);
    return bar;
}

} // namespace

frmSpectre::frmSpectre() : vb::LessonForm(QStringLiteral("frmSpectre"))
{
    setCaption(QStringLiteral("Spectres"));
    setFont(makeFont(QStringLiteral("MS Sans Serif"), 8, false));
    vb::setTwipsGeometry(this, 0, 0, 9600, 7200);

    lblTitre = createTitleLabel(QStringLiteral(" SPECTRES "));

    lblFrequence = makeLabel(QStringLiteral("Fréquence (en THz)"), this, "lblFrequence");
    lblFrequence->setFont(makeFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    lblFrequence->setAlignment(Qt::AlignHCenter);
    lblFrequence->setAutoSize(true);
    lblFrequence->fitToText();

    picSpectre = new vb::PictureBox(this);
    picSpectre->setObjectName(QStringLiteral("picSpectre"));
    picSpectre->setForeColor(kWhite);

    lblWave = makeLabel(QStringLiteral("Longueur d'onde (en nm)"), this, "lblWave");
    lblWave->setFont(makeFont(QStringLiteral("MS Sans Serif"), 13.5, true));
    lblWave->setAlignment(Qt::AlignHCenter);
    lblWave->setAutoSize(true);
    lblWave->fitToText();

    // Both bars grow downwards: their minimum is at the top.
    vscLowWave = makeBar(Qt::Vertical, this, "vscLowWave", 380, 770, 10, 10, 380);
    // The two ranges are offset by one small change of 10 nm, so the upper bar's lowest value is
    // 390 while the lower bar's highest is 770.
    vscHighWave = makeBar(Qt::Vertical, this, "vscHighWave", 390, 780, 10, 10, 780);
    vb::setTwipsGeometry(vscLowWave, 120, 0, 555, 1000);
    vb::setTwipsGeometry(vscHighWave, 0, 0, 555, 1000);
    txtLowWave = makeBox(QStringLiteral("380"), this, "txtLowWave");
    txtHighWave = makeBox(QStringLiteral("780"), this, "txtHighWave");
    // 789 and 384 THz are the frequencies of 380 and 780 nm (3e8 m/s / 380e-9 m ≈ 7.89e14 Hz). The
    // frequency boxes therefore agree with the wavelength boxes before any handler runs.
    txtLowFrq = makeBox(QStringLiteral("789"), this, "txtLowFrq");
    txtHighFrq = makeBox(QStringLiteral("384"), this, "txtHighFrq");
    // All four boxes get the same size; layOut centres each pair using txtLowWave's and
    // txtHighWave's widths.
    for (vb::TextBox* box : {txtLowWave, txtHighWave, txtLowFrq, txtHighFrq})
        vb::setTwipsGeometry(box, 0, 0, 400, 285);

    picCopy.setAutoSize(true);

    sstSpectre = new QTabWidget(this);
    sstSpectre->setObjectName(QStringLiteral("sstSpectre"));
    vb::setTwipsGeometry(sstSpectre, 0, 0, 5235, 1995);
    auto* tabSpectre = new QWidget;
    auto* tabAffichage = new QWidget;
    auto* tabCouleur = new QWidget;
    // The pages are the window's ground, as the labels laid on them are.
    for (QWidget* page : {tabSpectre, tabAffichage, tabCouleur})
        page->setAutoFillBackground(true);
    sstSpectre->addTab(tabSpectre, QStringLiteral("Spectre"));
    sstSpectre->addTab(tabAffichage, QStringLiteral("Affichage"));
    sstSpectre->addTab(tabCouleur, QStringLiteral("Couleur"));

    // Tab "Spectre": the kind of spectrum and the element.
    const char* const kinds[] = {"Spectre d'émission continu", "Spectre de raies", "Spectre d'absorption"};
    for (int i = 0; i < 3; ++i) {
        optSpectre[i] = new vb::OptionButton(QString::fromUtf8(kinds[i]), tabSpectre);
        optSpectre[i]->setObjectName(QStringLiteral("optSpectre(%1)").arg(i));
    }
    // The continuous spectrum is the starting choice; Form_Load sets it again once handlers are
    // connected.
    optSpectre[0]->setValue(true);
    vb::setTwipsGeometry(optSpectre[0], 60, 120, 2520, 255);
    chkFraunhofer = new vb::CheckBox(QStringLiteral("avec les raies de Fraunhofer"), tabSpectre);
    chkFraunhofer->setObjectName(QStringLiteral("chkFraunhofer"));
    vb::setTwipsGeometry(chkFraunhofer, 2580, 120, 2580, 255);
    Line1 = new vb::LineControl(tabSpectre);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setBorderWidth(3);
    Line1->setTwipsLine(60, 480, 5040, 480);
    vb::setTwipsGeometry(optSpectre[1], 60, 600, 2520, 255);
    vb::setTwipsGeometry(optSpectre[2], 2580, 600, 2520, 255);
    Label7 = makeLabel(QStringLiteral("Nom de l'élément :"), tabSpectre, "Label7");
    vb::setTwipsGeometry(Label7, 60, 1050, 1560, 255);
    cmbElement = new vb::ComboBox(tabSpectre);
    cmbElement->setObjectName(QStringLiteral("cmbElement"));
    // The tables come in the list's alphabetical order, accents read as their
    // letters ("Hélium" before "Hydrogène"), which a plain character
    // comparison would not give: they are added as they come.
    for (const spectrum::ElementLines& e : spectrum::elementTables())
        cmbElement->AddItem(e.key.toString());
    vb::setTwipsGeometry(cmbElement, 1620, 990, 2160, 315);
    cmdCopy = new vb::CommandButton(QString(), tabSpectre);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdCopy->setToolTip(QStringLiteral("Copier spectre dans le presse-papiers"));
    cmdCopy->setPicture(vb::copyButtonPicture());
    vb::setTwipsGeometry(cmdCopy, 4560, 900, 495, 495);

    // Tab "Affichage": the two scales and their intervals.
    Label1 = makeLabel(QStringLiteral("Affichage longueur d'onde :  "), tabAffichage, "Label1");
    Label1->setAlignment(Qt::AlignRight);
    vb::setTwipsGeometry(Label1, 0, 180, 2220, 255);
    chkWave = new vb::CheckBox(QStringLiteral("Interval tous les "), tabAffichage);
    chkWave->setObjectName(QStringLiteral("chkWave"));
    chkWave->setValue(1);
    vb::setTwipsGeometry(chkWave, 2220, 150, 1500, 255);
    txtWave = makeBox(QStringLiteral("50"), tabAffichage, "txtWave");
    vb::setTwipsGeometry(txtWave, 3720, 120, 495, 285);
    Label3 = makeLabel(QStringLiteral("nm"), tabAffichage, "Label3");
    vb::setTwipsGeometry(Label3, 4260, 180, 330, 255);
    // The interval bars start at 1, while their boxes show 50. Form_Load moves the bars to 50
    // after the handlers are wired.
    hscWave = makeBar(Qt::Horizontal, tabAffichage, "hscWave", 1, 400, 1, 5, 1);
    vb::setTwipsGeometry(hscWave, 3480, 435, 975, 240);

    Label2 = makeLabel(QStringLiteral("Affichage fréquence :  "), tabAffichage, "Label2");
    Label2->setAlignment(Qt::AlignRight);
    vb::setTwipsGeometry(Label2, 0, 900, 2220, 255);
    chkFrq = new vb::CheckBox(QStringLiteral("Interval tous les"), tabAffichage);
    chkFrq->setObjectName(QStringLiteral("chkFrq"));
    chkFrq->setValue(1);
    vb::setTwipsGeometry(chkFrq, 2220, 870, 1500, 255);
    txtFrq = makeBox(QStringLiteral("50"), tabAffichage, "txtFrq");
    vb::setTwipsGeometry(txtFrq, 3720, 840, 495, 285);
    Label4 = makeLabel(QStringLiteral("THz"), tabAffichage, "Label4");
    vb::setTwipsGeometry(Label4, 4260, 900, 330, 255);
    hscFrq = makeBar(Qt::Horizontal, tabAffichage, "hscFrq", 1, 400, 1, 5, 1);
    vb::setTwipsGeometry(hscFrq, 3480, 1155, 975, 240);
    // Only an editor that is a QLineEdit gets centred text; any other editor is left as it is.
    for (vb::TextBox* box : {txtWave, txtFrq})
        if (auto* edit = qobject_cast<QLineEdit*>(box->qtEditor()))
            edit->setAlignment(Qt::AlignCenter);

    // The reset button only moves the two interval bars. Their own handlers then write the boxes
    // and redraw.
    cmdRaz = new vb::CommandButton(QString(), tabAffichage);
    cmdRaz->setObjectName(QStringLiteral("cmdRaz"));
    cmdRaz->setToolTip(QStringLiteral("Valeurs par défaut"));
    cmdRaz->setPicture(spectrum::resetButtonPicture());
    vb::setTwipsGeometry(cmdRaz, 4620, 540, 495, 495);

    // Tab "Couleur": the read-out.
    picPixel = new vb::PictureBox(tabCouleur);
    picPixel->setObjectName(QStringLiteral("picPixel"));
    vb::setTwipsGeometry(picPixel, 120, 120, 975, 975);
    picPixel->setBackColor(kBlack);
    // The two red diagonals draw a cross over the black swatch. It stays until
    // picSpectre_MouseMove hides it the first time the pointer crosses the strip.
    for (int i = 0; i < 2; ++i) {
        linColor[i] = new vb::LineControl(tabCouleur);
        linColor[i]->setObjectName(QStringLiteral("linColor(%1)").arg(i));
        linColor[i]->setBorderColor(kRed);
        linColor[i]->setBorderWidth(3);
    }
    linColor[0]->setTwipsLine(120, 120, 1080, 1080);
    linColor[1]->setTwipsLine(1080, 120, 120, 1080);
    lblFrq = makeLabel(QStringLiteral("Fréquence : "), tabCouleur, "lblFrq");
    lblWaveLength = makeLabel(QStringLiteral("Longueur d'onde : "), tabCouleur, "lblWaveLength");
    lblRGB = makeLabel(QStringLiteral("Codage RGB"), tabCouleur, "lblRGB");
    for (vb::Label* l : {lblFrq, lblWaveLength, lblRGB}) {
        l->setAutoSize(true);
        l->fitToText();
    }
    vb::setTwipsPosition(lblFrq, 1320, 180);
    vb::setTwipsPosition(lblWaveLength, 1320, 480);
    vb::setTwipsPosition(lblRGB, 1320, 780);
    // The RGB line stays hidden until there is a colour to read out.
    lblRGB->setVisible(false);
    lblInfo = makeLabel(kMoveHint, tabCouleur, "lblInfo");
    lblInfo->setForeColor(kRed);
    lblInfo->setAlignment(Qt::AlignHCenter);
    lblInfo->setWordWrap(true);
    vb::setTwipsGeometry(lblInfo, 120, 1140, 4920, 420);

    // Wiring comes last, so none of the setValue calls above reach a handler before every control
    // exists.
    connectHandlers();
}

frmSpectre::~frmSpectre() = default;

void frmSpectre::connectHandlers()
{
    connect(chkFraunhofer, &vb::CheckBox::Click, this, &frmSpectre::chkFraunhofer_Click);
    connect(chkFrq, &vb::CheckBox::Click, this, &frmSpectre::chkFrq_Click);
    connect(chkWave, &vb::CheckBox::Click, this, &frmSpectre::chkWave_Click);
    connect(cmbElement, &vb::ComboBox::Click, this, &frmSpectre::cmbElement_Click);
    connect(cmdCopy, &vb::CommandButton::Click, this, &frmSpectre::cmdCopy_Click);
    connect(cmdRaz, &vb::CommandButton::Click, this, &frmSpectre::cmdRaz_Click);
    connect(hscFrq, &vb::ScrollBar::Change, this, &frmSpectre::hscFrq_Change);
    connect(hscWave, &vb::ScrollBar::Change, this, &frmSpectre::hscWave_Change);
    // Each lambda captures its own index, so all three buttons share one handler that knows which
    // was clicked.
    for (int i = 0; i < 3; ++i)
        connect(optSpectre[i], &vb::OptionButton::Click, this, [this, i] { optSpectre_Click(i); });
    connect(picSpectre, &vb::PictureBox::MouseDown, this, &frmSpectre::picSpectre_MouseDown);
    connect(picSpectre, &vb::PictureBox::MouseMove, this, &frmSpectre::picSpectre_MouseMove);
    connect(txtHighWave, &vb::TextBox::Change, this, &frmSpectre::txtHighWave_Change);
    connect(txtLowWave, &vb::TextBox::Change, this, &frmSpectre::txtLowWave_Change);
    // A dragged thumb redraws the strip as it goes, like a finished move.
    connect(vscHighWave, &vb::ScrollBar::Change, this, &frmSpectre::vscHighWave_Change);
    connect(vscHighWave, &vb::ScrollBar::Scroll, this, &frmSpectre::vscHighWave_Change);
    connect(vscLowWave, &vb::ScrollBar::Change, this, &frmSpectre::vscLowWave_Change);
    connect(vscLowWave, &vb::ScrollBar::Scroll, this, &frmSpectre::vscLowWave_Change);
}

// ---- Life cycle ---------------------------------------------------------------

void frmSpectre::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Spectre"), 1, true);
    // These calls run after connectHandlers, so they go through the handlers. For example, with
    // both boxes ticked, moving the interval bars to 50 writes "50" into txtWave and txtFrq and
    // redraws.
    vscLowWave->setValue(380);
    vscHighWave->setValue(780);
    optSpectre[0]->setValue(true);
    hscWave->setValue(50);
    hscFrq->setValue(50);
    // findText gives -1 when "Hydrogène" is not in the list.
    cmbElement->setListIndex(cmbElement->findText(QStringLiteral("Hydrogène")));
    // The element list switched to the line spectrum: open on the continuum.
    optSpectre[0]->setValue(true);
    // The window always opens on the "Spectre" tab.
    sstSpectre->setCurrentIndex(0);
}

void frmSpectre::Form_Resize()
{
    // The layout comes first so that the redraw draws into the new size of picSpectre.
    layOut();
    lblInfo->setCaption(kMoveHint);
    redraw(selectedMode());
}

// Cancel is never set, so unloading always goes ahead and only clears the menu check.
void frmSpectre::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Spectre"), 1, false);
}

// Works in twips throughout. The window's pixel size is converted once, and every other position
// is read back from the controls already placed.
void frmSpectre::layOut()
{
    applyTitleRule(lblTitre);
    const double W = width() * double(vb::TwipsPerPixel);
    const double H = height() * double(vb::TwipsPerPixel);
    const QRectF title = vb::twipsGeometry(lblTitre);
    const QRectF frequence = vb::twipsGeometry(lblFrequence);
    const QRectF wave = vb::twipsGeometry(lblWave);
    const QRectF tabs = vb::twipsGeometry(sstSpectre);
    const QRectF low = vb::twipsGeometry(vscLowWave);
    const QRectF high = vb::twipsGeometry(vscHighWave);

    vb::setTwipsPosition(lblFrequence, (W - frequence.width()) / 2, title.bottom());
    const double picLeft = low.width() + 240;
    const double picTop = title.bottom() + frequence.height() + 120;
    // The strip spans the width left after both bars and 680 twips of margins. With a 9600-twip
    // window and two 555-twip bars it is 9600 - 1110 - 680 = 7810 twips, and never less than 0.
    const double picWidth = std::max(0.0, W - low.width() - high.width() - 680);
    double picHeight = H - title.height() - frequence.height() - wave.height() - tabs.height() - 1080;
    // When the fixed parts are taller than the window, the strip keeps a 120-twip height instead
    // of a negative one.
    if (picHeight < 0)
        picHeight = 120;
    vb::setTwipsGeometry(picSpectre, picLeft, picTop, picWidth, picHeight);
    const QRectF pic = vb::twipsGeometry(picSpectre);
    // The hidden copy surface follows the strip's pixel size, so the clipboard copy matches what
    // is on screen.
    picCopy.setSurfaceSize(picSpectre->width(), picSpectre->height());

    vb::setTwipsPosition(lblWave, (W - wave.width()) / 2, pic.bottom() + 120);
    vb::setTwipsGeometry(vscLowWave, 120, pic.top(), low.width(), pic.height());
    vb::setTwipsGeometry(vscHighWave, pic.right() + 120, pic.top(), high.width(), pic.height());
    // Each wavelength box is centred under its bar and the matching frequency box is centred above
    // it, 60 twips away from the bar.
    for (const auto& [bar, waveBox, frqBox] :
         {std::tuple{vscLowWave, txtLowWave, txtLowFrq}, std::tuple{vscHighWave, txtHighWave, txtHighFrq}}) {
        const QRectF b = vb::twipsGeometry(bar);
        const QRectF box = vb::twipsGeometry(waveBox);
        const double left = b.left() + (b.width() - box.width()) / 2;
        vb::setTwipsPosition(waveBox, left, b.bottom() + 60);
        vb::setTwipsPosition(frqBox, left, b.top() - box.height() - 60);
    }
    // The tab control is centred on the window width less 220 twips and placed 120 twips under the
    // wavelength caption.
    vb::setTwipsPosition(sstSpectre, (W - 220 - tabs.width()) / 2, vb::twipsGeometry(lblWave).bottom() + 120);
}

// ---- Drawing ----------------------------------------------------------------------

int frmSpectre::selectedMode() const
{
    // The result is the index of the first option that is on; it is 0 when none is.
    for (int i = 0; i < 3; ++i)
        if (optSpectre[i]->Value())
            return i;
    return 0;
}

void frmSpectre::redraw(int mode)
{
    // The bounds come from the text boxes, not from the bars. Each bar handler must therefore
    // write its box before it asks for a redraw.
    WLMin = vb::Val(txtLowWave->Text());
    WLMax = vb::Val(txtHighWave->Text());
    spectrum::SpectColor::DessinSpectre(
        {picSpectre, &picCopy, chkFraunhofer->Value() == 1, cmbElement->Text()}, 1, 1, 1, mode, WLMin, WLMax);
    spectrum::SpectColor::DessinGraduations(
        *picSpectre,
        {chkWave->Value() == 1, vb::Val(txtWave->Text()), chkFrq->Value() == 1, vb::Val(txtFrq->Text())},
        WLMin, WLMax);
}

void frmSpectre::showSwatch(const QImage& picture)
{
    // The swatch is cleared, then the picture is stretched over the whole scale area of picPixel.
    picPixel->Cls();
    picPixel->PaintPicture(picture, picPixel->ScaleLeft(), picPixel->ScaleTop(), picPixel->ScaleWidth(),
                           picPixel->ScaleHeight());
}

// ---- Handlers -------------------------------------------------------------------

void frmSpectre::optSpectre_Click(int Index)
{
    // The clicked button's index is used directly as the mode, without asking selectedMode.
    redraw(Index);
}

void frmSpectre::cmbElement_Click()
{
    int mode = selectedMode();
    // Choosing an element while the continuum is selected switches to the line spectrum (mode 1).
    // With lines or absorption selected, the mode is kept.
    if (optSpectre[0]->Value()) {
        optSpectre[1]->setValue(true);
        mode = 1;
    }
    redraw(mode);
}

void frmSpectre::chkFraunhofer_Click()
{
    // This always draws mode spectrum::Continuous, whichever spectrum option is on.
    redraw(spectrum::Continuous);
}

void frmSpectre::chkWave_Click()
{
    redraw(selectedMode());
}

void frmSpectre::chkFrq_Click()
{
    redraw(selectedMode());
}

void frmSpectre::hscWave_Change()
{
    // With the interval ticked, the bar sets the interval and redraws. Unticked, the bar is set
    // back from txtWave's value through spectrum::nearest, so the interval stays where it was.
    if (chkWave->Value() == 1) {
        txtWave->setText(QString::number(hscWave->Value()));
        redraw(selectedMode());
    } else {
        hscWave->setValue(spectrum::nearest(vb::Val(txtWave->Text())));
    }
}

void frmSpectre::hscFrq_Change()
{
    // The same rule applies to the frequency scale: the bar only drives txtFrq while chkFrq is
    // ticked.
    if (chkFrq->Value() == 1) {
        txtFrq->setText(QString::number(hscFrq->Value()));
        redraw(selectedMode());
    } else {
        hscFrq->setValue(spectrum::nearest(vb::Val(txtFrq->Text())));
    }
}

void frmSpectre::cmdRaz_Click()
{
    hscWave->setValue(50);
    hscFrq->setValue(50);
}

// A bar pushing the other one redraws once, after both bounds are set: the
// pushed bar's handler only updates its texts.
void frmSpectre::vscLowWave_Change()
{
    if (const auto pushed = spectrum::pushedHighBar(vscLowWave->Value(), vscHighWave->Value())) {
        // Setting the other bar runs vscHighWave_Change at once. With m_pushing true, that handler
        // writes its text but does not redraw. The rollback sets m_pushing back to false at the
        // closing brace.
        const QScopedValueRollback pushing(m_pushing, true);
        vscHighWave->setValue(*pushed);
    }
    txtLowWave->setText(QString::number(vscLowWave->Value()));
    // The flag is only true here when this handler itself is running as the bar being pushed. In
    // that case the handler that did the pushing redraws after both bounds are set.
    if (!m_pushing)
        redraw(selectedMode());
}

void frmSpectre::vscHighWave_Change()
{
    // This mirrors vscLowWave_Change: a high bar moved below the low one pushes the low bar down
    // before the high text is written.
    if (const auto pushed = spectrum::pushedLowBar(vscLowWave->Value(), vscHighWave->Value())) {
        const QScopedValueRollback pushing(m_pushing, true);
        vscLowWave->setValue(*pushed);
    }
    txtHighWave->setText(QString::number(vscHighWave->Value()));
    if (!m_pushing)
        redraw(selectedMode());
}

void frmSpectre::txtLowWave_Change()
{
    // Runs each time the low wavelength text changes. It writes the frequency of that wavelength
    // as a whole number into txtLowFrq.
    txtLowFrq->setText(spectrum::wholeNumberText(spectrum::frequencyOf(vb::Val(txtLowWave->Text()))));
}

void frmSpectre::txtHighWave_Change()
{
    txtHighFrq->setText(spectrum::wholeNumberText(spectrum::frequencyOf(vb::Val(txtHighWave->Text()))));
}

void frmSpectre::picSpectre_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button;
    (void)Shift;
    (void)Y;
    // Each move hides the red cross and shows all three read-out lines, so the swatch only stays
    // crossed until the first move.
    lblInfo->setCaption(kClickHint);
    for (vb::LineControl* line : linColor)
        line->setVisible(false);
    lblWaveLength->setVisible(true);
    lblFrq->setVisible(true);
    lblRGB->setVisible(true);
    // The read-out depends only on X, the position along the strip in the strip's scale.
    const spectrum::Readout r = spectrum::readoutAt(X);
    picPixel->setBackColor(vb::RGB(r.red, r.green, r.blue));
    lblWaveLength->setCaption(r.waveLength);
    lblFrq->setCaption(r.frequency);
    lblRGB->setCaption(r.rgb);
}

void frmSpectre::picSpectre_MouseDown(int Button, int Shift, double X, double Y)
{
    (void)Button;
    (void)Shift;
    (void)Y;
    // The clicked position is stored before the colour box is built; the box is given this window.
    WL_Sel = X;
    // On the heap and watched: the box is a child of this window, which must
    // never delete a stack object if it were closed while the box is open.
    QPointer<frmColorBox> box = new frmColorBox(*this);
    box->exec();
    // If the box was already deleted while open, the QPointer is null and deleting a null pointer
    // does nothing.
    delete box.data();
}

void frmSpectre::cmdCopy_Click()
{
    // The copy's colour is taken at the strip's left edge, txtLowWave's wavelength, and a
    // contrasting colour is derived from it for the composed image.
    const double left = vb::Val(txtLowWave->Text());
    const colour::SpectColor::WavelengthColour c = colour::SpectColor::WavelengthToRGB(left);
    const QImage copy = spectrum::composeStripCopy(picCopy, picSpectre->Image(), left,
                                                   spectrum::contrastColour(c.Red, c.Green, c.Blue));
    vb::services().clipboard->putImage(copy);
}
