#include "PictureFixtures.h"
#include "PixelChecks.h"

#include "lessons/Lessons.h"
#include "lessons/images/frmDecompo.h"
#include "lessons/images/frmQuadri.h"
#include "support/FakeServices.h"
#include "support/RecordingFormHost.h"
#include "support/Registries.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace images_test;
using test_support::fakes;

namespace {

// The main window as the forms see it: records the menu check marks.
using test_support::settle;

class TestHost final : public test_support::RecordingFormHost {
public:
    TestHost() : RecordingFormHost(QSize(1200, 900)) {}
};

class ImageWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::resetRegistries();
        registerImagesLessons();
        vb::setFormHost(&host);
        // Events at every row, so that a close or resize lands on a known row.
        frmCadreImage::setPassYieldInterval(0);
    }

    void TearDown() override
    {
        for (const char* name : {"frmDecompo", "frmQuadri"})
            vb::Forms::unload(QString::fromLatin1(name));
        settle();
        vb::setFormHost(nullptr);
    }

    template <class T> T* open(const char* name)
    {
        vb::Forms::show(QString::fromLatin1(name));
        settle();
        return vb::Forms::get<T>(QString::fromLatin1(name));
    }

    // The user picks `path` in the open dialog of the load button.
    static void load(frmCadreImage* form, const QString& path)
    {
        fakes().fileDialog->openAnswers.push_back(path);
        form->sstTabs->setCurrentIndex(0);
        QTest::mouseClick(form->cmdOpen, Qt::LeftButton);
        settle();
    }

    TestHost host;
    PictureFixtures files;
};

} // namespace

TEST_F(ImageWindows, DecompoOpensBlankAndLoadsAPicture)
{
    auto* form = open<frmDecompo>("frmDecompo");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(host.checks.value(QStringLiteral("Mnu_Compo0")));
    EXPECT_EQ(form->Caption(), QStringLiteral("Décomposer une image"));
    EXPECT_EQ(form->sstTabs->currentIndex(), 0);
    EXPECT_FALSE(form->chkNegatif->isEnabled());
    EXPECT_TRUE(form->picOriginal()->isVisible());
    EXPECT_TRUE(form->picImage(0)->isVisible());
    EXPECT_EQ(middleOf(form->picOriginal()), (Rgb{255, 255, 255}));
    EXPECT_EQ(form->cmdOpen->cursor().shape(), Qt::PointingHandCursor);
    // Before any file the left copy is the blank working picture.
    QTest::mouseClick(form->cmdCopy[0], Qt::LeftButton);
    EXPECT_EQ(fakes().clipboard->stored.size(),
              QSize(form->picOriginal()->pixelsWide(), form->picOriginal()->pixelsHigh()));
    EXPECT_EQ(rgbOf(fakes().clipboard->stored.pixel(2, 2)), (Rgb{255, 255, 255}));
    // Before any file the boxes change nothing and the read-out stays silent.
    form->chkComposante[1]->setValue(1);
    EXPECT_TRUE(form->picImage(0)->isVisible());
    form->chkComposante[1]->setValue(0);
    moveMouseOver(form->picOriginal(), {10, 10});
    EXPECT_TRUE(form->readOutText().startsWith(QStringLiteral("Aucun fichier image sélectionné.")));

    load(form, files.bmp("small.bmp", plainPicture(40, 30, 200, 100, 50)));
    EXPECT_EQ(fakes().fileDialog->openFilters.value(0), QStringLiteral("Images (*.bmp *.jpg)"));
    EXPECT_TRUE(fakes().message->shown.empty());
    EXPECT_EQ(form->lblNameFile->Caption(), QStringLiteral("small.bmp"));
    EXPECT_EQ(form->sstTabs->currentIndex(), 1);
    EXPECT_TRUE(form->chkNegatif->isEnabled());
    EXPECT_EQ(form->pgbCalcul->Value(), 0);

    // The working picture has the picture's proportions (4:3) and fills the
    // slide's width less a sixth.
    const QSize working(form->picOriginal()->pixelsWide(), form->picOriginal()->pixelsHigh());
    const QSize slide = form->shpDiapo[0]->size();
    EXPECT_NEAR(double(form->picOriginal()->width()), slide.width() / 1.2, 1.0);
    EXPECT_NEAR(double(working.width()) / working.height(), 4.0 / 3.0, 0.03);

    EXPECT_TRUE(form->picImage(0)->isVisible());
    EXPECT_EQ(middleOf(form->picImage(0)), (Rgb{200, 0, 0}));
    EXPECT_EQ(form->picImage(0)->Image().size(), working);

    // Red + blue, then blue alone.
    form->chkComposante[2]->setValue(1);
    EXPECT_TRUE(form->picImage(4)->isVisible());
    EXPECT_FALSE(form->picImage(0)->isVisible());
    EXPECT_EQ(middleOf(form->picImage(4)), (Rgb{200, 0, 50}));
    form->chkComposante[0]->setValue(0);
    EXPECT_TRUE(form->picImage(2)->isVisible());
    EXPECT_EQ(middleOf(form->picImage(2)), (Rgb{0, 0, 50}));

    // Read-out over the working picture: (200, 100, 50) is 78 %, 39 %, 20 %.
    moveMouseOver(form->picOriginal(), {10, 10});
    EXPECT_EQ(form->readOutText(), QStringLiteral("Rouge : 78%\nVert : 39%\nBleu : 20%"));
    // Back on the window: the hint.
    moveMouseOver(form, {5, 5});
    EXPECT_EQ(form->readOutText(), QStringLiteral("Passez la souris sur une des images et cliquez."));
}

