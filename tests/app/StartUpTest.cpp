#include "FrameFixture.h"

#include "app/MDIVespal.h"
#include "platform/forms/ProgramState.h"
#include "resources/AppPictures.h"

#include <QFrame>

#include <algorithm>

namespace {

const QString kAdvice =
    QStringLiteral("Pour une meilleure utilisation de Vespal, une résolution d'écran d'au moins 1024 par 768 "
                   "pixels est conseillée.");

} // namespace

TEST_F(FrameTest, StartUpScreenSizes)
{
    enum class Expect { Nothing, Advice, End };
    const struct {
        int w, h;
        Expect expect;
    } cases[] = {
        {1024, 768, Expect::Nothing}, {1280, 1024, Expect::Nothing}, {1023, 768, Expect::Advice},
        {1024, 767, Expect::Advice},  {800, 600, Expect::Advice},    {799, 600, Expect::End},
        {800, 599, Expect::End},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        SetUp();
        // A server is configured so that the version check would ask for the file.
        app::setVersionFileAddress(QStringLiteral("http://127.0.0.1:9"));
        fakes().screen->size = QSize(c.w, c.h);
        vb::WorkAreaHeight = vb::WorkAreaWidth = -1;
        MDIVespal frame;
        const bool goesOn = frame.MDIForm_Load();
        const auto& shown = fakes().message->shown;
        switch (c.expect) {
        case Expect::Nothing:
            EXPECT_TRUE(shown.empty());
            break;
        case Expect::Advice:
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].prompt, kAdvice);
            break;
        case Expect::End:
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].prompt, kAdvice + QStringLiteral("\r\nVespal va sa fermer."));
            break;
        }
        if (!shown.empty()) {
            EXPECT_EQ(shown[0].title, QStringLiteral("Vespal"));
            EXPECT_EQ(shown[0].style, vb::vbInformation + vb::vbOKOnly);
        }
        const bool ends = c.expect == Expect::End;
        EXPECT_EQ(goesOn, !ends);
        EXPECT_EQ(ended, ends ? 1 : 0);
        // After the closing notice nothing further of start-up runs.
        EXPECT_EQ(fakes().download->requested.size(), ends ? 0 : 1);
        EXPECT_EQ(vb::WorkAreaHeight < 0, ends);
        TearDown();
    }
}

TEST_F(FrameTest, StartUpHighlightColourAndWorkArea)
{
    // 255 x 0.5 = 127.5 goes to the even 128; 63.75 -> 64; 191.25 -> 191.
    fakes().random->values = {0.5f, 0.25f, 0.75f};
    fakes().screen->area = QRect(0, 0, 1280, 984);
    MDIVespal frame;
    ASSERT_TRUE(frame.MDIForm_Load());
    EXPECT_EQ(fakes().random->randomizes, 1);
    EXPECT_EQ(frame.highlightColour(), 128 + 256 * 64 + 65536 * 191);
    EXPECT_TRUE(frame.isVisible());
    EXPECT_TRUE(frame.isMaximized());
    EXPECT_DOUBLE_EQ(vb::WorkAreaHeight, 984.0 * 15);
    EXPECT_DOUBLE_EQ(vb::WorkAreaWidth, 1280.0 * 15);
    // No server configured: the check is skipped without a word.
    EXPECT_TRUE(fakes().download->requested.isEmpty());
    EXPECT_TRUE(fakes().message->shown.empty());
}

TEST(ClientArea, BackgroundPictureTiledOnTheGround)
{
    const QRgb ground = qRgb(255, 255, 192);
    const QImage motif = app_resources::backgroundMotif();
    ASSERT_EQ(motif.size(), QSize(455, 460));
    // The motif's corners are ground; the middle of its horseshoe, near the
    // white point, is pale; inside its top, toward 520 nm, it is green.
    EXPECT_EQ(motif.pixel(0, 0), ground);
    EXPECT_EQ(motif.pixel(454, 459), ground);
    const QColor pale = motif.pixelColor(195, 283);
    EXPECT_GT(std::min({pale.red(), pale.green(), pale.blue()}), 200);
    const QColor green = motif.pixelColor(95, 120);
    EXPECT_GT(green.green(), 200);
    EXPECT_LT(green.red(), 150);

    // The client area shows four motifs across and two down from its top-left
    // corner, and the ground beyond them.
    MdiClientArea area(nullptr);
    area.setFrameShape(QFrame::NoFrame);
    area.resize(1900, 1000);
    const QImage shown = area.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(1900, 1000));
    int wrong = 0;
    for (int y = 0; y < shown.height(); y += 3)
        for (int x = 0; x < shown.width(); x += 3) {
            const QRgb expected = x < 1820 && y < 920 ? motif.pixel(x % 455, y % 460) : ground;
            wrong += shown.pixel(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);

    // A repaint of a strip across the picture's right edge only.
    const QRect strip(1800, 100, 40, 20);
    QImage repainted(strip.size(), QImage::Format_RGB32);
    repainted.fill(Qt::black);
    area.viewport()->render(&repainted, QPoint(), QRegion(strip));
    wrong = 0;
    for (int y = 0; y < strip.height(); ++y)
        for (int x = 0; x < strip.width(); ++x) {
            const QPoint at = strip.topLeft() + QPoint(x, y);
            const QRgb expected = at.x() < 1820 ? motif.pixel(at.x() % 455, at.y() % 460) : ground;
            wrong += repainted.pixel(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0);
}
