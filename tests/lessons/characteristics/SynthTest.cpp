// The synthesis window and its full-screen view, reached from the "Synthèses
// des couleurs" menu: the primaries' colours, the mixtures the picture shows
// where shapes overlap, and the view that a click opens and another closes.

#include "CharacteristicsFixture.h"

#include "lessons/characteristics/SynthColor.h"
#include "lessons/characteristics/frmPleinEcran.h"
#include "lessons/characteristics/frmSynth.h"
#include "platform/controls/Shape.h"
#include "platform/forms/ProgramState.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <cmath>

using namespace test_characteristics;

TEST(SynthColour, PrimariesFromTheirIntensities)
{
    const struct {
        int v, additive, subtractive;
    } cases[] = {{100, 255, 0},  {0, 0, 255},   {10, 26, 230}, {30, 76, 178},
                 {50, 128, 128}, {70, 178, 77}, {90, 230, 25}, {57, 145, 110}};
    for (const auto& c : cases) {
        EXPECT_EQ(characteristics::SynthColor::additiveComponent(c.v), c.additive) << c.v;
        EXPECT_EQ(characteristics::SynthColor::subtractiveComponent(c.v), c.subtractive) << c.v;
    }
    EXPECT_EQ(characteristics::SynthColor::primaryColour(true, 1, 30), vb::RGB(0, 76, 0));
    EXPECT_EQ(characteristics::SynthColor::primaryColour(false, 0, 70), vb::RGB(255, 255, 77));
    EXPECT_EQ(characteristics::SynthColor::primaryColour(false, 1, 70), vb::RGB(77, 255, 255));
    EXPECT_EQ(characteristics::SynthColor::primaryColour(false, 2, 0), vb::vbWhite);
}

TEST(SynthColour, ShapesSpanTheSquarePicture)
{
    const auto layout = characteristics::SynthColor::discLayout(6000, 6000);
    EXPECT_DOUBLE_EQ(layout.R, 2400);
    EXPECT_DOUBLE_EQ(layout.shapes[0].left(), -3000);     // -1.25 R = -W/2
    EXPECT_DOUBLE_EQ(layout.shapes[1].right(), 3000);     // W/2
    EXPECT_DOUBLE_EQ(layout.shapes[2].center().x(), 0.0); // centred below
    const double d = 2400 * std::sqrt(3.0) / 4;
    EXPECT_DOUBLE_EQ(layout.shapes[0].top(), d + 1800); // top edge, y upwards
    EXPECT_NEAR((d + 1800) * 2 / 6000, 0.946, 0.001);   // share of the height
    EXPECT_DOUBLE_EQ(layout.shapes[2].width(), 3600);
}

namespace {

// The colour the picture shows at (x, y) of its scale, shapes included.
vb::Color shown(vb::PictureBox* pic, double x, double y)
{
    const QImage shot = pic->grab().toImage();
    const int inset = (pic->width() - pic->pixelsWide()) / 2;
    return vb::fromQRgb(shot.pixel(inset + pic->pixelX(x), inset + pic->pixelY(y)));
}

// Points of the picture: in shapes 0 and 1 only, in all three, in shape 2 only.
struct Points {
    QPointF top01, middle, bottom2;
};
Points pointsOf(vb::PictureBox* pic)
{
    const double H = vb::twipsGeometry(pic).height();
    const double R = 0.4 * H, d = R * std::sqrt(3.0) / 4;
    return {{0, d + 0.4 * R}, {0, 0}, {0, -d - 0.5 * R}};
}

frmPleinEcran* openView()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = dynamic_cast<frmPleinEcran*>(w); v && v->isVisible())
            return v;
    return nullptr;
}