TEST_F(ImageWindows, DecompoNegativeAndCopies)
{
    auto* form = open<frmDecompo>("frmDecompo");
    load(form, files.bmp("p.bmp", plainPicture(30, 30, 200, 100, 50)));
    const QImage firstRed = form->picImage(0)->Image();

    form->chkNegatif->setValue(1);
    EXPECT_TRUE(form->picNega->isVisible());
    EXPECT_FALSE(form->picOriginal()->isVisible());
    EXPECT_EQ(middleOf(form->picNega), (Rgb{55, 155, 205}));
    EXPECT_EQ(middleOf(form->picImage(0)), (Rgb{55, 0, 0}));
    moveMouseOver(form->picImage(0), {8, 8});
    EXPECT_EQ(form->readOutText(), QStringLiteral("Rouge : 22%\nVert : 0%\nBleu : 0%"));

    // Left copy: the negative at the working picture's size; right copy: the red component.
    QTest::mouseClick(form->cmdCopy[1], Qt::LeftButton);
    QImage copied = fakes().clipboard->stored;
    EXPECT_EQ(copied.size(), QSize(form->picOriginal()->pixelsWide(), form->picOriginal()->pixelsHigh()));
    EXPECT_EQ(rgbOf(copied.pixel(3, 3)), (Rgb{55, 0, 0}));
    form->sstTabs->setCurrentIndex(0);
    QTest::mouseClick(form->cmdCopy[0], Qt::LeftButton);
    EXPECT_EQ(rgbOf(fakes().clipboard->stored.pixel(3, 3)), (Rgb{55, 155, 205}));

    // No box ticked: nothing shown on the right; the right copy copies the last
    // copied picture again.
    form->chkComposante[0]->setValue(0);
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(form->picImage(i)->isVisible()) << i;
    const int clears = fakes().clipboard->clears;
    QTest::mouseClick(form->cmdCopy[1], Qt::LeftButton);
    EXPECT_EQ(fakes().clipboard->clears, clears + 1);
    EXPECT_EQ(rgbOf(fakes().clipboard->stored.pixel(3, 3)), (Rgb{55, 155, 205}));

    // Off again: the first pictures come back exactly.
    form->chkComposante[0]->setValue(1);
    form->chkNegatif->setValue(0);
    EXPECT_EQ(form->picImage(0)->Image(), firstRed);
    EXPECT_TRUE(form->picOriginal()->isVisible());
}

