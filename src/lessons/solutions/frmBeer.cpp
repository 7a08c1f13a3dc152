/*
 * Builds and runs the Beer-Lambert lesson window: an absorption-spectrum graph in picAbsorbance
 * and a Beer-Lambert graph in picBeer, shown alone or side by side according to optCourbe. The
 * constructor creates the controls with their starting values and connects the handlers last.
 * Form_Resize lays out the frames and graphs and sets m_laidOut; before that, redrawSpectra and
 * redrawAll do nothing. Each drawing reads the controls through view() and passes that snapshot to
 * the Beer_Lambert routines, which also fill picCopy for the clipboard. The wavelength slider
 * moves a coloured cursor line on the spectrum graph and redraws the Beer-Lambert graph at that
 * wavelength.
 */
#include "lessons/solutions/frmBeer.h"
#include "platform/resources/ButtonPictures.h"

#include "colour/SpectColor.h"
#include "lessons/solutions/Beer_Lambert.h"
#include "lessons/solutions/SolutionsLayout.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Shape.h"
#include "platform/controls/TextBox.h"
#include "platform/numeric/Numeric.h"
#include "platform/services/Services.h"

#include <QPainter>

#include <cstdlib>

namespace {

void place(QWidget* w, const solutions::TwipsRect& r)
{
    vb::setTwipsGeometry(w, r.left, r.top, r.width, r.height);
}

// Creates a captioned frame at a twips rectangle and returns it; the caller sets the object name
// where one is needed.
vb::Frame* frame(const char* caption, QWidget* parent, double l, double t, double w, double h)
{
    auto* f = new vb::Frame(QString::fromUtf8(caption), parent);
    vb::setTwipsGeometry(f, l, t, w, h);
    return f;
}

} // namespace

