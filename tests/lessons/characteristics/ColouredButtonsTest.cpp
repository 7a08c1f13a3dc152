// Buttons given a colour of their own, as the lessons show them: the hue
// window's colour buttons, the complementary-colour exercise's buttons and the
// colour-vision test's "Autre test", read pixel by pixel with the three
// lessons open side by side.

#include "CharacteristicsFixture.h"

#include "lessons/characteristics/frmCompl.h"
#include "lessons/characteristics/frmDalton.h"
#include "lessons/characteristics/frmTeinte.h"

#include <QApplication>
#include <QPalette>

using namespace test_characteristics;

namespace {

// The face of a button: its pixels just inside the edge, at the corners and
// above and below the caption.
void expectFlatFace(vb::CommandButton* button, vb::Color colour)
{
    SCOPED_TRACE(button->Caption().toStdString());
    const QImage shot = button->grab().toImage();
    const int mid = shot.height() / 2;
    const int right = shot.width() - 3, bottom = shot.height() - 3;
    for (const QPoint p : {QPoint(2, 2), QPoint(right, 2), QPoint(2, bottom), QPoint(right, bottom),
                           QPoint(shot.width() / 2, 2), QPoint(shot.width() / 2, bottom)})
        EXPECT_EQ(shot.pixel(p) & 0xFFFFFF, vb::toQRgb(colour) & 0xFFFFFF) << p.x() << "," << p.y();
    // The raised edge: light at the top left, dark at the bottom right.
    const QPalette pal = QApplication::palette();
    EXPECT_EQ(shot.pixel(0, mid), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(shot.pixel(shot.width() / 2, 0), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(shot.pixel(shot.width() - 1, mid), pal.color(QPalette::Shadow).rgb());
    EXPECT_EQ(shot.pixel(shot.width() / 2, shot.height() - 1), pal.color(QPalette::Shadow).rgb());
    EXPECT_EQ(shot.pixel(shot.width() - 2, mid), pal.color(QPalette::Dark).rgb());
}

// Pixels of the caption's band (inside the edge) that are not the face.
int captionPixels(const QImage& shot, vb::Color face)
{
    int n = 0;
    for (int y = 3; y < shot.height() - 3; ++y)
        for (int x = 3; x < shot.width() - 3; ++x)
            n += (shot.pixel(x, y) & 0xFFFFFF) != (vb::toQRgb(face) & 0xFFFFFF);
    return n;
}

} // namespace

TEST_F(CharacteristicsMenu, ColouredButtonsAreFilledWithExactlyTheirColour)
{
    openFromMenu("Mnu_Synth", 1);
    openFromMenu("Mnu_Color", 7);
    openFromMenu("Mnu_Caract", 0);
    auto* teinte = dynamic_cast<frmTeinte*>(vb::Forms::find(QStringLiteral("frmTeinte")));
    auto* compl_ = dynamic_cast<frmCompl*>(vb::Forms::find(QStringLiteral("frmCompl")));
    auto* dalton = dynamic_cast<frmDalton*>(vb::Forms::find(QStringLiteral("frmDalton")));
    ASSERT_NE(teinte, nullptr);
    ASSERT_NE(compl_, nullptr);
    ASSERT_NE(dalton, nullptr);

    const struct {
        vb::CommandButton* button;
        vb::Color colour;
    } cases[] = {
        {teinte->cmdRed, vb::RGB(255, 0, 0)},       {teinte->cmdGreen, vb::RGB(0, 255, 0)},
        {teinte->cmdBlue, vb::RGB(0, 0, 255)},      {teinte->cmdYellow, vb::RGB(255, 255, 0)},
        {teinte->cmdCyan, vb::RGB(0, 255, 255)},    {teinte->cmdMagenta, vb::RGB(255, 0, 255)},
        {compl_->cmdCompl, vb::RGB(255, 255, 128)}, {compl_->cmdSolution, vb::RGB(0, 255, 0)},
        {dalton->cmdNext, vb::RGB(0, 192, 0)},      {dalton->cmdReponse, vb::RGB(255, 128, 128)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.button->isEnabled());
        expectFlatFace(c.button, c.colour);
        EXPECT_GT(captionPixels(c.button->grab().toImage(), c.colour), 30)
            << c.button->Caption().toStdString();
    }
}

// Once used, the solution button is disabled: its caption stays readable,
// etched in grey on the green face as a disabled button's caption is.
TEST_F(CharacteristicsMenu, ADisabledColouredButtonKeepsAnEtchedCaption)
{
    openFromMenu("Mnu_Caract", 0);
    openFromMenu("Mnu_Synth", 1);
    auto* w = dynamic_cast<frmCompl*>(vb::Forms::find(QStringLiteral("frmCompl")));
    ASSERT_NE(w, nullptr);
    const QImage enabled = w->cmdSolution->grab().toImage();
    w->cmdSolution->click();
    settle();
    ASSERT_FALSE(w->cmdSolution->isEnabled());
    expectFlatFace(w->cmdSolution, vb::vbGreen);

    const QImage shot = w->cmdSolution->grab().toImage();
    const QPalette pal = QApplication::palette();
    int grey = 0, light = 0;
    for (int y = 3; y < shot.height() - 3; ++y)
        for (int x = 3; x < shot.width() - 3; ++x) {
            grey += shot.pixel(x, y) == pal.color(QPalette::Shadow).rgb();
            light += shot.pixel(x, y) == pal.color(QPalette::Light).rgb();
        }
    // As many grey caption pixels as the enabled caption had dark ones, give
    // or take the light copy under them.
    const int enabledInk = captionPixels(enabled, vb::vbGreen);
    EXPECT_GT(grey, enabledInk / 2);
    EXPECT_GT(light, 0);
    EXPECT_NE(shot, enabled);
}