TEST_F(ImageWindows, QuadriShowsThePlateOfTheTickedInks)
{
    auto* form = open<frmQuadri>("frmQuadri");
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(host.checks.value(QStringLiteral("Mnu_Compo1")));
    EXPECT_EQ(form->Caption(), QStringLiteral("Quadrichromie"));
    load(form, files.bmp("q.bmp", plainPicture(50, 25, 200, 100, 50)));
    EXPECT_EQ(form->sstTabs->currentIndex(), 1);
    EXPECT_EQ(form->sstTabs->tabText(1), QStringLiteral("Composantes CMJN"));

    const auto shown = [form] {
        int plate = -1;
        for (int i = 0; i < 16; ++i)
            if (form->picCMJN(i)->isVisible()) {
                EXPECT_EQ(plate, -1) << "two plates shown";
                plate = i;
            }
        return plate;
    };
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(middleOf(form->picCMJN(0)), (Rgb{200, 255, 255}));
    moveMouseOver(form->picCMJN(0), {6, 6});
    EXPECT_EQ(form->readOutText(), QStringLiteral("Rouge : 78%\nVert : 100%\nBleu : 100%"));

    form->chkCMJN[3]->setValue(1); // + Noir
    EXPECT_EQ(shown(), 6);
    EXPECT_EQ(middleOf(form->picCMJN(6)), (Rgb{200, 200, 200}));
    form->chkCMJN[0]->setValue(0); // - Cyan
    EXPECT_EQ(shown(), 3);
    for (int i = 0; i < 3; ++i)
        form->chkCMJN[std::size_t(i)]->setValue(1);
    EXPECT_EQ(shown(), 14);
    EXPECT_EQ(middleOf(form->picCMJN(14)), (Rgb{200, 100, 50}));
    form->chkCMJN[3]->setValue(0); // C, M, J
    EXPECT_EQ(middleOf(form->picCMJN(10)), (Rgb{200, 122, 82}));

    QTest::mouseClick(form->cmdCopy[1], Qt::LeftButton);
    EXPECT_EQ(rgbOf(fakes().clipboard->stored.pixel(1, 1)), (Rgb{200, 122, 82}));

    // Negative: every plate from the negative's pixels; off again gives the
    // first plates back.
    const QImage plate10 = form->picCMJN(10)->Image();
    form->chkNegatif->setValue(1);
    EXPECT_TRUE(form->picNega->isVisible());
    EXPECT_FALSE(form->picDesti()->isVisible());
    EXPECT_EQ(middleOf(form->picCMJN(14)), (Rgb{55, 155, 205}));
    form->chkNegatif->setValue(0);
    EXPECT_EQ(form->picCMJN(10)->Image(), plate10);

    // No ink: no plate.
    for (auto* box : form->chkCMJN)
        box->setValue(0);
    EXPECT_EQ(shown(), -1);
}

// The read-out text sits below the progress bar and reaches the right slide's
// edge at every window size, in both windows.
TEST_F(ImageWindows, ReadOutClearsTheProgressBar)
{
    for (const char* name : {"frmDecompo", "frmQuadri"}) {
        auto* form = open<frmCadreImage>(name);
        ASSERT_NE(form, nullptr);
        for (QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1200, 900), QSize(1920, 1080)}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(size.width()));
            form->resize(size);
            settle();
            const QRect bar = form->pgbCalcul->geometry();
            const QRect text = form->txtTauxColor->geometry();
            EXPECT_GT(text.top(), bar.bottom());
            // The hint has the room up to the slide's right edge at least,
            // inside the window.
            EXPECT_GE(text.right(), bar.right() - 1);
            EXPECT_LT(text.right(), form->width());
        }
        vb::Forms::unload(QString::fromLatin1(name));
        settle();
    }
}