// Starting state: all six concentrations ticked, wavelength units, solution-coloured curves, names
// and correlation shown, both curves displayed, copy buttons disabled, white background, a cursor
// at 530 nm and an ordinate of -8.
frmBeer::frmBeer() : vb::LessonForm(QStringLiteral("frmBeer"))
{
    setCaption(QStringLiteral("Loi de Beer-Lambert"));
    // Restored, the display frame shows whole and the graphs are large enough for
    // their axis titles and tick labels to stand apart.
    resize(vb::twipsToPx(14775), vb::twipsToPx(10350));

    lblTitre = createTitleLabel(QStringLiteral("LOI de BEER-LAMBERT"));

    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));

    fraEpCuve = frame("Epaisseur de la cuve", fraCadre, 0, 240, solutions::kBeerFraEpCuveW,
                      solutions::kBeerFraEpCuveH);
    fraEpCuve->setObjectName(QStringLiteral("fraEpCuve"));
    cboEpCuve = new vb::ComboBox(fraEpCuve);
    cboEpCuve->setObjectName(QStringLiteral("cboEpCuve"));
    // Three thickness entries. The selection is made in Form_Load, and view() converts the
    // selected entry's text back to a thickness.
    for (int i = 0; i < 3; ++i)
        cboEpCuve->AddItem(Beer_Lambert::ThicknessEntry(i));
    vb::setTwipsGeometry(cboEpCuve, 1680, 300, 855, 315);
    auto* thicknessLabel = new vb::Label(QStringLiteral("Epaisseur  (en cm) :"), fraEpCuve);
    thicknessLabel->setTransparent(true);
    thicknessLabel->setAutoSize(true);
    thicknessLabel->fitToText();
    vb::setTwipsPosition(thicknessLabel, 180, 360);

    fraAffichage =
        frame("Affichage", fraCadre, 0, 1155, solutions::kBeerFraAffichageW, solutions::kBeerFraAffichageH);
    fraAffichage->setObjectName(QStringLiteral("fraAffichage"));

    auto* fraSpectres = frame("Spectres d'absorption", fraAffichage, 120, 300, 3315, 1275);
    // Twips positions of the six concentration boxes: the first alone on a wide row, then three
    // boxes on the next row and two below them.
    const struct {
        double left, top, width;
    } boxes[] = {{180, 300, 2715}, {180, 600, 855}, {1260, 600, 795},
                 {2280, 600, 795}, {180, 960, 855}, {1260, 960, 795}};
    for (int k = 0; k < 6; ++k) {
        chkConcentration[k] = new vb::CheckBox(Beer_Lambert::ConcentrationCaption(k), fraSpectres);
        chkConcentration[k]->setObjectName(QStringLiteral("chkConcentration(%1)").arg(k));
        vb::setTwipsGeometry(chkConcentration[k], boxes[k].left, boxes[k].top, boxes[k].width, 195);
        chkConcentration[k]->setValue(1);
    }

    auto* fraUnit = frame("Unités en abscisse", fraAffichage, 120, 1620, 3315, 975);
    optUnit[0] = new vb::OptionButton(QStringLiteral("Longueur d'onde en nm"), fraUnit);
    vb::setTwipsGeometry(optUnit[0], 660, 300, 2055, 195);
    optUnit[1] = new vb::OptionButton(QStringLiteral("Fréquence en THz"), fraUnit);
    vb::setTwipsGeometry(optUnit[1], 660, 660, 2055, 195);
    optUnit[0]->setValue(true);

    auto* fraColor = frame("Couleur des courbes", fraAffichage, 120, 2640, 3315, 675);
    optColor[0] = new vb::OptionButton(QStringLiteral("de la solution"), fraColor);
    vb::setTwipsGeometry(optColor[0], 420, 300, 1335, 195);
    optColor[1] = new vb::OptionButton(QStringLiteral("aléatoire"), fraColor);
    vb::setTwipsGeometry(optColor[1], 1980, 300, 1095, 195);
    optColor[0]->setValue(true);

    // Caption, twips top, width and starting tick for each display option; a value of 1 starts
    // ticked.
    const struct {
        const char* caption;
        double top, width;
        int value;
    } options[] = {{"Concentration de la solution", 3420, 3075, 1},
                   {"Spectre continu de la lumière visible", 3780, 3015, 0},
                   {"Coefficient de corrélation", 4140, 3015, 1}};
    for (int i = 0; i < 3; ++i) {
        chkOption[i] = new vb::CheckBox(QString::fromUtf8(options[i].caption), fraAffichage);
        chkOption[i]->setObjectName(QStringLiteral("chkOption(%1)").arg(i));
        vb::setTwipsGeometry(chkOption[i], 300, options[i].top, options[i].width, 195);
        chkOption[i]->setValue(options[i].value);
    }

    auto* fraCourbes = frame("Courbes", fraAffichage, 120, 4440, 3315, 1215);
    const struct {
        const char* caption;
        double top, width;
    } courbes[] = {{"Spectre d'absorption", 300, 1755},
                   {"Loi de Beer-Lambert", 600, 1815},
                   {"les deux courbes", 900, 1995}};
    for (int i = 0; i < 3; ++i) {
        optCourbe[i] = new vb::OptionButton(QString::fromUtf8(courbes[i].caption), fraCourbes);
        optCourbe[i]->setObjectName(QStringLiteral("optCourbe(%1)").arg(i));
        vb::setTwipsGeometry(optCourbe[i], 420, courbes[i].top, courbes[i].width, 195);
    }
    // Both curves are shown at the start, which is why the copy buttons below begin disabled, as
    // optCourbe_Click leaves them for index 2.
    optCourbe[2]->setValue(true);
    // Two stacked buttons that optCourbe_Click enables one at a time. Either button copies
    // whichever single graph is selected.
    for (int i = 0; i < 2; ++i) {
        cmdCopy[i] = new vb::CommandButton(QString(), fraCourbes);
        cmdCopy[i]->setObjectName(QStringLiteral("cmdCopy(%1)").arg(i));
        cmdCopy[i]->setToolTip(QStringLiteral("Copier dans le presse-papiers"));
        cmdCopy[i]->setPicture(vb::copyButtonPicture());
        vb::setTwipsGeometry(cmdCopy[i], 2340, 240 + 300 * i, 315, 315);
        cmdCopy[i]->setEnabled(false);
    }

    auto* lambdaLabel = new vb::Label(
        QStringLiteral("Longueur d'onde sélectionnée pour le maximum d'absorbance :"), fraAffichage);
    lambdaLabel->setTransparent(true);
    lambdaLabel->setWordWrap(true);
    vb::setTwipsGeometry(lambdaLabel, 180, 5820, 2295, 435);
    // Stays empty until writeLambdaCaption first runs.
    lblLambdaPic = new vb::Label(QString(), fraAffichage);
    lblLambdaPic->setObjectName(QStringLiteral("lblLambdaPic"));
    lblLambdaPic->setTransparent(true);
    lblLambdaPic->setAutoSize(true);
    vb::setTwipsPosition(lblLambdaPic, 2520, 6000);

    // Colour strip under the wavelength slider, painted in Form_Load.
    picHSV = new vb::PictureBox(fraAffichage);
    picHSV->setObjectName(QStringLiteral("picHSV"));
    vb::setTwipsGeometry(picHSV, 180, 6300, 3255, 315);

    sldLambdaPic = new vb::Slider(Qt::Horizontal, fraAffichage);
    sldLambdaPic->setObjectName(QStringLiteral("sldLambdaPic"));
    // One step per nanometre for both small and large changes across 400 to 780 nm.
    sldLambdaPic->setRange(400, 780);
    sldLambdaPic->setSmallChange(1);
    sldLambdaPic->setLargeChange(1);
    sldLambdaPic->setTickFrequency(20);
    sldLambdaPic->setValue(530);
    vb::setTwipsGeometry(sldLambdaPic, 180, 6720, 3255, 435);

    optFond[0] = new vb::OptionButton(QStringLiteral("fond noir"), fraAffichage);
    vb::setTwipsGeometry(optFond[0], 540, 7440, 1035, 195);
    optFond[1] = new vb::OptionButton(QStringLiteral("fond blanc"), fraAffichage);
    vb::setTwipsGeometry(optFond[1], 1800, 7440, 1215, 195);
    optFond[1]->setValue(true);
    for (int i = 0; i < 2; ++i) {
        optUnit[i]->setObjectName(QStringLiteral("optUnit(%1)").arg(i));
        optColor[i]->setObjectName(QStringLiteral("optColor(%1)").arg(i));
        optFond[i]->setObjectName(QStringLiteral("optFond(%1)").arg(i));
    }

    // Ranges and values before any handler is connected: a redraw never sees
    // an ordinate maximum of zero.
    sldOrdoMax = new vb::Slider(Qt::Vertical, fraCadre);
    sldOrdoMax->setObjectName(QStringLiteral("sldOrdoMax"));
    // placeCursor takes |value|/10 as the ordinate maximum, so this range spans 0.1 to 1.2 and the
    // starting -8 gives 0.8.
    sldOrdoMax->setRange(-12, -1);
    sldOrdoMax->setSmallChange(1);
    sldOrdoMax->setLargeChange(1);
    sldOrdoMax->setTickFrequency(1);
    sldOrdoMax->setValue(-8);
    vb::setTwipsGeometry(sldOrdoMax, 0, 240, solutions::kSliderWidth, 2000);

    picAbsorbance = new vb::PictureBox(fraCadre);
    picAbsorbance->setObjectName(QStringLiteral("picAbsorbance"));
    picAbsorbance->setBackColor(vb::vbWhite);
    // A child of picAbsorbance, so its line is set in that graph's pixels.
    linCurseur = new vb::LineControl(picAbsorbance);
    linCurseur->setObjectName(QStringLiteral("linCurseur"));
    linCurseur->setBorderWidth(2);
    picBeer = new vb::PictureBox(fraCadre);
    picBeer->setObjectName(QStringLiteral("picBeer"));
    picBeer->setBackColor(vb::vbWhite);

    // Hidden surface the Beer_Lambert routines fill for the clipboard image.
    picCopy = new vb::PictureBox(this);
    picCopy->setObjectName(QStringLiteral("picCopy"));
    picCopy->setAutoSize(true);
    picCopy->hide();

    connectHandlers();
}

