/*
 * The coloured-filters lesson window. Seven option buttons in a frame each select a filter, and
 * the selected one redraws the 380–780 nm continuous strip with that filter's colour flags through
 * SpectColor::DessinSpectre, drawing into picSpectre with the hidden picCopy passed along.
 * Form_Load ticks the menu entry and selects "aucun filtre". Form_Resize lays out the picture and
 * the frame, then redraws with whichever option is set. The copy button builds a clipboard image
 * from picCopy and the picture.
 */
#include "lessons/spectrum/frmFiltres.h"
#include "platform/resources/ButtonPictures.h"

#include "lessons/spectrum/SpectColor.h"
#include "lessons/spectrum/SpectrumCopy.h"
#include "lessons/spectrum/SpectrumRules.h"

#include "platform/controls/Controls.h"
#include "platform/controls/PictureBox.h"
#include "platform/services/Services.h"

namespace {

constexpr vb::Color kRed = 0x0000FF;
constexpr vb::Color kWhite = 0xFFFFFF;
// The strip's bounds in nm. DessinSpectre and the copy's scale both use them, so both describe the
// same range.
constexpr double kLower = 380;
constexpr double kUpper = 780;

} // namespace

frmFiltres::frmFiltres() : vb::LessonForm(QStringLiteral("frmFiltres"))
{
    setCaption(QStringLiteral("Filtres colorés"));
    vb::setTwipsGeometry(this, 0, 0, 9600, 6000);

    lblTitre = createTitleLabel(QStringLiteral(" FILTRES COLORES "));

    picSpectre = new vb::PictureBox(this);
    picSpectre->setObjectName(QStringLiteral("picSpectre"));
    picCopy.setAutoSize(true);

    chkFraunhofer = new vb::CheckBox(QStringLiteral("avec les raies de Fraunhofer"), this);
    chkFraunhofer->setObjectName(QStringLiteral("chkFraunhofer"));
    chkFraunhofer->setVisible(false);

    fraCadre = new vb::Frame(QStringLiteral(" Spectres de la lumière transmise : "), this);
    fraCadre->setObjectName(QStringLiteral("fraCadre"));
    {
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(9.75);
        f.setBold(true);
        fraCadre->setFont(f);
    }
    vb::setTwipsGeometry(fraCadre, 0, 0, 6555, 1635);

    // Three rows: red, green, blue; magenta, cyan, yellow; no filter in the middle.
    const struct {
        const char* caption;
        int left;
        int top;
    } filters[] = {
        {"par un filtre rouge", 240, 360}, {"par un filtre vert", 2160, 360},
        {"par un filtre bleu", 4080, 360}, {"par un filtre magenta", 240, 720},
        {"par un filtre cyan", 2160, 720}, {"par un filtre jaune", 4080, 720},
        {"aucun filtre", 2160, 1080},
    };
    QFont optionFont(QStringLiteral("MS Sans Serif"));
    optionFont.setPointSizeF(8);
    optionFont.setBold(false);
    // The table's order is the index order of filterFlags: 0 red through 5 yellow, then 6 for no
    // filter.
    for (int i = 0; i < 7; ++i) {
        optLum[i] = new vb::OptionButton(QString::fromUtf8(filters[i].caption), fraCadre);
        optLum[i]->setObjectName(QStringLiteral("optLum(%1)").arg(i));
        optLum[i]->setFont(optionFont);
        vb::setTwipsGeometry(optLum[i], filters[i].left, filters[i].top, 1860, 255);
        // Each lambda carries its button's index, which is the filter index redraw expects.
        connect(optLum[i], &vb::OptionButton::Click, this, [this, i] { optLum_Click(i); });
    }
    cmdCopy = new vb::CommandButton(QString(), fraCadre);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdCopy->setToolTip(QStringLiteral("Copier spectre dans le presse-papiers"));
    cmdCopy->setPicture(vb::copyButtonPicture());
    vb::setTwipsGeometry(cmdCopy, 5940, 960, 495, 495);
    connect(cmdCopy, &vb::CommandButton::Click, this, &frmFiltres::cmdCopy_Click);
}

frmFiltres::~frmFiltres() = default;

void frmFiltres::Form_Load()
{
    setMenuCheck(QStringLiteral("Mnu_Spectre"), 2, true);
    // Option 6 is "aucun filtre", so the unfiltered spectrum is shown first.
    optLum[6]->setValue(true);
}

// Cancel is ignored, so the window always closes and menu entry 2 is unticked.
void frmFiltres::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Spectre"), 2, false);
}

void frmFiltres::Form_Resize()
{
    applyTitleRule(lblTitre);
    const double W = width() * double(vb::TwipsPerPixel);
    const double H = height() * double(vb::TwipsPerPixel);
    const QRectF title = vb::twipsGeometry(lblTitre);
    const QRectF frame = vb::twipsGeometry(fraCadre);
    // The picture gets the height left after the title, the frame and 840 twips of margins. With H
    // = 6000, a 500-twip title and the 1635-twip frame, that is 3025. Only a negative result is
    // replaced, by 120.
    double picHeight = H - title.height() - frame.height() - 840;
    if (picHeight < 0)
        picHeight = 120;
    vb::setTwipsGeometry(picSpectre, 120, title.bottom() - 60, std::max(0.0, W - 560), picHeight);
    // picCopy follows the picture's pixel size so that the copy matches what is shown.
    picCopy.setSurfaceSize(picSpectre->width(), picSpectre->height());
    const QRectF pic = vb::twipsGeometry(picSpectre);
    // The frame is centred horizontally under the picture, 120 twips below it.
    vb::setTwipsPosition(fraCadre, (W - 220 - frame.width()) / 2, pic.bottom() + 120);
    // Only the first checked option is redrawn. When no option is checked yet, the resize draws
    // nothing.
    for (int i = 0; i < 7; ++i)
        if (optLum[i]->Value()) {
            redraw(i);
            break;
        }
}

void frmFiltres::redraw(int Index)
{
    const spectrum::ColourFlags f = spectrum::filterFlags(Index);
    spectrum::SpectColor::DessinSpectre({picSpectre, &picCopy, chkFraunhofer->Value() == 1, QString()}, f.red,
                                        f.green, f.blue, spectrum::Continuous, kLower, kUpper);
}

void frmFiltres::optLum_Click(int Index)
{
    redraw(Index);
}

void frmFiltres::cmdCopy_Click()
{
    // picCopy's coordinates are set to 380–780 across and 0–50 down before the copy is built from
    // it.
    picCopy.Scale(kLower, 0, kUpper, 50);
    const QImage copy = spectrum::composeStripCopy(picCopy, picSpectre->Image(), kLower, kWhite);
    vb::services().clipboard->putImage(copy);
}
