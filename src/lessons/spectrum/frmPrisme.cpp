/*
 * The light-dispersion lesson window: a beam through a prism or through a slit grating, drawn into
 * picPrisme by Decomposition_Prisme's DessinPrisme or DessinReseau. The constructor builds the
 * incidence column and the picture, then the right column of frames, then connects the handlers.
 * Form_Resize lays everything out, shows the frames of the chosen device and redraws. Each drawing
 * reads the controls afresh into PrismSettings or GratingSettings, so it depends only on their
 * values at that moment. While "Auto" is down, a 50 ms timer sweeps the incidence angle back and
 * forth across -90..90.
 */
#include "lessons/spectrum/frmPrisme.h"
#include "platform/resources/ButtonPictures.h"

#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"
#include "platform/services/Services.h"

#include <algorithm>

namespace {

constexpr vb::Color kRed = vb::vbRed;

// For example ("i = ", 55) gives "i = 55°".
QString degreesText(const QString& caption, int value)
{
    return caption + QString::number(value) + QStringLiteral("°");
}

QFont sansSerif(double points, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The range is set before the value, so the starting value lies within the new range and not the
// control's earlier one.
vb::Slider* makeSlider(QWidget* parent, const QString& name, int min, int max, int small, int large, int tick,
                       int value)
{
    auto* s = new vb::Slider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(min, max);
    s->setSmallChange(small);
    s->setLargeChange(large);
    s->setTickFrequency(tick);
    s->setValue(value);
    return s;
}

vb::Label* makeCentredLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* l = new vb::Label(caption, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignHCenter);
    return l;
}

} // namespace

frmPrisme::frmPrisme() : vb::LessonForm(QStringLiteral("frmPrisme"))
{
    setCaption(QStringLiteral("Dispersion de la lumière"));
    // Restored, the right column of frames shows down to the display options.
    vb::setTwipsGeometry(this, 0, 0, 12000, 9225);
    // The window's font, which the controls take unless they set their own.
    setFont(sansSerif(8.25, false));
    buildControls();
    buildRightColumn();
    connectHandlers();
}

frmPrisme::~frmPrisme() = default;

void frmPrisme::buildControls()
{
    lblTitre = createTitleLabel(QStringLiteral("DISPERSION de la LUMIERE"));

    lblAngI = makeCentredLabel(this, QStringLiteral("lblAngI"), QStringLiteral("Angle d'incidence"));
    lblAngI->setFont(sansSerif(8.25, true));
    lblAngI->setWordWrap(true);
    vb::setTwipsGeometry(lblAngI, 120, 960, 960, 375);

    lblAngI_Value = makeCentredLabel(this, QStringLiteral("lblAngI_Value"), QStringLiteral("i = 90°"));
    lblAngI_Value->setFont(sansSerif(8.25, true));
    lblAngI_Value->setAutoSize(true);
    // The label is sized to its text; layOut later centres it by that width under the caption.
    lblAngI_Value->fitToText();

    vscAngI = new vb::ScrollBar(Qt::Vertical, this);
    vscAngI->setObjectName(QStringLiteral("vscAngI"));
    // Incidence from -90° to 90°. The 90 here is replaced by 55 in Form_Load.
    vscAngI->setRange(-90, 90);
    vscAngI->setSmallChange(1);
    vscAngI->setLargeChange(10);
    vscAngI->setValue(90);
    vb::setTwipsGeometry(vscAngI, 352, 1800, 495, 4000);

    chkAuto = new vb::CheckBox(QStringLiteral("Auto"), this);
    chkAuto->setObjectName(QStringLiteral("chkAuto"));
    chkAuto->setPushButtonStyle(true);
    chkAuto->setToolTip(QStringLiteral("Variation automatique de l'angle d'incidence"));
    vb::setTwipsGeometry(chkAuto, 352, 5920, 495, 495);

    tmrAuto = new vb::Timer(this);
    tmrAuto->setObjectName(QStringLiteral("tmrAuto"));
    tmrAuto->setEnabled(false);
    // At 50 ms and 1° a tick, a full sweep from -90° to 90° takes 180 ticks, about 9 s.
    tmrAuto->setInterval(50);

    picPrisme = new vb::PictureBox(this);
    picPrisme->setObjectName(QStringLiteral("picPrisme"));
    picPrisme->setBackColor(vb::vbBlack);
    vb::setTwipsGeometry(picPrisme, 1200, 960, 6960, 6600);
    picCopy.setAutoSize(true);
}