void frmBeer::connectHandlers()
{
    connect(cboEpCuve, &vb::ComboBox::Click, this, &frmBeer::cboEpCuve_Click);
    // Concentrations, display options and thickness change both graphs, so they all go to
    // redrawAll.
    for (int k = 0; k < 6; ++k)
        connect(chkConcentration[k], &vb::CheckBox::Click, this, &frmBeer::redrawAll);
    for (int i = 0; i < 3; ++i) {
        connect(chkOption[i], &vb::CheckBox::Click, this, &frmBeer::redrawAll);
        connect(optCourbe[i], &vb::OptionButton::Click, this, [this, i] { optCourbe_Click(i); });
    }
    for (int i = 0; i < 2; ++i) {
        connect(optFond[i], &vb::OptionButton::Click, this, [this, i] { optFond_Click(i); });
        // Curve colour and abscissa units affect only the spectrum graph.
        connect(optColor[i], &vb::OptionButton::Click, this, &frmBeer::redrawSpectra);
        connect(optUnit[i], &vb::OptionButton::Click, this, &frmBeer::redrawSpectra);
        connect(cmdCopy[i], &vb::CommandButton::Click, this, [this, i] { cmdCopy_Click(i); });
    }
    connect(sldOrdoMax, &vb::Slider::Change, this, &frmBeer::sldOrdoMax_Change);
    // A click or release also redraws both graphs at the slider's value.
    connect(sldOrdoMax, &vb::Slider::Click, this, &frmBeer::sldOrdoMax_Change);
    connect(sldOrdoMax, &vb::Slider::Scroll, this, &frmBeer::sldOrdoMax_Scroll);
    // Change and Scroll share one handler, so a drag keeps the cursor and the Beer-Lambert graph
    // following the slider.
    connect(sldLambdaPic, &vb::Slider::Change, this, &frmBeer::sldLambdaPic_Change);
    connect(sldLambdaPic, &vb::Slider::Scroll, this, &frmBeer::sldLambdaPic_Change);
}

