/*
 * Runs the contrast window: two adjoining coloured squares with a circle centred in each, a choice
 * between simultaneous and successive contrast, a question and an answer button. Each option
 * repaints the shapes and rewrites the question. The answer button picks its text from the
 * selected option and reveals it. Resizing places the frame under the title, the answer column at
 * the frame's right edge, and the squares where Contrastes::squaresLayout puts them.
 */
#include "lessons/characteristics/frmContraste.h"

#include "lessons/characteristics/Contrastes.h"
#include "lessons/characteristics/frmCharacteristicsWidgets.h"
#include "platform/controls/Controls.h"

using characteristics::namedFont;

namespace {

constexpr double kTwips = vb::TwipsPerPixel;

// Fill and border take the same colour, so each shape shows as one flat patch.
vb::Shape* filledShape(QWidget* parent, const QString& name, int kind, vb::Color colour)
{
    auto* s = new vb::Shape(parent);
    s->setObjectName(name);
    s->setShape(kind);
    s->setFillStyle(0);
    s->setFillColor(colour);
    s->setBorderColor(colour);
    return s;
}

// Fill and border alike.
void paint(vb::Shape* shape, vb::Color colour)
{
    shape->setFillColor(colour);
    shape->setBorderColor(colour);
}

} // namespace

frmContraste::frmContraste() : vb::LessonForm(QStringLiteral("frmContraste"))
{
    setCaption(QStringLiteral("Contrastes"));
    setMinButton(true);
    vb::setTwipsGeometry(this, 0, 0, 10800, 7800);

    lblTitre = createTitleLabel(QStringLiteral(" CONTRASTES "));
    fraCadre = characteristics::makeFrame(QString(), this, QStringLiteral("fraCadre"));

    fraContraste =
        characteristics::makeFrame(QStringLiteral("Contrastes : "), fraCadre, QStringLiteral("fraContraste"));
    vb::setTwipsGeometry(fraContraste, 240, 240, 2295, 975);
    optContSimul = new vb::OptionButton(QString::fromUtf8("Contrastes simultanés"), fraContraste);
    optContSimul->setObjectName(QStringLiteral("optContSimul"));
    vb::setTwipsGeometry(optContSimul, 240, 240, 1935, 255);
    optContSimul->setValue(true);
    optContSucces = new vb::OptionButton(QStringLiteral("Contrastes successifs"), fraContraste);
    optContSucces->setObjectName(QStringLiteral("optContSucces"));
    vb::setTwipsGeometry(optContSucces, 240, 600, 1935, 255);

    lblCont =
        new vb::Label(QStringLiteral("Lequel de ces deux disques verts est le plus sombre ?"), fraCadre);
    lblCont->setObjectName(QStringLiteral("lblCont"));
    lblCont->setFont(namedFont(QStringLiteral("Arial"), 14.25));
    lblCont->setAlignment(Qt::AlignHCenter);
    lblCont->setWordWrap(true);
    vb::setTwipsGeometry(lblCont, 2640, 360, 7170, 375);
    lblCont->setAutoSize(true);
    lblCont->fitToText();

    // These design colours differ from the ones optContSimul_Click paints (pure blue and pure
    // green), as does the design question's wording.
    shpRectGau = filledShape(fraCadre, QStringLiteral("shpRectGau"), vb::Shape::Square, vb::RGB(255, 255, 0));
    shpRectDroite =
        filledShape(fraCadre, QStringLiteral("shpRectDroite"), vb::Shape::Square, vb::RGB(0, 0, 128));
    shpCirGau = filledShape(fraCadre, QStringLiteral("shpCirGau"), vb::Shape::Circle, vb::RGB(0, 192, 0));
    shpCirDroite =
        filledShape(fraCadre, QStringLiteral("shpCirDroite"), vb::Shape::Circle, vb::RGB(0, 192, 0));

    cmdReponse = new vb::CommandButton(QStringLiteral("Reponse"), fraCadre);
    cmdReponse->setObjectName(QStringLiteral("cmdReponse"));
    cmdReponse->setBackColor(vb::RGB(255, 128, 128));
    vb::setTwipsGeometry(cmdReponse, 0, 1440, 1455, 615);

    lblReponse = new vb::Label(fraCadre);
    lblReponse->setObjectName(QStringLiteral("lblReponse"));
    lblReponse->setForeColor(vb::RGB(255, 0, 0));
    lblReponse->setFont(namedFont(QStringLiteral("Arial"), 12, true, true));
    lblReponse->setAlignment(Qt::AlignHCenter);
    lblReponse->setWordWrap(true);
    vb::setTwipsGeometry(lblReponse, 0, 2160, 2085, 3015);
    lblReponse->setVisible(false);

    connect(optContSimul, &vb::OptionButton::Click, this, &frmContraste::optContSimul_Click);
    connect(optContSucces, &vb::OptionButton::Click, this, &frmContraste::optContSucces_Click);
    connect(cmdReponse, &vb::CommandButton::Click, this, &frmContraste::cmdReponse_Click);
}