void frmPrisme::buildRightColumn()
{
    // Type of light.
    fraLumiere = new vb::Frame(QStringLiteral("Type de source de lumière"), this);
    fraLumiere->setObjectName(QStringLiteral("fraLumiere"));
    vb::setTwipsGeometry(fraLumiere, 8880, 960, 2775, 1515);
    const char* lights[] = {"lumière polychromatique", "lumière monochromatique"};
    for (int k = 0; k < 2; ++k) {
        optLumiere[k] = new vb::OptionButton(QString::fromUtf8(lights[k]), fraLumiere);
        optLumiere[k]->setObjectName(QStringLiteral("optLumiere(%1)").arg(k));
        vb::setTwipsGeometry(optLumiere[k], 240, 300 + 300 * k, 2475, 255);
    }
    optLumiere[0]->setValue(true);
    // Wavelengths from 380 to 780 nm with a tick every 20, starting at 650 to match lblLambda's
    // first caption.
    sldLambda = makeSlider(fraLumiere, QStringLiteral("sldLambda"), 380, 780, 1, 5, 20, 650);
    vb::setTwipsGeometry(sldLambda, 120, 930, 1935, 450);
    lblLambda = new vb::Label(QStringLiteral("650 nm"), fraLumiere);
    lblLambda->setObjectName(QStringLiteral("lblLambda"));
    lblLambda->setTransparent(true);
    lblLambda->setAutoSize(true);
    vb::setTwipsGeometry(lblLambda, 2100, 1035, 600, 255);
    lblLambda->fitToText();
    lblLambda->setEnabled(false);

    // Prism or grating.
    fraDispersion = new vb::Frame(QStringLiteral("Dispersion ... "), this);
    fraDispersion->setObjectName(QStringLiteral("fraDispersion"));
    vb::setTwipsGeometry(fraDispersion, 8880, 2595, 2775, 1155);
    const char* devices[] = {"... par un prisme", "... par un réseau de fentes"};
    for (int k = 0; k < 2; ++k) {
        optDispersion[k] = new vb::OptionButton(QString::fromUtf8(devices[k]), fraDispersion);
        optDispersion[k]->setObjectName(QStringLiteral("optDispersion(%1)").arg(k));
        vb::setTwipsGeometry(optDispersion[k], 240, 360 + 360 * k, 2475, 255);
    }
    optDispersion[0]->setValue(true);

    // Apex angle and index of the prism.
    fraAngA = new vb::Frame(QStringLiteral("Angle au sommet du prisme : "), this);
    fraAngA->setObjectName(QStringLiteral("fraAngA"));
    vb::setTwipsGeometry(fraAngA, 8880, 3870, 2775, 1035);
    sldAngA = makeSlider(fraAngA, QStringLiteral("sldAngA"), 1, 90, 1, 5, 10, 60);
    vb::setTwipsGeometry(sldAngA, 120, 270, 2535, 450);
    lblAngA = makeCentredLabel(fraAngA, QStringLiteral("lblAngA"), QStringLiteral("A = 60°"));
    vb::setTwipsGeometry(lblAngA, 120, 720, 2535, 255);

    fraN = new vb::Frame(QStringLiteral("Indice de réfraction du prisme : "), this);
    fraN->setObjectName(QStringLiteral("fraN"));
    vb::setTwipsGeometry(fraN, 8880, 5025, 2775, 1035);
    // The index in hundredths: 145–165 is n from 1.45 to 1.65, divided by 100 in sldN_Scroll.
    sldN = makeSlider(fraN, QStringLiteral("sldN"), 145, 165, 1, 5, 5, 150);
    vb::setTwipsGeometry(sldN, 120, 270, 2535, 450);
    lblN = makeCentredLabel(fraN, QStringLiteral("lblN"), QStringLiteral("n = 1.50"));
    vb::setTwipsGeometry(lblN, 120, 720, 2535, 255);

    // The grating's line density, in place of the prism's frames.
    fraReseau = new vb::Frame(QStringLiteral("Paramètre du réseau : "), this);
    fraReseau->setObjectName(QStringLiteral("fraReseau"));
    // This frame shares fraAngA's left and top, and its height of 2175 reaches about as low as
    // fraN's bottom, so it takes the place of both prism frames when the grating is chosen.
    vb::setTwipsGeometry(fraReseau, 8880, 3870, 2775, 2175);
    Label1 = makeCentredLabel(fraReseau, QStringLiteral("Label1"),
                              QStringLiteral("Nombre de traits par unité de longueur"));
    Label1->setWordWrap(true);
    vb::setTwipsGeometry(Label1, 120, 300, 2535, 435);
    sldPas = makeSlider(fraReseau, QStringLiteral("sldPas"), 500, 2000, 100, 200, 100, 1000);
    vb::setTwipsGeometry(sldPas, 120, 780, 2535, 450);
    Line2 = new vb::LineControl(fraReseau);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setBorderWidth(2);
    Line2->setTwipsLine(120, 1380, 2655, 1380);
    fraReseau->setVisible(false);

    // The prism's display options.
    fraOption = new vb::Frame(QStringLiteral("Affichage : "), this);
    fraOption->setObjectName(QStringLiteral("fraOption"));
    vb::setTwipsGeometry(fraOption, 8880, 6180, 2775, 3075);
    // The rows appear on screen in this order, but each box is stored under its own index, so
    // chkOption[k] in prismSettings refers to the same option wherever its row is.
    const struct {
        int index;
        const char* caption;
    } options[] = {
        {1, "Normale au plan d'incidence"},
        {3, "Normale au plan d'émergence"},
        {0, "Déviation D"},
        {2, "Valeurs des angles"},
    };
    // A little nearer the frame's left edge than the frames' other controls,
    // so that "Normale au plan d'émergence" is whole at the window's size.
    for (int row = 0; row < 4; ++row) {
        const int k = options[row].index;
        chkOption[k] = new vb::CheckBox(QString::fromUtf8(options[row].caption), fraOption);
        chkOption[k]->setObjectName(QStringLiteral("chkOption(%1)").arg(k));
        vb::setTwipsGeometry(chkOption[k], 180, 300 + 300 * row, 2535, 255);
    }
    fraSpectre = new vb::Frame(QStringLiteral("Spectre"), fraOption);
    fraSpectre->setObjectName(QStringLiteral("fraSpectre"));
    vb::setTwipsGeometry(fraSpectre, 240, 1560, 2295, 615);
    const char* spectra[] = {"continu", "rayons"};
    for (int k = 0; k < 2; ++k) {
        optSpectre[k] = new vb::OptionButton(QString::fromUtf8(spectra[k]), fraSpectre);
        optSpectre[k]->setObjectName(QStringLiteral("optSpectre(%1)").arg(k));
        vb::setTwipsGeometry(optSpectre[k], 240 + 1020 * k, 270, 960, 255);
    }
    optSpectre[0]->setValue(true);
    Line1 = new vb::LineControl(fraOption);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setBorderWidth(2);
    Line1->setTwipsLine(120, 2340, 2655, 2340);

    // One copy button sits in each of the two frames, so whichever device is shown has one; both
    // call the same handler.
    QWidget* copyParents[] = {fraOption, fraReseau};
    const double copyTops[] = {2460, 1500};
    for (int k = 0; k < 2; ++k) {
        cmdCopy[k] = new vb::CommandButton(QString(), copyParents[k]);
        cmdCopy[k]->setObjectName(QStringLiteral("cmdCopy(%1)").arg(k));
        cmdCopy[k]->setToolTip(QStringLiteral("Copier décomposition dans le presse-papiers"));
        cmdCopy[k]->setPicture(vb::copyButtonPicture());
        vb::setTwipsGeometry(cmdCopy[k], 1140, copyTops[k], 495, 495);
    }
}