void frmBeer::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Color"), 4, true);
    // The colour strip, drawn once per opening.
    picHSV->Scale(400, 1, 780, 0);
    // After the Scale above, x runs from 400 to 780 across the strip and y from 1 at the top to 0
    // at the bottom, so each of the 381 full-height lines is one nanometre in its spectral colour.
    for (int n = 400; n <= 780; ++n)
        picHSV->Line(n, 0, n, 1, colour::SpectColor::WavelengthToColor(n));
    // If this selection fires cboEpCuve_Click, redrawAll returns at once, because m_laidOut is
    // still false at the first opening.
    cboEpCuve->setListIndex(1);
    sldLambdaPic->setValue(530);
    linCurseur->setBorderColor(colour::SpectColor::WavelengthToColor(sldLambdaPic->Value()));
    // Black if "fond noir" is selected, otherwise white, applied to both graphs.
    const vb::Color background = optFond[0]->Value() ? vb::vbBlack : vb::vbWhite;
    picAbsorbance->setBackColor(background);
    picBeer->setBackColor(background);
    sldOrdoMax->setMax(-1);
    sldOrdoMax->setMin(-12);
    sldOrdoMax->setSmallChange(1);
    sldOrdoMax->setLargeChange(1);
    sldOrdoMax->setValue(-8);
}

void frmBeer::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Color"), 4, false);
}

