/*
 * Builds the television window: a frame holding the test card and a right column with a swatch, a
 * triad-size scroll bar and a magnified screen. Form_Load loads the card and the card's cursor
 * from resources. Form_Resize lays out the column, sizes and paints the card, and clears the
 * swatch and screen. Moving the mouse over the card reads the pixel there, stores its three bytes
 * and redraws the phosphors through drawScreen; the scroll bar calls the same method with a new
 * triad size.
 */
#include "lessons/images/frmTV.h"

#include "lessons/images/CursorTeinte.h"
#include "platform/resources/Resources.h"

#include <algorithm>

namespace {

// Design sizes of the right column, in twips.
constexpr double kColumnWidth = 3000;
constexpr double kSwatchHeight = 900;
constexpr double kScrollHeight = 255;

// The test card's proportions.
constexpr double kCardWidth = 772;
constexpr double kCardHeight = 579;

} // namespace

frmTV::frmTV() : vb::LessonForm(QStringLiteral("frmTV"))
{
    setCaption(QStringLiteral("Télévision"));
    lblTitre = createTitleLabel(QStringLiteral(" TELEVISION "));

    fraCadre = new vb::Frame(this);
    picMire = new vb::PictureBox(fraCadre);
    picMire->setBorderStyle(1);

    const auto columnLabel = [this](const QString& text) {
        auto* label = new vb::Label(text, fraCadre);
        label->setAlignment(Qt::AlignHCenter);
        label->setTransparent(true);
        label->setAutoSize(false);
        // The labels get the column's fixed width, so their centred text lines up over the swatch
        // and screen.
        label->resize(vb::twipsToPx(kColumnWidth), label->sizeHint().height());
        return label;
    };
    lblViewColor = columnLabel(QStringLiteral("Couleur observée : "));
    picColor = new vb::PictureBox(fraCadre);
    picColor->setBorderStyle(1);
    vb::setTwipsGeometry(picColor, 0, 0, kColumnWidth, kSwatchHeight);
    lblLumiSize = columnLabel(QStringLiteral("Taille du luminophore : "));
    hscMotif = new vb::ScrollBar(Qt::Horizontal, fraCadre);
    // The triad size runs from 4 to 100 and starts at the smallest.
    hscMotif->setRange(4, 100);
    hscMotif->setSmallChange(1);
    hscMotif->setLargeChange(5);
    hscMotif->setValue(4);
    vb::setTwipsGeometry(hscMotif, 0, 0, kColumnWidth, kScrollHeight);
    picScreen = new vb::PictureBox(fraCadre);
    picScreen->setBorderStyle(1);
    vb::setTwipsGeometry(picScreen, 0, 0, kColumnWidth, kColumnWidth);

    connect(hscMotif, &vb::ScrollBar::Change, this, &frmTV::hscMotif_Change);
    connect(hscMotif, &vb::ScrollBar::Scroll, this, &frmTV::hscMotif_Scroll);
    connect(picMire, &vb::PictureBox::MouseMove, this, &frmTV::picmire_MouseMove);
}

void frmTV::Form_Load()
{
    // Menu entry 4 is checked while the window is loaded and unchecked in Form_Unload.
    setMenuCheck(QStringLiteral("Mnu_Compo"), 4, true);
    m_card = vb::LoadResPicture(100);
    picMire->setMousePointer(vb::LoadResCursor(6));
}

void frmTV::Form_Unload(int& Cancel)
{
    (void)Cancel;
    setMenuCheck(QStringLiteral("Mnu_Compo"), 4, false);
}

void frmTV::Form_Resize()
{
    applyTitleRule(lblTitre);
    const double W = vb::pxToTwips(width());
    const double H = vb::pxToTwips(height());
    const QRectF title = vb::twipsGeometry(lblTitre);
    const double frameWidth = W - 480;
    const double frameHeight = std::max(H - title.height() - 660, 120.0);
    vb::setTwipsGeometry(fraCadre, 120, title.bottom() - 60, frameWidth, frameHeight);

    // The screen keeps the width it was created with; only its height follows the window.
    const double screenWidth = vb::twipsGeometry(picScreen).width();
    const QRectF view = vb::twipsGeometry(lblViewColor);
    const double columnLeft = frameWidth - 120 - view.width();
    double top = 120;
    // The pieces are stacked from the top with 120-twip gaps, each placed under the one before, so
    // this list order is the on-screen order.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblViewColor, picColor, lblLumiSize, hscMotif, picScreen}) {
        vb::setTwipsPosition(w, columnLeft, top);
        top += vb::twipsGeometry(w).height() + 120;
    }
    // The screen gets the height left in the frame after the other column pieces and margins,
    // never less than 120.
    const double screenHeight = std::max(frameHeight - view.height() - vb::twipsGeometry(picColor).height() -
                                             vb::twipsGeometry(hscMotif).height() - 1040,
                                         120.0);
    vb::setTwipsGeometry(picScreen, columnLeft, vb::twipsGeometry(picScreen).top(), screenWidth,
                         screenHeight);

    // The card keeps the test card's proportions in the room left of the column.
    double cardHeight = std::max(frameHeight - 720, 120.0);
    // The width follows from the height at 772:579, which is 4:3. A frame 6720 high gives a 6000 ×
    // 8000 card. If that is wider than the room left of the column, the width is capped and the
    // height recomputed: room 5000 gives 5000 × 3750.
    double cardWidth = cardHeight * kCardWidth / kCardHeight;
    double room = frameWidth - screenWidth - 480;
    if (room < 0)
        room = 120;
    if (cardWidth > room) {
        cardWidth = room;
        cardHeight = cardWidth * kCardHeight / kCardWidth;
    }
    vb::setTwipsGeometry(picMire, (frameWidth - cardWidth - screenWidth - 120) / 2,
                         (frameHeight - cardHeight) / 2, cardWidth, cardHeight);

    // The card painted over the whole drawing area.
    picMire->setPicture(QImage());
    picMire->Cls();
    picMire->ScalePixels();
    picMire->PaintPicture(m_card, 0, 0, picMire->ScaleWidth(), picMire->ScaleHeight());

    // Swatch and magnified screen wait for the next move.
    picColor->setPicture(QImage());
    picColor->setBackColor(vb::vbButtonFace);
    picColor->Cls();
    picScreen->setPicture(QImage());
    picScreen->Cls();
    // The screen is scaled 0 to 100 on both axes for DessinLuminophores to draw into.
    picScreen->Scale(0, 0, 100, 100);
}

void frmTV::drawScreen()
{
    images::CursorTeinte::DessinLuminophores(*picScreen, m_red, m_green, m_blue, hscMotif->Value());
}

void frmTV::hscMotif_Change()
{
    // Change and Scroll both redraw, so the screen follows the thumb while it moves and after it
    // settles.
    drawScreen();
}

void frmTV::hscMotif_Scroll()
{
    drawScreen();
}

void frmTV::picmire_MouseMove(int Button, int, double X, double Y)
{
    // One button held alone: nothing is observed.
    if (Button == 1 || Button == 2 || Button == 4) // left, right or middle alone
        return;
    const vb::Color c = picMire->Point(X, Y);
    if (c == -1)
        return; // off the card: no colour there
    picColor->setBackColor(c);
    // Red sits in the low byte, green in the next and blue in the third. For example, 0x0080FF
    // gives red 255, green 128 and blue 0.
    m_red = c & 0xFF;
    m_green = (c >> 8) & 0xFF;
    m_blue = (c >> 16) & 0xFF;
    drawScreen();
}
