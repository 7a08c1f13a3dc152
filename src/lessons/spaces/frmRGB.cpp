/*
 * Shows the Maxwell triangle lesson: the form lays out a triangle picture, triangle-type options,
 * graduation check boxes and a read-out panel, and keeps the triangle's corners in its public
 * fields. Form_Load measures the picture box, derives the corners and draws the chosen stored
 * triangle image with its graduations, and the option and check-box handlers redo that drawing.
 * Each mouse move over the triangle is turned into trichromatic coordinates through MaxwellRGB,
 * showing a swatch and read-out inside the gamut and a message outside it. Moves over the form or
 * the panel's labels hide the swatch.
 */
#include "lessons/spaces/frmRGB.h"

#include "lessons/spaces/SpacesFonts.h"

#include "platform/controls/Buttons.h"
#include "platform/controls/Geometry.h"
#include "platform/controls/Label.h"
#include "platform/controls/PictureBox.h"
#include "platform/resources/Resources.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

namespace {

// Centres an auto-sized label on its container's width: a long read-out stays
// whole inside its frame.
void centreInParent(QWidget* label, double top)
{
    // The left edge is clamped at zero, so a label wider than its frame starts at the frame's left
    // instead of off it; a 3000-twip label in a 4095-twip frame gets a left of 547.5.
    const double parentW = vb::pxToTwips(label->parentWidget()->width());
    const double w = vb::twipsGeometry(label).width();
    vb::setTwipsPosition(label, std::max((parentW - w) / 2, 0.0), top);
}

} // namespace

