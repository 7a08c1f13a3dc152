/*
 * Builds and runs the absorbance lesson window. The constructor creates every control in twips
 * with its starting value and connects the handlers last. Form_Resize lays the controls out
 * through the layout rules and sets m_laidOut; no drawing happens before that. Each redraw reads
 * the controls afresh through view() and passes that snapshot to the Absorbance drawing routines,
 * which paint the graph into picAbsorb, the spectrophotometer diagram into picMontage and the copy
 * image into picCopy. The diagram box, chkOption(2), shows or hides the diagram, the wavelength
 * slider and its two labels together, and placeGraph then refits the graph to the space left.
 */
#include "lessons/solutions/frmAbsorbance.h"
#include "platform/resources/ButtonPictures.h"

#include "lessons/solutions/Absorbance.h"
#include "lessons/solutions/SolutionsLayout.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/controls/ScrollBar.h"
#include "platform/controls/Shape.h"
#include "platform/numeric/Numeric.h"
#include "platform/services/Services.h"

#include <QPainter>

#include <cstdlib>

namespace {

// Applies a layout rule's twips rectangle to a widget, so each placement in Form_Resize is one
// call.
void place(QWidget* w, const solutions::TwipsRect& r)
{
    vb::setTwipsGeometry(w, r.left, r.top, r.width, r.height);
}

} // namespace