// Lets a view that closed itself be deleted and checks that it is gone; one
// still open is closed, so that no view outlives the test.
void expectViewClosed(const QPointer<frmPleinEcran>& view)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
    EXPECT_TRUE(view.isNull());
    if (!view.isNull())
        view->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The work area start-up records (the screen's less the task bar), which the
// view fills, for the life of the object; then none again, as before start-up.
class RecordedWorkArea {
public:
    RecordedWorkArea(int widthPx, int heightPx)
    {
        vb::WorkAreaWidth = vb::pxToTwips(widthPx);
        vb::WorkAreaHeight = vb::pxToTwips(heightPx);
    }
    ~RecordedWorkArea()
    {
        vb::WorkAreaWidth = 0;
        vb::WorkAreaHeight = 0;
    }
    RecordedWorkArea(const RecordedWorkArea&) = delete;
    RecordedWorkArea& operator=(const RecordedWorkArea&) = delete;
};

} // namespace

TEST_F(CharacteristicsMenu, SynthesisMixesAndShowsInFullScreen)
{
    QAction* item = openFromMenu("Mnu_Synth", 0);
    auto* w = dynamic_cast<frmSynth*>(vb::Forms::find(QStringLiteral("frmSynth")));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(w->Caption(), QStringLiteral("Synthèses des couleurs"));
    EXPECT_EQ(w->lblTitre->Caption(), QStringLiteral(" SYNTHESE ADDITIVE"));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w->lblColor[i]->Caption(), QStringLiteral("100 %"));
    auto* pic = w->picX;
    ASSERT_TRUE(pic->isVisible());
    EXPECT_EQ(pic->width(), pic->height());
    const Points p = pointsOf(pic);
    EXPECT_EQ(shown(pic, p.top01.x(), p.top01.y()), vb::RGB(255, 255, 0));
    EXPECT_EQ(shown(pic, p.middle.x(), p.middle.y()), vb::vbWhite);
    EXPECT_EQ(shown(pic, p.bottom2.x(), p.bottom2.y()), vb::vbBlue);
    EXPECT_EQ(shown(pic, pic->ScaleLeft() + 1, pic->ScaleTop() - 1), vb::vbBlack);

    // (a, 0, 0) over (0, a', 0) gives (a, a', 0); a primary at 0 % changes nothing
    w->vsbColor[0]->setValue(57);
    w->vsbColor[1]->setValue(30);
    w->vsbColor[2]->setValue(0);
    EXPECT_EQ(w->lblColor[0]->Caption(), QStringLiteral("S= 57 %"));
    EXPECT_EQ(w->lblColor[2]->Caption(), QStringLiteral("S= 0 %"));
    EXPECT_EQ(w->Color1, vb::RGB(145, 0, 0));
    EXPECT_EQ(shown(pic, p.top01.x(), p.top01.y()), vb::RGB(145, 76, 0));
    EXPECT_EQ(shown(pic, p.middle.x(), p.middle.y()), vb::RGB(145, 76, 0));
    w->vsbColor[2]->setValue(100);
    w->chkColor[2]->setValue(0);
    EXPECT_FALSE(w->shpColor[2]->isVisible());
    EXPECT_EQ(shown(pic, p.middle.x(), p.middle.y()), vb::RGB(145, 76, 0));
    EXPECT_EQ(shown(pic, p.bottom2.x(), p.bottom2.y()), vb::vbBlack);

    // subtractive: (255, 255, s) AND (s', 255, 255) gives (s', 255, s); the
    // check boxes and intensities survive the switch
    w->optsynthese[1]->setValue(true);
    EXPECT_EQ(w->lblTitre->Caption(), QStringLiteral("SYNTHESE SOUSTRACTIVE"));
    EXPECT_EQ(w->lblLibelle[0]->Caption(), QStringLiteral("JAUNE"));
    EXPECT_EQ(w->lblLibelle[2]->Caption(), QStringLiteral("MAGENTA"));
    EXPECT_EQ(w->lblColor[0]->Caption(), QStringLiteral("S= 57 %"));
    EXPECT_EQ(w->Color2, vb::RGB(178, 255, 255));
    EXPECT_EQ(shown(pic, p.top01.x(), p.top01.y()), vb::RGB(178, 255, 110));
    EXPECT_EQ(shown(pic, p.bottom2.x(), p.bottom2.y()), vb::vbWhite);

    // the view repeats that state, and a click closes it
    const RecordedWorkArea area(1280, 984);
    QTest::mouseClick(pic, Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    QPointer<frmPleinEcran> view = openView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(fakes().windowOrder->calls.empty());
    EXPECT_EQ(fakes().windowOrder->calls.back().window, view.data());
    EXPECT_TRUE(fakes().windowOrder->calls.back().topmost);
    const int side = frame->frameGeometry().height();
    EXPECT_EQ(view->picX->width(), side);
    EXPECT_NEAR(view->picX->geometry().center().x(), 640, 1);
    EXPECT_NEAR(view->picX->geometry().center().y(), 492, 1);
    EXPECT_FALSE(view->shpColor[2]->isVisible());
    const Points v = pointsOf(view->picX);
    EXPECT_EQ(shown(view->picX, v.top01.x(), v.top01.y()), vb::RGB(178, 255, 110));
    EXPECT_EQ(shown(view->picX, v.bottom2.x(), v.bottom2.y()), vb::vbWhite);
    EXPECT_EQ(view->palette().color(QPalette::Window), QColor(Qt::white));
    QTest::mouseClick(view->picX, Qt::LeftButton, {}, QPoint(3, 3));
    expectViewClosed(view);
    EXPECT_TRUE(item->isChecked());

    item->trigger();
    settle();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmSynth")));
}