frmRGB::frmRGB() : vb::LessonForm(QStringLiteral("frmRGB"))
{
    setCaption(QStringLiteral("Système RGB"));
    vb::setTwipsGeometry(this, 0, 0, 11760, 8460);
    setFont(namedFont(QStringLiteral("MS Sans Serif"), 8));
    setMouseTracking(true);

    lblTitre = createTitleLabel(QStringLiteral(" TRIANGLE DE MAXWELL "));

    fraCadre = new vb::Frame(this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));
    vb::setTwipsGeometry(fraCadre, 240, 1260, 11295, 6975);

    picRGB = new vb::PictureBox(fraCadre);
    picRGB->setObjectName(QStringLiteral("picRGB"));
    vb::setTwipsGeometry(picRGB, 240, 240, 6600, 6570);

    Frame1 = new vb::Frame(QStringLiteral("Choix du type de triangle : "), fraCadre);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    vb::setTwipsGeometry(Frame1, 7080, 240, 4095, 615);
    optTriangle[0] = new vb::OptionButton(QStringLiteral("Triangle équilatéral"), Frame1);
    vb::setTwipsGeometry(optTriangle[0], 240, 300, 1815, 255);
    optTriangle[1] = new vb::OptionButton(QStringLiteral("Triangle rectangle"), Frame1);
    vb::setTwipsGeometry(optTriangle[1], 2280, 300, 1695, 255);
    optTriangle[0]->setValue(true);

    Frame2 = new vb::Frame(QStringLiteral("Graduations : "), fraCadre);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    vb::setTwipsGeometry(Frame2, 7080, 960, 4095, 855);
    const struct {
        const char* caption;
        int left, width;
    } checks[] = {{"r (rouge)", 360, 975}, {"g (vert)", 1800, 855}, {"b (bleu)", 2880, 855}};
    for (int i = 0; i < 3; ++i) {
        chkLine[i] = new vb::CheckBox(QString::fromUtf8(checks[i].caption), Frame2);
        chkLine[i]->setObjectName(QStringLiteral("chkLine(%1)").arg(i));
        vb::setTwipsGeometry(chkLine[i], checks[i].left, 360, checks[i].width, 255);
        chkLine[i]->setValue(1);
    }
    for (int i = 0; i < 2; ++i)
        optTriangle[i]->setObjectName(QStringLiteral("optTriangle(%1)").arg(i));

    fraCoord = new vb::Frame(fraCadre);
    fraCoord->setObjectName(QStringLiteral("fraCoord"));
    vb::setTwipsGeometry(fraCoord, 7080, 1920, 4095, 4935);

    lblTexte = new vb::Label(
        QStringLiteral("Les couleurs primaires rouge [R], vert [G] et bleu [B] sont placées aux "
                       "sommets d'un triangle. Une couleur quelconque [C] peut être définie par "
                       "ses coordonnées trichromatiques r, g et b."),
        fraCoord);
    lblTexte->setObjectName(QStringLiteral("lblTexte"));
    lblTexte->setFont(namedFont(QStringLiteral("Arial"), 15.75, false));
    lblTexte->setAlignment(Qt::AlignHCenter);
    lblTexte->setTransparent(true);
    lblTexte->setWordWrap(true);
    vb::setTwipsGeometry(lblTexte, 120, 360, 3660, 2880);
    lblTexte->setAutoSize(true);
    lblTexte->fitToText();
    lblTexte->setMouseTracking(true);

    Label1 = new vb::Label(QStringLiteral("(Déplacez le curseur sur le triangle)"), fraCoord);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(namedFont(QStringLiteral("Arial"), 9.75, true));
    Label1->setTransparent(true);
    vb::setTwipsPosition(Label1, 240, 3840);
    Label1->setAutoSize(true);
    Label1->fitToText();
    // Centring needs the width fitToText has just given the label, and it replaces the left set
    // above.
    centreInParent(Label1, 3840);
    Label1->setMouseTracking(true);

    picColor = new vb::PictureBox(fraCoord);
    picColor->setObjectName(QStringLiteral("picColor"));
    vb::setTwipsGeometry(picColor, 120, 3600, 3740, 620);
    picColor->setBackColor(vb::vbButtonFace);
    // The swatch starts hidden; picRGB_MouseMove shows it only while the pointer is inside the
    // gamut.
    picColor->hide();

    lblCoord = new vb::Label(QStringLiteral("En dehors du gamut"), fraCoord);
    lblCoord->setObjectName(QStringLiteral("lblCoord"));
    lblCoord->setFont(namedFont(QStringLiteral("Arial"), 12, true));
    lblCoord->setAlignment(Qt::AlignHCenter);
    lblCoord->setTransparent(true);
    vb::setTwipsPosition(lblCoord, 810, 4440);
    lblCoord->setAutoSize(true);
    lblCoord->fitToText();
    centreInParent(lblCoord, 4440);
    lblCoord->setMouseTracking(true);

    // Both triangle backgrounds are built once here, so switching the option only swaps pictures.
    picRGBEqui = MaxwellRGB::TrianglePicture(true);
    picRGBRect = MaxwellRGB::TrianglePicture(false);

    for (int i = 0; i < 3; ++i)
        connect(chkLine[i], &vb::CheckBox::Click, this, [this, i] { chkLine_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(optTriangle[i], &vb::OptionButton::Click, this, [this, i] { optTriangle_Click(i); });
    connect(picRGB, &vb::PictureBox::MouseMove, this, &frmRGB::picRGB_MouseMove);
    // Moving over any of these labels hides the swatch, just as a move over the form itself does.
    for (vb::Label* l : {Label1, lblCoord, lblTexte})
        connect(l, &vb::Label::MouseMove, this, [this] { hideSwatch(); });
}

MaxwellRGB::Corners frmRGB::corners() const
{
    MaxwellRGB::Corners c;
    c.Size = Size;
    c.Offset = Offset;
    c.iR = iR, c.jR = jR, c.iG = iG, c.jG = jG, c.iB = iB, c.jB = jB;
    return c;
}

void frmRGB::placeCorners(bool equilateral)
{
    // Only the six vertex coordinates are copied; Size and the Offset set in Form_Load keep their
    // values whatever the triangle type.
    const MaxwellRGB::Corners c = MaxwellRGB::TriangleCorners(equilateral, Size);
    iR = c.iR, jR = c.jR, iG = c.iG, jG = c.jG, iB = c.iB, jB = c.jB;
}

void frmRGB::drawTriangle()
{
    const bool equilateral = optTriangle[0]->Value();
    // Laying the stored image first gives a bare triangle, so the graduations drawn next match
    // only the boxes checked now.
    picRGB->setPicture(equilateral ? picRGBEqui : picRGBRect);
    MaxwellRGB::DessinGraduationsTriangle(
        *picRGB, corners(), {chkLine[0]->Value() == 1, chkLine[1]->Value() == 1, chkLine[2]->Value() == 1},
        equilateral);
    picRGB->Refresh();
}

void frmRGB::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Syst"), 0, true);
    picColor->hide();
    // Size is taken from the picture box's width, and placeCorners below needs it already set.
    Size = vb::pxToTwips(picRGB->width());
    // Offset always comes from the equilateral layout, even when the right-angled option is
    // chosen.
    Offset = MaxwellRGB::TriangleCorners(true, Size).Offset;
    placeCorners(optTriangle[0]->Value());
    drawTriangle();
}