void frmPrisme::connectHandlers()
{
    // Each lambda carries its control's index into the handler.
    for (int k = 0; k < 2; ++k) {
        connect(optDispersion[k], &vb::OptionButton::Click, this, [this, k] { optDispersion_Click(k); });
        connect(optLumiere[k], &vb::OptionButton::Click, this, [this, k] { optLumiere_Click(k); });
        connect(optSpectre[k], &vb::OptionButton::Click, this, [this, k] { optSpectre_Click(k); });
        connect(cmdCopy[k], &vb::CommandButton::Click, this, [this, k] { cmdCopy_Click(k); });
    }
    for (int k = 0; k < 4; ++k)
        connect(chkOption[k], &vb::CheckBox::Click, this, [this, k] { chkOption_Click(k); });
    connect(sldAngA, &vb::Slider::Scroll, this, &frmPrisme::sldAngA_Scroll);
    connect(sldN, &vb::Slider::Scroll, this, &frmPrisme::sldN_Scroll);
    // The wavelength answers both Change and Scroll, so the label and the drawing follow the
    // slider while it is dragged as well as when it is set.
    connect(sldLambda, &vb::Slider::Change, this, &frmPrisme::sldLambda_Change);
    connect(sldLambda, &vb::Slider::Scroll, this, &frmPrisme::sldLambda_Change);
    // The grating's density answers only Click, where its value is snapped to a hundred.
    connect(sldPas, &vb::Slider::Click, this, &frmPrisme::sldPas_Click);
    connect(vscAngI, &vb::ScrollBar::Change, this, &frmPrisme::vscAngI_Change);
    // While the incidence bar is dragged only its caption follows; the drawing waits for Change.
    connect(vscAngI, &vb::ScrollBar::Scroll, this, &frmPrisme::vscAngI_Scroll);
    connect(chkAuto, &vb::CheckBox::Click, this, &frmPrisme::chkAuto_Click);
    connect(tmrAuto, &vb::Timer::Tick, this, &frmPrisme::tmrAuto_Timer);
}