// Each bad file gives the error box and leaves the window as it was.
TEST_F(ImageWindows, BadFilesGiveTheErrorBoxAndKeepThePicture)
{
    auto* form = open<frmQuadri>("frmQuadri");
    load(form, files.bmp("good.bmp", plainPicture(40, 40, 200, 100, 50)));
    const QImage plate0 = form->picCMJN(0)->Image();
    const QImage working = form->picDesti()->Image();

    const struct {
        const char* what;
        QString path;
        int number;
    } cases[] = {
        {"truncated JPEG", files.truncatedJpeg(), 481},
        {"JPEG cut inside its header", files.jpegCutInHeader(), 481},
        {"truncated BMP", files.truncatedBmp(), 481},
        {"text named .bmp", files.textNamedBmp(), 481},
        {"empty file", files.emptyFile(), 481},
        {"1 x 1", files.onePixel(), 481},
        {"BMP header only", files.hugeBmp(10000), 481},
        {"vanished", files.vanishedFile(), 53},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fakes().message->shown.clear();
        load(form, c.path);
        ASSERT_EQ(fakes().message->shown.size(), 1u);
        const auto& box = fakes().message->shown.front();
        EXPECT_EQ(box.title, QStringLiteral("Erreur d'exécution"));
        EXPECT_EQ(box.style, vb::vbOKOnly | vb::vbCritical);
        EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Erreur n°%1 : ").arg(c.number)))
            << box.prompt.toStdString();
        EXPECT_TRUE(
            box.prompt.endsWith(QStringLiteral("\r\ndans la procédure cmdOpen_Clik du module frmQuadri.")));
        EXPECT_EQ(form->lblNameFile->Caption(), QStringLiteral("good.bmp"));
        EXPECT_TRUE(form->chkNegatif->isEnabled());
        EXPECT_EQ(form->picDesti()->Image(), working);
        EXPECT_EQ(form->picCMJN(0)->Image(), plate0);
        EXPECT_TRUE(form->picCMJN(0)->isVisible());
    }

    // Cancelling the dialog changes nothing and shows nothing.
    fakes().message->shown.clear();
    fakes().fileDialog->openAnswers.push_back(std::nullopt);
    form->sstTabs->setCurrentIndex(0);
    QTest::mouseClick(form->cmdOpen, Qt::LeftButton);
    EXPECT_TRUE(fakes().message->shown.empty());
    EXPECT_EQ(form->lblNameFile->Caption(), QStringLiteral("good.bmp"));
}

TEST_F(ImageWindows, ABadFileFirstLeavesTheWindowBlank)
{
    auto* form = open<frmDecompo>("frmDecompo");
    load(form, files.textNamedBmp());
    ASSERT_EQ(fakes().message->shown.size(), 1u);
    EXPECT_TRUE(fakes().message->shown.front().prompt.endsWith(QStringLiteral("du module frmDecompo.")));
    EXPECT_TRUE(form->lblNameFile->Caption().isEmpty());
    EXPECT_FALSE(form->chkNegatif->isEnabled());
    EXPECT_FALSE(form->pictureLoaded());
    EXPECT_TRUE(form->picOriginal()->isVisible());
}

// The passes let events run between rows: the window answers while they run,
// and a large photograph is reduced before any pass.
TEST_F(ImageWindows, LargePictureLoadsWithTheWindowResponsive)
{
    auto* form = open<frmQuadri>("frmQuadri");
    QImage photo(4000, 3000, QImage::Format_RGB32);
    photo.fill(qRgb(200, 100, 50));
    const QString path = files.bmp("photo.bmp", photo);
    photo = QImage();

    QList<int> progressSeen;
    bool ranDuringPass = false;
    QObject::connect(form->pgbCalcul, &QProgressBar::valueChanged, form, [&](int v) { progressSeen << v; });
    QTimer::singleShot(0, form, [&] { ranDuringPass = form->passRunning(); });
    load(form, path);

    EXPECT_TRUE(ranDuringPass);
    EXPECT_GT(progressSeen.size(), 10);
    EXPECT_FALSE(form->passRunning());
    EXPECT_EQ(form->sourcePicture().size(), QSize(4000, 3000));
    EXPECT_LT(form->picDesti()->pixelsWide(), 1000);
    EXPECT_EQ(middleOf(form->picCMJN(0)), (Rgb{200, 255, 255}));
    EXPECT_EQ(form->pgbCalcul->Value(), 0);
}