void frmRGB::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Syst"), 0, false);
}

void frmRGB::Form_Resize()
{
    applyTitleRule(lblTitre);
    const double formW = vb::pxToTwips(width());
    const double formH = vb::pxToTwips(height());
    const QRectF titre = vb::twipsGeometry(lblTitre);
    const QRectF cadre = vb::twipsGeometry(fraCadre);
    // Centring leaves 300 twips out of the form width and never goes below 120: with an 11760-twip
    // form and the 11295-twip frame, (11760 − 11295 − 300) / 2 = 82.5, so the left is 120.
    const double left = std::max((formW - cadre.width() - 300) / 2, 120.0);
    const double c = (formH - 500 - titre.top() - titre.height() - cadre.height()) / 2;
    // When the spare height c is under 120, the frame is tucked 60 twips up under the title
    // instead of centred; a title bottom of 1000, form height 8460 and frame height 6975 give c =
    // −7.5 and a top of 940.
    const double top = c >= 120 ? titre.top() + titre.height() + c : titre.top() + titre.height() - 60;
    vb::setTwipsPosition(fraCadre, left, top);
}

void frmRGB::chkLine_Click(int Index)
{
    (void)Index;
    // Index is ignored because drawTriangle reads all three boxes itself; the wait cursor covers
    // the redraw.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    drawTriangle();
    QApplication::restoreOverrideCursor();
}

void frmRGB::optTriangle_Click(int Index)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Index 0 is the equilateral option; the corners must change before drawTriangle uses them.
    placeCorners(Index == 0);
    drawTriangle();
    QApplication::restoreOverrideCursor();
}

void frmRGB::picRGB_MouseMove(int Button, int Shift, double X, double Y)
{
    (void)Button;
    (void)Shift;
    const MaxwellRGB::Trichromatic t = MaxwellRGB::Coordinates(corners(), X, Y);
    if (t.inside()) {
        picRGB->setMousePointer(vb::LoadResCursor(3));
        const vb::Color colour = MaxwellRGB::SwatchColour(t);
        picColor->show();
        // The swatch's scale matches its twips size, 3740 by 620, so the fill covers it whole.
        picColor->Scale(0, 0, 3740, 620);
        picColor->BoxFill(0, 0, 3740, 620, colour);
        picColor->Refresh();
        lblCoord->setCaption(MaxwellRGB::ReadOut(colour));
    } else {
        picRGB->resetMousePointer();
        picColor->hide();
        lblCoord->setCaption(QStringLiteral("En dehors du gamut"));
    }
    // The caption's width changes with each read-out, so the label is re-centred on every move,
    // inside the gamut or not.
    centreInParent(lblCoord, 4440);
}

void frmRGB::hideSwatch()
{
    picColor->hide();
}

void frmRGB::Form_MouseMove()
{
    hideSwatch();
}

void frmRGB::mouseMoveEvent(QMouseEvent* event)
{
    // The base handler runs first; then any move over the form outside its child controls hides
    // the swatch.
    vb::LessonForm::mouseMoveEvent(event);
    Form_MouseMove();
}