// Creates the controls as children of fraCadre or of their frames, each under the object name it
// is known by, with arrays named as name(index). Starting state: first solution ticked, wavelength
// units, solution-coloured curves, names and visible spectrum shown, diagram off, black
// background.
frmAbsorbance::frmAbsorbance() : vb::LessonForm(QStringLiteral("frmAbsorbance"))
{
    setCaption(QStringLiteral("Absorbance de solutions colorées"));
    // Restored, the display frame shows whole and the graph is large enough for
    // its axis titles and tick labels to stand apart.
    resize(vb::twipsToPx(14400), vb::twipsToPx(9375));

    lblTitre = createTitleLabel(QStringLiteral("ABSORBANCE de solutions colorées"));

    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));

    picAbsorb = new vb::PictureBox(fraCadre);
    picAbsorb->setObjectName(QStringLiteral("picAbsorb"));
    picAbsorb->setBackColor(vb::vbBlack);
    // Cursor line drawn over the graph in picAbsorb's pixels; it stays hidden until
    // DessinSpectrophotometre returns a cursor to draw.
    linCursor = new vb::LineControl(picAbsorb);
    linCursor->setObjectName(QStringLiteral("linCursor"));
    linCursor->setBorderWidth(4);
    linCursor->hide();

    // Spectrophotometer diagram surface, hidden until chkOption(2) is ticked.
    picMontage = new vb::PictureBox(fraCadre);
    picMontage->setObjectName(QStringLiteral("picMontage"));
    picMontage->setBackColor(vb::vbBlack);
    picMontage->setForeColor(vb::vbWhite);
    picMontage->hide();

    fraUnit = new vb::Frame(QStringLiteral("Unités en abscisse"), fraCadre);
    fraUnit->setObjectName(QStringLiteral("fraUnit"));
    vb::setTwipsGeometry(fraUnit, 0, 240, solutions::kAbsFraUnitW, solutions::kAbsFraUnitH);
    const char* units[] = {"Longueur d'onde en nm", "Fréquence en THz"};
    for (int i = 0; i < 2; ++i) {
        optUnit[i] = new vb::OptionButton(QString::fromUtf8(units[i]), fraUnit);
        optUnit[i]->setObjectName(QStringLiteral("optUnit(%1)").arg(i));
        vb::setTwipsGeometry(optUnit[i], 360, 300 + 360 * i, 2055, 195);
    }
    optUnit[0]->setValue(true);

    fraAffichage = new vb::Frame(QStringLiteral("Affichage"), fraCadre);
    fraAffichage->setObjectName(QStringLiteral("fraAffichage"));
    vb::setTwipsGeometry(fraAffichage, 0, 1335, solutions::kAbsFraAffichageW, solutions::kAbsFraAffichageH);
    fraIllum = new vb::Frame(QStringLiteral("Solutions colorées"), fraAffichage);
    fraIllum->setObjectName(QStringLiteral("fraIllum"));
    vb::setTwipsGeometry(fraIllum, 120, 300, 3315, 3975);
    // Twelve solution boxes stacked 300 twips apart; box i feeds entry i of the view's ticked and
    // captions arrays.
    for (int i = 0; i < 12; ++i) {
        chkSolCol[i] = new vb::CheckBox(Absorbance::SolutionCaption(i), fraIllum);
        chkSolCol[i]->setObjectName(QStringLiteral("chkSolCol(%1)").arg(i));
        vb::setTwipsGeometry(chkSolCol[i], 180, 300 + 300 * i, 3015, 195);
    }
    chkSolCol[0]->setValue(1);

    fraColor = new vb::Frame(QStringLiteral("Couleur des courbes"), fraAffichage);
    fraColor->setObjectName(QStringLiteral("fraColor"));
    vb::setTwipsGeometry(fraColor, 120, 4380, 3315, 675);
    optColor[0] = new vb::OptionButton(QStringLiteral("Noir/Blanc"), fraColor);
    vb::setTwipsGeometry(optColor[0], 300, 300, 1335, 195);
    optColor[1] = new vb::OptionButton(QStringLiteral("de la solution"), fraColor);
    vb::setTwipsGeometry(optColor[1], 1740, 300, 1455, 195);
    optColor[1]->setValue(true);

    const char* options[] = {"Nom de la solution", "Spectre continu de la lumière visible",
                             "Schéma simplifié du spectrophotomètre"};
    for (int i = 0; i < 3; ++i) {
        chkOption[i] = new vb::CheckBox(QString::fromUtf8(options[i]), fraAffichage);
        chkOption[i]->setObjectName(QStringLiteral("chkOption(%1)").arg(i));
        vb::setTwipsGeometry(chkOption[i], 300, 5220 + 360 * i, 3195, 195);
    }
    chkOption[0]->setValue(1);
    chkOption[1]->setValue(1);

    optFond[0] = new vb::OptionButton(QStringLiteral("fond noir"), fraAffichage);
    vb::setTwipsGeometry(optFond[0], 480, 6300, 1035, 195);
    optFond[1] = new vb::OptionButton(QStringLiteral("fond blanc"), fraAffichage);
    vb::setTwipsGeometry(optFond[1], 1740, 6300, 1215, 195);
    optFond[0]->setValue(true);
    // Object names for the paired option buttons, given once both members of each pair exist.
    for (int i = 0; i < 2; ++i) {
        optColor[i]->setObjectName(QStringLiteral("optColor(%1)").arg(i));
        optFond[i]->setObjectName(QStringLiteral("optFond(%1)").arg(i));
    }

    cmdCopy = new vb::CommandButton(QString(), fraCadre);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdCopy->setToolTip(QStringLiteral("Copier dans le presse-papiers"));
    cmdCopy->setPicture(vb::copyButtonPicture());
    // Provisional geometry; Form_Resize moves the button to the rule's place.
    vb::setTwipsGeometry(cmdCopy, 0, 0, solutions::kAbsCmdCopy, solutions::kAbsCmdCopy);

    // The sliders get their ranges and values before any handler is connected:
    // a redraw never sees an ordinate maximum of zero.
    sldOrdoMax = new vb::Slider(Qt::Vertical, fraCadre);
    sldOrdoMax->setObjectName(QStringLiteral("sldOrdoMax"));
    // The whole range is negative; the handlers also force the sign with -abs before redrawing.
    sldOrdoMax->setRange(-30, -4);
    sldOrdoMax->setLargeChange(2);
    sldOrdoMax->setSmallChange(1);
    sldOrdoMax->setTickFrequency(2);
    sldOrdoMax->setTickStyle(0);
    sldOrdoMax->setValue(-18);
    // Height and position are provisional; Form_Resize and placeGraph fit the slider to the graph.
    vb::setTwipsGeometry(sldOrdoMax, 0, 0, solutions::kSliderWidth, 2000);

    sldLambda = new vb::Slider(Qt::Vertical, fraCadre);
    sldLambda->setObjectName(QStringLiteral("sldLambda"));
    sldLambda->setRange(400, 780);
    sldLambda->setLargeChange(10);
    sldLambda->setSmallChange(1);
    sldLambda->setTickFrequency(50);
    sldLambda->setTickStyle(0);
    sldLambda->setValue(500);
    vb::setTwipsGeometry(sldLambda, 0, 0, solutions::kSliderWidth, 2000);
    sldLambda->hide();

    lblLambda[0] = new vb::Label(QStringLiteral("Longueur d'onde sélectionnée :"), fraCadre);
    lblLambda[0]->setAlignment(Qt::AlignHCenter);
    lblLambda[0]->setTransparent(true);
    vb::setTwipsGeometry(lblLambda[0], 0, 0, 1245, 390);
    lblLambda[0]->setWordWrap(true);
    lblLambda[0]->setAutoSize(true);
    // Form_Resize reads both labels' current sizes into the layout input, so they must have real
    // sizes before the first layout.
    lblLambda[1] = new vb::Label(QStringLiteral("500 nm"), fraCadre);
    lblLambda[1]->setAlignment(Qt::AlignHCenter);
    lblLambda[1]->setTransparent(true);
    lblLambda[1]->setAutoSize(true);
    // Sizes the label to "500 nm" now, giving the first layout a real width and height to work
    // with.
    lblLambda[1]->fitToText();
    for (int i = 0; i < 2; ++i) {
        lblLambda[i]->setObjectName(QStringLiteral("lblLambda(%1)").arg(i));
        lblLambda[i]->hide();
    }

    // Hidden surface that ComposeCopy fills for the clipboard; Form_Resize gives it the graph's
    // size.
    picCopy = new vb::PictureBox(this);
    picCopy->setObjectName(QStringLiteral("picCopy"));
    picCopy->setAutoSize(true);
    picCopy->hide();

    // Connected last, so none of the setValue calls above reaches a handler.
    connectHandlers();
}