TEST_F(CharacteristicsMenu, FullScreenViewClosesByAClickOnItsGround)
{
    openFromMenu("Mnu_Synth", 0);
    auto* w = dynamic_cast<frmSynth*>(vb::Forms::find(QStringLiteral("frmSynth")));
    ASSERT_NE(w, nullptr);
    QPointer<frmPleinEcran> view = frmPleinEcran::showFor(w);
    settle();
    EXPECT_EQ(view->palette().color(QPalette::Window), QColor(Qt::black));
    const Points v = pointsOf(view->picX);
    EXPECT_EQ(shown(view->picX, v.middle.x(), v.middle.y()), vb::vbWhite);
    QTest::mouseClick(view.data(), Qt::LeftButton, {}, QPoint(1, 1));
    expectViewClosed(view);
}

// Any button closes the view, on the black ground of the additive mode as on
// the white ground of the subtractive one, with the hue lesson open beside the
// synthesis.
TEST_F(CharacteristicsMenu, FullScreenViewClosesByAnyButtonOnItsGround)
{
    openFromMenu("Mnu_Caract", 0);
    openFromMenu("Mnu_Synth", 0);
    auto* w = dynamic_cast<frmSynth*>(vb::Forms::find(QStringLiteral("frmSynth")));
    ASSERT_NE(w, nullptr);
    const RecordedWorkArea area(1280, 984);
    for (const bool additive : {true, false}) {
        w->optsynthese[additive ? 0 : 1]->setValue(true);
        for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
            SCOPED_TRACE(testing::Message()
                         << (additive ? "additive" : "subtractive") << ", button " << button);
            QTest::mouseClick(w->picX, Qt::LeftButton, {}, QPoint(5, 5));
            settle();
            QPointer<frmPleinEcran> view = openView();
            ASSERT_NE(view, nullptr);
            // The ground around the picture, left of it.
            const QPoint ground(view->picX->geometry().left() / 2, view->height() / 2);
            ASSERT_GT(view->picX->geometry().left(), 2);
            EXPECT_EQ(view->childAt(ground), nullptr);
            EXPECT_EQ(view->grab().toImage().pixel(ground), additive ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
            QTest::mouseClick(view.data(), button, {}, ground);
            expectViewClosed(view);
        }
    }
}

// The keyboard reaches the full-screen view, and Escape leaves it.
TEST_F(CharacteristicsMenu, FullScreenViewClosesWithEscape)
{
    openFromMenu("Mnu_Caract", 0);
    openFromMenu("Mnu_Synth", 0);
    auto* w = dynamic_cast<frmSynth*>(vb::Forms::find(QStringLiteral("frmSynth")));
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->picX, Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    QPointer<frmPleinEcran> view = openView();
    ASSERT_NE(view, nullptr);
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->window(), view.data());
    QTest::keyClick(keys, Qt::Key_A);
    EXPECT_FALSE(view.isNull());
    QTest::keyClick(keys, Qt::Key_Escape);
    expectViewClosed(view);
}