// Closing the window while a pass runs (near row 5 of the negative pass, or
// while the file is still being read) stops the work; the window goes away
// without a crash, no further row is done, and its menu item loses its check.
TEST_F(ImageWindows, ClosingDuringAPassStopsIt)
{
    for (const bool whileReading : {false, true}) {
        for (const char* name : {"frmDecompo", "frmQuadri"}) {
            SCOPED_TRACE(testing::Message() << name << (whileReading ? " while reading" : " during a pass"));
            vb::Forms::show(QString::fromLatin1(name));
            settle();
            QPointer<vb::LessonForm> lesson = vb::Forms::find(QString::fromLatin1(name));
            auto* form = dynamic_cast<frmCadreImage*>(lesson.data());
            ASSERT_NE(form, nullptr);
            bool closed = false;
            bool closedWhileBusy = false;
            int rowsAfterClose = 0;
            const auto closeSoon = [&] {
                QTimer::singleShot(0, form, [&] {
                    closedWhileBusy = form->passRunning();
                    closed = true;
                    vb::Forms::unload(QString::fromLatin1(name));
                });
            };
            bool closeAsked = false;
            // The bar moves only when its filled length changes: the first
            // value shown from row 5 on.
            QObject::connect(form->pgbCalcul, &QProgressBar::valueChanged, form, [&](int row) {
                if (closed) {
                    ++rowsAfterClose;
                } else if (row >= 5 && !closeAsked && !whileReading) {
                    closeAsked = true;
                    closeSoon();
                }
            });
            if (whileReading)
                closeSoon();
            load(form, files.bmp(QStringLiteral("%1.bmp").arg(QLatin1String(name)),
                                 plainPicture(600, 400, 10, 200, 30)));
            EXPECT_TRUE(closed);
            EXPECT_TRUE(closedWhileBusy);
            EXPECT_EQ(rowsAfterClose, 0);
            EXPECT_FALSE(vb::Forms::isLoaded(QString::fromLatin1(name)));
            settle();
            EXPECT_TRUE(lesson.isNull());
        }
    }
    EXPECT_FALSE(host.checks.value(QStringLiteral("Mnu_Compo0")));
    EXPECT_FALSE(host.checks.value(QStringLiteral("Mnu_Compo1")));
}

// A resize while a pass runs (or while the file is read) starts the fitting
// and the passes again at the new size: the results end up the size of the
// new working picture.
TEST_F(ImageWindows, ResizeDuringAPassRecomputesAtTheNewSize)
{
    for (const bool whileReading : {false, true}) {
        SCOPED_TRACE(whileReading ? "while reading" : "during a pass");
        auto* form = open<frmDecompo>("frmDecompo");
        form->resize(1200, 900);
        settle();
        const QSize before = form->size();
        bool resized = false;
        bool resizedWhileBusy = false;
        std::vector<int> rowsAfterResize;
        const auto resizeSoon = [&] {
            QTimer::singleShot(0, form, [&] {
                resizedWhileBusy = form->passRunning();
                form->resize(before.width() - 300, before.height() - 250);
            });
        };
        const auto connection =
            QObject::connect(form->pgbCalcul, &QProgressBar::valueChanged, form, [&](int row) {
                if (resizedWhileBusy && rowsAfterResize.size() < 2)
                    rowsAfterResize.push_back(row);
                if (row >= 5 && !resized && !whileReading) {
                    resized = true;
                    resizeSoon();
                }
            });
        if (whileReading)
            resizeSoon();
        load(form, files.bmp("r.bmp", plainPicture(300, 200, 200, 100, 50)));
        QObject::disconnect(connection);
        EXPECT_TRUE(resizedWhileBusy);
        if (!whileReading) {
            // The window takes its new size once the event loop is back: the
            // pass stops at its next row and starts again from its first.
            ASSERT_FALSE(rowsAfterResize.empty());
            EXPECT_TRUE(rowsAfterResize[0] == 0 || (rowsAfterResize.size() == 2 && rowsAfterResize[1] == 0))
                << rowsAfterResize[0];
        }
        ASSERT_NE(form->size(), before);
        EXPECT_FALSE(form->passRunning());
        const QSize working(form->picOriginal()->pixelsWide(), form->picOriginal()->pixelsHigh());
        EXPECT_NEAR(double(form->picOriginal()->width()), form->shpDiapo[0]->width() / 1.2, 1.0);
        EXPECT_EQ(form->picImage(0)->Image().size(), working);
        EXPECT_EQ(form->picNega->Image().size(), working);
        EXPECT_EQ(middleOf(form->picImage(0)), (Rgb{200, 0, 0}));
        EXPECT_TRUE(form->picImage(0)->isVisible());
        EXPECT_TRUE(form->chkNegatif->isEnabled());
        EXPECT_TRUE(form->cmdOpen->isEnabled());
        EXPECT_EQ(form->sstTabs->currentIndex(), 1);
    }
}
