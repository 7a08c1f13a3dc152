/*
 * Runs the colour-vision test window. The constructor lays out the question, the plate image, a
 * hidden answer label and two buttons inside a frame of fixed size, and loads every plate picture
 * into imlIshi. Form_Load seeds the random service and draws a first plate. drawPlate asks
 * Dalton::tirePlanche for a 1-based plate number, shows that picture and hides the answer, and
 * cmdReponse_Click fills the answer from Dalton::reponse for the same PlancheCourante. Form_Resize
 * only moves the frame under the title and never changes its size.
 */
#include "lessons/characteristics/frmDalton.h"

#include "lessons/characteristics/Dalton.h"
#include "lessons/characteristics/frmCharacteristicsWidgets.h"
#include "platform/controls/Controls.h"
#include "platform/resources/Resources.h"
#include "platform/services/Services.h"
#include "resources/IshiharaPlates.h"

using characteristics::namedFont;

namespace {

// Converts the window's width and height from pixels to twips for the layout in Form_Resize.
constexpr double kTwips = vb::TwipsPerPixel;
// The frame's size in twips is set once in the constructor; Form_Resize uses it only to centre the
// frame.
constexpr double kFrameWidth = 9315;
constexpr double kFrameHeight = 6615;

} // namespace

frmDalton::frmDalton() : vb::LessonForm(QStringLiteral("frmDalton"))
{
    setCaption(QStringLiteral("Dichromatisme"));
    vb::setTwipsGeometry(this, 0, 0, 10200, 8400);

    lblTitre = createTitleLabel(QStringLiteral("TEST D'ISHIHARA"));
    fraCadre = characteristics::makeFrame(QString(), this, QStringLiteral("fraCadre"));
    vb::setTwipsGeometry(fraCadre, 0, 0, kFrameWidth, kFrameHeight);

    Label3 = new vb::Label(QStringLiteral("Que voyez-vous dans le cercle ci-dessous ?"), fraCadre);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setFont(namedFont(QStringLiteral("MS Sans Serif"), 18));
    Label3->setAlignment(Qt::AlignHCenter);
    Label3->setWordWrap(true);
    vb::setTwipsGeometry(Label3, 840, 420, 3615, 1095);

    imgIshi = new vb::ImageControl(fraCadre);
    imgIshi->setObjectName(QStringLiteral("imgIshi"));
    vb::setTwipsPosition(imgIshi, 900, 1620);

    cmdReponse = new vb::CommandButton(QString::fromUtf8("Cliquez ici pour le résultat."), fraCadre);
    cmdReponse->setObjectName(QStringLiteral("cmdReponse"));
    cmdReponse->setBackColor(vb::RGB(255, 128, 128));
    vb::setTwipsGeometry(cmdReponse, 5340, 540, 2775, 615);

    lblReponse = new vb::Label(fraCadre);
    lblReponse->setObjectName(QStringLiteral("lblReponse"));
    lblReponse->setForeColor(vb::RGB(255, 0, 0));
    lblReponse->setBackColor(vb::RGB(255, 255, 192));
    lblReponse->setFont(namedFont(QStringLiteral("Arial"), 12, true));
    lblReponse->setAlignment(Qt::AlignHCenter);
    lblReponse->setWordWrap(true);
    vb::setTwipsPosition(lblReponse, 5040, 1620);
    // The answer stays hidden until cmdReponse is clicked, and drawPlate hides it again for each
    // new plate.
    lblReponse->setVisible(false);

    cmdNext = new vb::CommandButton(QStringLiteral("Autre test"), fraCadre);
    cmdNext->setObjectName(QStringLiteral("cmdNext"));
    cmdNext->setBackColor(vb::RGB(0, 192, 0));
    vb::setTwipsGeometry(cmdNext, 3240, 5760, 2775, 615);

    // The plates are consecutive resource pictures, so list index n-1 holds plate n.
    for (int n = 1; n <= app_resources::kIshiharaPlateCount; ++n)
        imlIshi.append(vb::LoadResPicture(app_resources::kIshiharaFirstPicture + n - 1));

    connect(cmdNext, &vb::CommandButton::Click, this, &frmDalton::cmdNext_Click);
    connect(cmdReponse, &vb::CommandButton::Click, this, &frmDalton::cmdReponse_Click);
}

frmDalton::~frmDalton() = default;

void frmDalton::Form_Load()
{
    // Entry 7 of Mnu_Color marks this lesson as open; Form_Unload clears the same entry.
    setMenuCheck(QStringLiteral("Mnu_Color"), 7, true);
    vb::services().random->randomize();
    drawPlate();
}

void frmDalton::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Color"), 7, false);
}

void frmDalton::Form_Resize()
{
    applyTitleRule(lblTitre);
    const double W = width() * kTwips;
    const double H = height() * kTwips;
    const QRectF title = vb::twipsGeometry(lblTitre);
    // The gap above the frame is half of the height left after the title, the frame and 520 twips,
    // and at least 120. For example, with H=8400 and a title ending at 600, g =
    // (8400-6615-600-520)/2 = 332.5.
    const double g = std::max(120.0, (H - kFrameHeight - title.top() - title.height() - 520) / 2);
    vb::setTwipsPosition(fraCadre, (W - kFrameWidth - 240) / 2, title.top() + title.height() + g);
}

void frmDalton::drawPlate()
{
    // The result is used as a 1-based number, hence the -1. If the index is out of range,
    // QList::value returns an empty image instead of failing.
    PlancheCourante = Dalton::tirePlanche(vb::services().random->rnd(), int(imlIshi.size()));
    imgIshi->setPicture(imlIshi.value(PlancheCourante - 1));
    lblReponse->setVisible(false);
    // The answer label takes the size of the plate picture shown.
    lblReponse->resize(imgIshi->size());
}

void frmDalton::cmdNext_Click()
{
    drawPlate();
}

void frmDalton::cmdReponse_Click()
{
    // The answer comes from PlancheCourante, so it matches the plate on screen until cmdNext draws
    // another.
    lblReponse->setCaption(Dalton::reponse(PlancheCourante));
    lblReponse->setVisible(true);
}