void frmAbsorbance::connectHandlers()
{
    // Each lambda captures its index, so one handler serves the whole control array.
    for (int i = 0; i < 12; ++i)
        connect(chkSolCol[i], &vb::CheckBox::Click, this, [this, i] { chkSolCol_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(chkOption[i], &vb::CheckBox::Click, this, [this, i] { chkOption_Click(i); });
    for (int i = 0; i < 2; ++i) {
        connect(optColor[i], &vb::OptionButton::Click, this, [this, i] { optColor_Click(i); });
        connect(optFond[i], &vb::OptionButton::Click, this, [this, i] { optFond_Click(i); });
        connect(optUnit[i], &vb::OptionButton::Click, this, [this, i] { optUnit_Click(i); });
    }
    // Change redraws; Click redraws only if the value moved since the last drawing; Scroll, during
    // a drag, only forces the sign and draws nothing.
    connect(sldOrdoMax, &vb::Slider::Change, this, &frmAbsorbance::sldOrdoMax_Change);
    connect(sldOrdoMax, &vb::Slider::Click, this, &frmAbsorbance::sldOrdoMax_Click);
    connect(sldOrdoMax, &vb::Slider::Scroll, this, &frmAbsorbance::sldOrdoMax_Scroll);
    // A keyboard move ends in Change only: it updates the diagram as a drag does.
    connect(sldLambda, &vb::Slider::Click, this, &frmAbsorbance::sldLambda_Scroll);
    connect(sldLambda, &vb::Slider::Scroll, this, &frmAbsorbance::sldLambda_Scroll);
    connect(sldLambda, &vb::Slider::Change, this, &frmAbsorbance::sldLambda_Scroll);
    connect(cmdCopy, &vb::CommandButton::Click, this, &frmAbsorbance::cmdCopy_Click);
}

// Runs at each opening: ticks item 3 of the Mnu_Color menu while the window is open, sets the
// background from optFond, hides the diagram and its wavelength controls, and returns both sliders
// to 500 nm and -18.
void frmAbsorbance::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Color"), 3, true);
    picAbsorb->setBackColor(optFond[0]->Value() ? vb::vbBlack : vb::vbWhite);
    picMontage->hide();
    sldLambda->hide();
    lblLambda[0]->hide();
    lblLambda[1]->hide();
    sldLambda->setRange(400, 780);
    sldLambda->setValue(500);
    lblLambda[1]->setCaption(QStringLiteral("500 nm"));
    sldOrdoMax->setRange(-30, -4);
    sldOrdoMax->setLargeChange(2);
    sldOrdoMax->setSmallChange(1);
    sldOrdoMax->setValue(-18);
}

void frmAbsorbance::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Color"), 3, false);
}