// ---- Life cycle ------------------------------------------------------------------

void frmPrisme::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Spectre"), 0, true);
    // The captions are set together with the values so that they agree from the start.
    vscAngI->setValue(55);
    lblAngI_Value->setCaption(QStringLiteral("i = 55°"));
    sldAngA->setValue(60);
    lblAngA->setCaption(QStringLiteral("A = 60°"));
    sldN->setValue(150);
    lblN->setCaption(QStringLiteral("n = 1.50"));
    sldPas->setValue(1000);
    tmrAuto->setEnabled(false);
    tmrAuto->setInterval(50);
    // The automatic sweep starts upward.
    SensAuto = 1;
}

void frmPrisme::Form_Unload(int& Cancel)
{
    (void)Cancel;
    // The timer is stopped first, so it does not move the incidence angle after the window is
    // gone.
    tmrAuto->setEnabled(false);
    setMenuCheck(QStringLiteral("Mnu_Spectre"), 0, false);
}

void frmPrisme::Form_Resize()
{
    // The layout comes first because the drawing uses picPrisme's new size, through ratio and
    // picCopy.
    layOut();
    AfficheCadres();
    Redraw();
}

void frmPrisme::layOut()
{
    applyTitleRule(lblTitre);
    const double W = width() * double(vb::TwipsPerPixel);
    const double H = height() * double(vb::TwipsPerPixel);
    const QRectF title = vb::twipsGeometry(lblTitre);
    const QRectF angI = vb::twipsGeometry(lblAngI);
    const QRectF dispersion = vb::twipsGeometry(fraDispersion);

    // The picture between the incidence column and the frames.
    const double picTop = title.bottom() + 120;
    // With W = 12000, the caption's 960, the frames' 2775 and 720 twips of gaps, the picture is
    // 7545 twips wide; both sizes are at least 0 or 120.
    const double picWidth = std::max(0.0, W - angI.width() - dispersion.width() - 720);
    double picHeight = H - title.height() - 900;
    if (picHeight < 120)
        picHeight = 120;
    vb::setTwipsGeometry(picPrisme, angI.right() + 120, picTop, picWidth, picHeight);
    picCopy.setSurfaceSize(picPrisme->width(), picPrisme->height());

    // The incidence column: caption, value, scroll bar, "Auto".
    vb::setTwipsPosition(lblAngI, 120, picTop);
    const QRectF caption = vb::twipsGeometry(lblAngI);
    QRectF value = vb::twipsGeometry(lblAngI_Value);
    // The value label is centred under the caption. Its geometry is read again after the move,
    // because the bar is placed from its new bottom.
    vb::setTwipsPosition(lblAngI_Value, caption.left() + (caption.width() - value.width()) / 2,
                         caption.bottom() + 120);
    value = vb::twipsGeometry(lblAngI_Value);
    const QRectF bar = vb::twipsGeometry(vscAngI);
    const QRectF autoButton = vb::twipsGeometry(chkAuto);
    // The bar takes the picture's height minus the caption, the value label, the Auto button and
    // three 120-twip gaps, with at least 120.
    double barHeight = picHeight - caption.height() - value.height() - autoButton.height() - 360;
    if (barHeight < 120)
        barHeight = 120;
    const double barLeft = caption.left() + (caption.width() - bar.width()) / 2;
    vb::setTwipsGeometry(vscAngI, barLeft, value.bottom() + 120, bar.width(), barHeight);
    vb::setTwipsPosition(chkAuto, barLeft, vb::twipsGeometry(vscAngI).bottom() + 120);

    // The frames, stacked on the right; the grating's frame stands in the
    // place of the apex angle's.
    const double left = W - dispersion.width() - 360;
    vb::setTwipsPosition(fraLumiere, left, picTop);
    vb::setTwipsPosition(fraDispersion, left, vb::twipsGeometry(fraLumiere).bottom() + 120);
    vb::setTwipsPosition(fraAngA, left, vb::twipsGeometry(fraDispersion).bottom() + 120);
    vb::setTwipsPosition(fraReseau, left, vb::twipsGeometry(fraAngA).top());
    // fraN is placed below fraAngA even while both are hidden, so the display options keep their
    // place.
    vb::setTwipsPosition(fraN, left, vb::twipsGeometry(fraAngA).bottom() + 120);
    vb::setTwipsPosition(fraOption, left, vb::twipsGeometry(fraN).bottom() + 120);
}