// Both graphs are hidden while they are placed and redrawn, then shown according to the curve
// choice: 0 shows only picAbsorbance, 1 only picBeer, 2 both. m_laidOut is set before redrawAll so
// the drawing happens.
void frmBeer::Form_Resize()
{
    applyTitleRule(lblTitre);
    const QRectF title = vb::twipsGeometry(lblTitre);
    const solutions::TwipsRect f =
        solutions::FrameUnderTitle(vb::pxToTwips(width()), vb::pxToTwips(height()), title.height());
    place(fraCadre, f);
    const solutions::BeerFrames frames = solutions::LayOutBeerFrames(f.width);
    place(fraEpCuve, frames.fraEpCuve);
    place(fraAffichage, frames.fraAffichage);
    picAbsorbance->hide();
    picBeer->hide();
    PlaceGraphesBeer();
    m_laidOut = true;
    redrawAll();
    const int courbe = selectedCourbe();
    picAbsorbance->setVisible(courbe != 1);
    picBeer->setVisible(courbe != 0);
}

// Index of the first selected curve option; with none selected, it gives 2, meaning both graphs.
int frmBeer::selectedCourbe() const
{
    for (int i = 0; i < 3; ++i) {
        if (optCourbe[i]->Value())
            return i;
    }
    return 2;
}

// Only the graphs the rule reports as placed are moved; any other keeps its old geometry. The
// slider sits 120 twips to the right of a graph that starts 120 twips in, so a graphWidth of 9000
// puts it at left 9240 and top 240, with the rule's height.
void frmBeer::PlaceGraphesBeer()
{
    const QRectF frame = vb::twipsGeometry(fraCadre);
    const solutions::BeerGraphs g =
        solutions::PlaceGraphesBeer(selectedCourbe(), frame.width(), frame.height());
    if (g.placesAbsorbance)
        place(picAbsorbance, g.picAbsorbance);
    if (g.placesBeer)
        place(picBeer, g.picBeer);
    vb::setTwipsGeometry(sldOrdoMax, 120 + g.graphWidth + 120, 240, solutions::kSliderWidth,
                         g.sldOrdoMaxHeight);
}

Beer_Lambert::BeerView frmBeer::view()
{
    // A list left with no selection reads as its middle entry, "1,0".
    if (cboEpCuve->ListIndex() < 0) {
        // m_laidOut is restored right after the selection, so only the list changes here and the
        // caller's own drawing continues with the repaired entry.
        const bool laidOut = m_laidOut;
        m_laidOut = false; // the selection's own redraw would come first otherwise
        cboEpCuve->setListIndex(1);
        m_laidOut = laidOut;
    }
    Beer_Lambert::BeerView v;
    v.ordoMax = sldOrdoMax->Value();
    v.courbe = selectedCourbe();
    v.frequency = optUnit[1]->Value();
    v.lambda = sldLambdaPic->Value();
    // Thickness parsed back from the text of the selected entry.
    v.thickness = Beer_Lambert::ThicknessFromEntry(cboEpCuve->Text());
    for (int k = 0; k < 6; ++k) {
        v.ticked[static_cast<std::size_t>(k)] = chkConcentration[k]->Value() == 1;
        v.captions[static_cast<std::size_t>(k)] = chkConcentration[k]->Caption();
    }
    v.names = chkOption[0]->Value() == 1;
    v.fill = chkOption[1]->Value() == 1;
    v.correlation = chkOption[2]->Value() == 1;
    v.randomColours = optColor[1]->Value();
    return v;
}

// Vertical line at the slider's wavelength, running from absorbance 0 up to the ordinate maximum
// |ordoMax|/10; for example, -8 gives 0.8. It uses picAbsorbance's current pixel mapping, so it
// runs after the axes are drawn.
void frmBeer::placeCursor()
{
    const int lambda = sldLambdaPic->Value();
    const double amax = std::abs(sldOrdoMax->Value()) / 10.0;
    linCurseur->setLine(picAbsorbance->pixelX(lambda), picAbsorbance->pixelY(0),
                        picAbsorbance->pixelX(lambda), picAbsorbance->pixelY(amax));
    writeLambdaCaption();
}

void frmBeer::writeLambdaCaption()
{
    // Pads to three digits with leading zeros. Across the slider's 400 to 780 range no padding
    // occurs: 530 gives "530 nm".
    lblLambdaPic->setCaption(QString::number(sldLambdaPic->Value()).rightJustified(3, QLatin1Char('0')) +
                             QStringLiteral(" nm"));
}