// Lays out from the top down: the title rule fixes the title, the frame takes the space below it,
// and LayOutAbsorbance places everything inside the frame, leaving room for the diagram only when
// chkOption(2) is ticked. The lambda labels keep their own sizes and are only moved. m_laidOut is
// set before the redraw, so axesAndSpectra goes ahead.
void frmAbsorbance::Form_Resize()
{
    applyTitleRule(lblTitre);
    const QRectF title = vb::twipsGeometry(lblTitre);
    const solutions::TwipsRect frame =
        solutions::FrameUnderTitle(vb::pxToTwips(width()), vb::pxToTwips(height()), title.height());
    place(fraCadre, frame);

    solutions::AbsorbanceLayoutInput in;
    in.frameWidth = frame.width;
    in.frameHeight = frame.height;
    in.diagram = chkOption[2]->Value() == 1;
    const QRectF l0 = vb::twipsGeometry(lblLambda[0]);
    const QRectF l1 = vb::twipsGeometry(lblLambda[1]);
    in.lblLambda0Width = l0.width();
    in.lblLambda0Height = l0.height();
    in.lblLambda1Width = l1.width();
    in.lblLambda1Height = l1.height();
    const solutions::AbsorbanceLayout l = solutions::LayOutAbsorbance(in);
    place(fraUnit, l.fraUnit);
    place(fraAffichage, l.fraAffichage);
    place(cmdCopy, l.cmdCopy);
    place(picMontage, l.picMontage);
    vb::setTwipsPosition(lblLambda[0], l.lblLambda0.left, l.lblLambda0.top);
    vb::setTwipsPosition(lblLambda[1], l.lblLambda1.left, l.lblLambda1.top);
    place(sldLambda, l.sldLambda);
    place(picAbsorb, l.picAbsorb);
    place(sldOrdoMax, l.sldOrdoMax);
    vb::setTwipsGeometry(picCopy, 0, 0, l.picAbsorb.width, l.picAbsorb.height);
    m_laidOut = true;
    axesAndSpectra();
}

// The graph below the diagram or filling the frame, and the ordinate slider beside it.
void frmAbsorbance::placeGraph()
{
    // Rather than rerunning the full layout, builds a partial one from the present geometries: the
    // diagram, fraUnit's top and the graph. The rule also gets the frame height and whether the
    // diagram is showing.
    const QRectF frame = vb::twipsGeometry(fraCadre);
    solutions::AbsorbanceLayout l;
    const QRectF montage = vb::twipsGeometry(picMontage);
    const QRectF graph = vb::twipsGeometry(picAbsorb);
    l.picMontage = {montage.left(), montage.top(), montage.width(), montage.height()};
    l.fraUnit = {0, vb::twipsGeometry(fraUnit).top(), 0, 0};
    l.picAbsorb = {graph.left(), graph.top(), graph.width(), graph.height()};
    const solutions::TwipsRect g = solutions::AbsorbanceGraphRule(l, frame.height(), !picMontage->isHidden());
    place(picAbsorb, g);
    const QRectF slider = vb::twipsGeometry(sldOrdoMax);
    // The slider keeps its left and width and takes the graph's top and height, so it runs
    // alongside the graph.
    vb::setTwipsGeometry(sldOrdoMax, slider.left(), g.top, slider.width(), g.height);
}

// Snapshot of every control the drawing routines read. Check boxes count as ticked only when their
// value is 1, and each solution's caption travels with its tick.
Absorbance::AbsorbanceView frmAbsorbance::view() const
{
    Absorbance::AbsorbanceView v;
    v.ordoMax = sldOrdoMax->Value();
    v.diagram = chkOption[2]->Value() == 1;
    v.frequency = optUnit[1]->Value();
    v.fill = chkOption[1]->Value() == 1;
    v.names = chkOption[0]->Value() == 1;
    v.solutionColours = optColor[1]->Value();
    for (int i = 0; i < 12; ++i) {
        v.ticked[static_cast<std::size_t>(i)] = chkSolCol[i]->Value() == 1;
        v.captions[static_cast<std::size_t>(i)] = chkSolCol[i]->Caption();
    }
    v.lambda = sldLambda->Value();
    return v;
}