// ---- Drawing ---------------------------------------------------------------------------

void frmPrisme::AfficheCadres()
{
    // Option 0 is the prism: its three frames show and the grating's frame hides, and the other
    // way round for the grating.
    const bool prism = optDispersion[0]->Value();
    fraAngA->setVisible(prism);
    fraN->setVisible(prism);
    fraOption->setVisible(prism);
    fraReseau->setVisible(!prism);
}

// The picture's width over its height, for example 464 / 440 = 1.0545, or 0 while the picture has
// no area.
double frmPrisme::ratio() const
{
    if (picPrisme->width() <= 0 || picPrisme->height() <= 0)
        return 0.0;
    return double(picPrisme->width()) / picPrisme->height();
}

Decomposition_Prisme::PrismSettings frmPrisme::prismSettings() const
{
    Decomposition_Prisme::PrismSettings s;
    s.apexDegrees = sldAngA->Value();
    s.incidenceDegrees = vscAngI->Value();
    s.indexSlider = sldN->Value();
    s.polychromatic = optLumiere[0]->Value();
    s.lambdaNm = sldLambda->Value();
    s.continuous = optSpectre[0]->Value();
    for (int k = 0; k < 4; ++k)
        s.chkOption[k] = chkOption[k]->Value() == 1;
    return s;
}

Decomposition_Prisme::GratingSettings frmPrisme::gratingSettings() const
{
    Decomposition_Prisme::GratingSettings s;
    s.incidenceDegrees = vscAngI->Value();
    s.linesPerMm = sldPas->Value();
    s.polychromatic = optLumiere[0]->Value();
    s.lambdaNm = sldLambda->Value();
    return s;
}

void frmPrisme::DessinPrisme()
{
    // Only the prism drawing is given picCopy, the image the copy buttons read.
    Decomposition_Prisme::DessinPrisme(*picPrisme, &picCopy, prismSettings(), ratio());
}