frmContraste::~frmContraste() = default;

void frmContraste::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Color"), 1, true);
    // The answer is hidden again at each load.
    lblReponse->setVisible(false);
}

void frmContraste::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Color"), 1, false);
}

void frmContraste::Form_Resize()
{
    applyTitleRule(lblTitre);
    const double W = width() * kTwips;
    const double H = height() * kTwips;
    const QRectF title = vb::twipsGeometry(lblTitre);
    // The frame is 560 twips narrower than the window. Its height is the window less the title and
    // 720 twips, at least 120: 7800 high with a 375-twip title gives 6705.
    const double frameW = W - 560;
    const double frameH = std::max(120.0, H - title.height() - 720);
    vb::setTwipsGeometry(fraCadre, 180, title.top() + title.height() - 60, frameW, frameH);

    vb::setTwipsPosition(fraContraste, 240, 240);
    const QRectF answer = vb::twipsGeometry(lblReponse);
    // The answer column sits 240 twips in from the frame's right edge. The button is centred over
    // it and keeps its own top.
    const double answerLeft = frameW - answer.width() - 240;
    vb::setTwipsPosition(lblReponse, answerLeft, answer.top());
    const QRectF button = vb::twipsGeometry(cmdReponse);
    vb::setTwipsPosition(cmdReponse, answerLeft + (answer.width() - button.width()) / 2, button.top());

    const QRectF options = vb::twipsGeometry(fraContraste);
    // The squares are placed from the frame size, the options frame's top and height, and the
    // answer column's width.
    const Contrastes::SquaresLayout sq =
        Contrastes::squaresLayout(frameW, frameH, options.top(), options.height(), answer.width());
    vb::setTwipsGeometry(shpRectGau, sq.left, sq.top, sq.side, sq.side);
    vb::setTwipsGeometry(shpRectDroite, sq.left + sq.side, sq.top, sq.side, sq.side);
    // Each circle is centred in its square: a side of 3000 and a circle of 1500 give an inset of
    // 750.
    const double inset = (sq.side - sq.circle) / 2;
    vb::setTwipsGeometry(shpCirGau, sq.left + inset, sq.top + inset, sq.circle, sq.circle);
    vb::setTwipsGeometry(shpCirDroite, sq.left + sq.side + inset, sq.top + inset, sq.circle, sq.circle);
}

void frmContraste::optContSimul_Click()
{
    lblReponse->setVisible(false);
    paint(shpRectGau, vb::RGB(255, 255, 0));
    paint(shpRectDroite, vb::RGB(0, 0, 255));
    paint(shpCirGau, vb::RGB(0, 255, 0));
    // The right circle is hidden in successive mode, so it must be shown again here.
    shpCirDroite->setVisible(true);
    paint(shpCirDroite, vb::RGB(0, 255, 0));
    lblCont->setCaption(QStringLiteral("Lequel de ces deux cercles est le plus sombre ?"));
}

void frmContraste::optContSucces_Click()
{
    lblReponse->setVisible(false);
    paint(shpRectGau, vb::vbWhite);
    paint(shpRectDroite, vb::vbWhite);
    paint(shpCirGau, vb::RGB(255, 0, 0));
    // Only the red circle remains, on white, and the right square is left blank to look at.
    shpCirDroite->setVisible(false);
    lblCont->setCaption(
        QString::fromUtf8("Fixez attentivement le cercle de gauche pendant quelques secondes, "
                          "puis regardez à droite. Que voyez-vous?"));
}

void frmContraste::cmdReponse_Click()
{
    // The answer text follows whichever option is selected at the moment of the click.
    if (optContSimul->Value())
        lblReponse->setCaption(
            QString::fromUtf8("Ils ont la même couleur ! Sur le fond jaune, le vert paraît plus "
                              "foncé, et il paraît plus clair sur le fond bleu."));
    else
        lblReponse->setCaption(
            QString::fromUtf8("Un disque bleu-vert (couleur complémentaire du rouge) apparaît."));
    lblReponse->setVisible(true);
}