void frmAbsorbance::DessinAxesAbsorbance()
{
    Absorbance::DessinAxesAbsorbance(view(), *picAbsorb, *picCopy);
}

void frmAbsorbance::DessinSpectresAbsorption()
{
    Absorbance::DessinSpectresAbsorption(view(), *picAbsorb);
    // The cursor shows only while the diagram does; the call below then redraws the diagram and,
    // if it yields a cursor, moves the line and shows it.
    linCursor->setVisible(!picMontage->isHidden());
    DessinSpectrophotometre();
}

void frmAbsorbance::DessinSpectrophotometre()
{
    // With no cursor returned, the line keeps its last position, colour and visibility. Otherwise
    // pixelX and pixelY turn the cursor's graph coordinates into picAbsorb pixels.
    const auto cursor = Absorbance::DessinSpectrophotometre(view(), *picMontage);
    if (!cursor)
        return;
    linCursor->setLine(picAbsorb->pixelX(cursor->x), picAbsorb->pixelY(cursor->y1),
                       picAbsorb->pixelX(cursor->x), picAbsorb->pixelY(cursor->y2));
    linCursor->setBorderColor(cursor->colour);
    linCursor->show();
}

// The single path to a full redraw. It is skipped until the first layout, and it records the
// ordinate value drawn so that sldOrdoMax_Click can recognise a release at the same value. The
// axes are drawn before the spectra.
void frmAbsorbance::axesAndSpectra()
{
    if (!m_laidOut)
        return;
    m_drawnOrdoMax = sldOrdoMax->Value();
    DessinAxesAbsorbance();
    DessinSpectresAbsorption();
}

void frmAbsorbance::chkSolCol_Click(int)
{
    axesAndSpectra();
}

void frmAbsorbance::chkOption_Click(int Index)
{
    // Only the diagram box changes the layout. The other two boxes just redraw.
    if (Index == 2) {
        const bool shown = chkOption[2]->Value() == 1;
        picMontage->setVisible(shown);
        sldLambda->setVisible(shown);
        lblLambda[0]->setVisible(shown);
        lblLambda[1]->setVisible(shown);
        placeGraph();
    }
    axesAndSpectra();
}

void frmAbsorbance::optColor_Click(int)
{
    axesAndSpectra();
}

void frmAbsorbance::optFond_Click(int Index)
{
    // Index 0 gives black, 1 white, set before the redraw so the new drawing starts on the new
    // background.
    picAbsorb->setBackColor(Index == 0 ? vb::vbBlack : vb::vbWhite);
    axesAndSpectra();
}

void frmAbsorbance::optUnit_Click(int)
{
    axesAndSpectra();
}

void frmAbsorbance::sldOrdoMax_Change()
{
    // Forces a negative value, for example 18 becomes -18 while -18 stays -18, then redraws both
    // axes and spectra.
    sldOrdoMax->setValue(-std::abs(sldOrdoMax->Value()));
    axesAndSpectra();
}

void frmAbsorbance::sldOrdoMax_Click()
{
    // The release that ends a click or a drag comes after the change that has
    // already drawn the graph at this value: drawing it again would give the
    // same picture, only later.
    if (sldOrdoMax->Value() == m_drawnOrdoMax)
        return;
    sldOrdoMax_Change();
}

void frmAbsorbance::sldOrdoMax_Scroll()
{
    // During a drag only the sign is kept; the redraw waits for Change.
    sldOrdoMax->setValue(-std::abs(sldOrdoMax->Value()));
}

void frmAbsorbance::sldLambda_Scroll()
{
    // For example, a value of 620 gives "620 nm". Before the first layout only the caption
    // changes.
    lblLambda[1]->setCaption(QString::number(sldLambda->Value()) + QStringLiteral(" nm"));
    if (m_laidOut)
        DessinSpectrophotometre();
}

void frmAbsorbance::cmdCopy_Click()
{
    // Unticking the diagram box redraws the graph without the diagram first.
    chkOption[2]->setValue(0);
    // ComposeCopy builds the image from the graph in picCopy, and the clipboard receives picCopy's
    // image.
    Absorbance::ComposeCopy(view(), *picAbsorb, *picCopy);
    vb::services().clipboard->putImage(picCopy->Image());
}