void frmPrisme::DessinReseau()
{
    Decomposition_Prisme::DessinReseau(*picPrisme, gratingSettings());
}

void frmPrisme::Redraw()
{
    if (optDispersion[0]->Value())
        DessinPrisme();
    else
        DessinReseau();
}

// ---- Handlers --------------------------------------------------------------------------

void frmPrisme::optDispersion_Click(int Index)
{
    AfficheCadres();
    // Changing the device resets the incidence, to 55° for the prism and to 0 for the grating,
    // before drawing with the new angle.
    if (Index == 0) {
        vscAngI->setValue(55);
        DessinPrisme();
    } else {
        vscAngI->setValue(0);
        DessinReseau();
    }
}

void frmPrisme::optLumiere_Click(int Index)
{
    (void)Index;
    // The wavelength slider and its label are enabled only for monochromatic light.
    const bool monochromatic = !optLumiere[0]->Value();
    sldLambda->setEnabled(monochromatic);
    lblLambda->setEnabled(monochromatic);
    Redraw();
}

void frmPrisme::optSpectre_Click(int Index)
{
    (void)Index;
    // The spectrum and display options sit in fraOption, which is shown only with the prism, so
    // they redraw only the prism.
    DessinPrisme();
}

void frmPrisme::chkOption_Click(int Index)
{
    (void)Index;
    DessinPrisme();
}

void frmPrisme::sldAngA_Scroll()
{
    // Scroll fires during the drag, so the caption and the drawing follow the slider continuously.
    lblAngA->setCaption(degreesText(QStringLiteral("A = "), sldAngA->Value()));
    DessinPrisme();
}

void frmPrisme::sldN_Scroll()
{
    // For example 152 gives "n = 1.52".
    lblN->setCaption(QStringLiteral("n = ") + vb::NumberText(sldN->Value() / 100.0));
    DessinPrisme();
}

void frmPrisme::sldLambda_Change()
{
    lblLambda->setCaption(QString::number(sldLambda->Value()) + QStringLiteral(" nm"));
    Redraw();
}

// Examples: 1049 and 1050 both give 1000, 1051 gives 1100; values already on a hundred stay as
// they are.
void frmPrisme::sldPas_Click()
{
    // To the nearest hundred, a remainder of 50 going down.
    const int value = sldPas->Value();
    const int hundreds = value / 100;
    sldPas->setValue(value % 100 <= 50 ? 100 * hundreds : 100 * (hundreds + 1));
    DessinReseau();
}

void frmPrisme::vscAngI_Change()
{
    lblAngI_Value->setCaption(degreesText(QStringLiteral("i = "), vscAngI->Value()));
    Redraw();
}

void frmPrisme::vscAngI_Scroll()
{
    // Only the caption changes here; the drawing follows on the bar's Change.
    lblAngI_Value->setCaption(degreesText(QStringLiteral(" i = "), vscAngI->Value()));
}

void frmPrisme::chkAuto_Click()
{
    // A Value of 1 means the button is down; the timer runs only then.
    tmrAuto->setEnabled(chkAuto->Value() == 1);
}

void frmPrisme::tmrAuto_Timer()
{
    const int angle = vscAngI->Value();
    // At an end the angle steps one degree back inside the range and the direction turns: 90
    // becomes 89 and then the sweep runs downward.
    if (angle == 90) {
        vscAngI->setValue(89);
        SensAuto = -1;
    } else if (angle == -90) {
        vscAngI->setValue(-89);
        SensAuto = 1;
    } else {
        vscAngI->setValue(angle + SensAuto);
    }
}

void frmPrisme::cmdCopy_Click(int Index)
{
    (void)Index;
    // The copy takes the same ratio as the drawing, so its proportions match what is shown.
    const QImage copy = Decomposition_Prisme::CopieAvecSignature(picCopy, picPrisme->Image(), ratio());
    vb::services().clipboard->putImage(copy);
}

// ---- Registration ----------------------------------------------------------------------

void registerDispersionWindow()
{
    // The window is registered under "frmPrisme", and each call of the factory creates a new
    // window.
    vb::Forms::registerForm(QStringLiteral("frmPrisme"), [] { return new frmPrisme; });
}