void frmBeer::DessinAxesSpectreBeer()
{
    const Beer_Lambert::BeerView v = view();
    // With only the Beer-Lambert graph shown, there are no spectrum axes and no cursor to place.
    if (v.courbe == 1)
        return;
    Beer_Lambert::DessinAxesSpectreBeer(v, *picAbsorbance, *picCopy);
    placeCursor();
}

void frmBeer::DessinSpectresBeer()
{
    // The drawing gets the shared random source from services() along with the snapshot.
    Beer_Lambert::DessinSpectresBeer(view(), *picAbsorbance, *vb::services().random);
}

void frmBeer::DessinLoiBeer()
{
    Beer_Lambert::DessinLoiBeer(view(), *picBeer, *picCopy);
}

// Spectrum graph only: axes and cursor first, then the spectra. Does nothing before the first
// layout.
void frmBeer::redrawSpectra()
{
    if (!m_laidOut)
        return;
    DessinAxesSpectreBeer();
    DessinSpectresBeer();
}

// Both graphs: the spectrum graph, then the Beer-Lambert law graph.
void frmBeer::redrawAll()
{
    if (!m_laidOut)
        return;
    redrawSpectra();
    DessinLoiBeer();
}

void frmBeer::cboEpCuve_Click()
{
    redrawAll();
}

void frmBeer::optFond_Click(int Index)
{
    // Index 0 gives black, 1 white, for both graphs, set before the redraw.
    const vb::Color background = Index == 0 ? vb::vbBlack : vb::vbWhite;
    picAbsorbance->setBackColor(background);
    picBeer->setBackColor(background);
    redrawAll();
}

// The same hide, place, redraw and show sequence as Form_Resize, plus the copy buttons: Index 0
// enables only cmdCopy(0), 1 only cmdCopy(1), and 2 disables both.
void frmBeer::optCourbe_Click(int Index)
{
    picAbsorbance->hide();
    picBeer->hide();
    PlaceGraphesBeer();
    redrawAll();
    picAbsorbance->setVisible(Index != 1);
    picBeer->setVisible(Index != 0);
    cmdCopy[0]->setEnabled(Index == 0);
    cmdCopy[1]->setEnabled(Index == 1);
}

void frmBeer::sldOrdoMax_Change()
{
    // Forces a negative value, for example 8 becomes -8, then redraws both graphs, since both read
    // the ordinate maximum.
    sldOrdoMax->setValue(-std::abs(sldOrdoMax->Value()));
    redrawAll();
}

void frmBeer::sldOrdoMax_Scroll()
{
    // During a drag only the sign is kept; redrawing waits for Change or Click.
    sldOrdoMax->setValue(-std::abs(sldOrdoMax->Value()));
}

void frmBeer::sldLambdaPic_Change()
{
    // The cursor colour is set even before the first layout, so it is right when the line is first
    // placed. Until then only the caption changes. After layout, the cursor, its caption and the
    // Beer-Lambert graph follow the slider, while the spectra are not redrawn.
    linCurseur->setBorderColor(colour::SpectColor::WavelengthToColor(sldLambdaPic->Value()));
    if (!m_laidOut) {
        writeLambdaCaption();
        return;
    }
    placeCursor(); // the caption with it
    DessinLoiBeer();
}

void frmBeer::cmdCopy_Click(int)
{
    // The button index is unused; the curve choice decides what is copied: 0 copies the spectrum
    // graph, 1 the Beer-Lambert graph.
    const Beer_Lambert::BeerView v = view();
    if (v.courbe == 2)
        return; // both graphs shown: the buttons are disabled
    // ComposeCopy builds the image from the chosen graph in picCopy, and the clipboard receives
    // that image.
    Beer_Lambert::ComposeCopy(v, v.courbe == 0 ? *picAbsorbance : *picBeer, *picCopy);
    vb::services().clipboard->putImage(picCopy->Image());
}
