#include "MemoryPeak.h"
#include "PictureFixtures.h"
#include "PixelChecks.h"

#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "lessons/images/CursorTeinte.h"
#include "lessons/images/frmDiVespal.h"
#include "lessons/images/frmGrayScale.h"
#include "lessons/images/frmHisto.h"
#include "lessons/images/frmTV.h"
#include "support/FakeServices.h"
#include "support/RecordingFormHost.h"
#include "support/Registries.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <numeric>

using namespace images_test;
using test_support::fakes;
using test_support::settle;

namespace {

class AnalysisWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::resetRegistries();
        registerImagesLessons();
        // Events at every row, so that a close lands on a known row.
        frmCadreImage::setPassYieldInterval(0);
        frame.resize(1280, 1000);
        frame.show();
        settle();
    }

    void TearDown() override
    {
        for (const char* name : {"frmGrayScale", "frmDiVespal", "frmHisto", "frmTV"})
            vb::Forms::unload(QString::fromLatin1(name));
        settle();
    }

    // Opens a window from its menu item, as a user does.
    template <class T> T* openFromMenu(const char* array, int index, const char* name)
    {
        QAction* item = frame.menuItem(QString::fromLatin1(array), index);
        if (!item)
            return nullptr;
        item->trigger();
        settle();
        return dynamic_cast<T*>(vb::Forms::find(QString::fromLatin1(name)));
    }

    static void load(frmCadreImage* form, const QString& path)
    {
        fakes().fileDialog->openAnswers.push_back(path);
        form->sstTabs->setCurrentIndex(0);
        QTest::mouseClick(form->cmdOpen, Qt::LeftButton);
        settle();
    }

    MDIVespal frame;
    PictureFixtures files;
};

} // namespace

// ---- grey scales ----------------------------------------------------------------

TEST_F(AnalysisWindows, GreyScaleFromItsMenuItem)
{
    auto* form = openFromMenu<frmGrayScale>("Mnu_Compo", 3, "frmGrayScale");
    ASSERT_NE(form, nullptr);
    QAction* item = frame.menuItem(QStringLiteral("Mnu_Compo"), 3);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(form->Caption(), QStringLiteral("Echelles des gris"));
    EXPECT_EQ(form->lblTitre->Caption(), QStringLiteral("ECHELLE DES GRIS"));
    EXPECT_EQ(form->sstTabs->tabText(1), QStringLiteral("Type de gris"));
    EXPECT_EQ(form->sstTabs->currentIndex(), 0);
    EXPECT_FALSE(form->cmdCopy[0]->isVisible());
    EXPECT_TRUE(form->optGray[0]->Value());
    EXPECT_TRUE(form->picGray(0)->isVisible());

    // Before any file an option changes nothing on screen.
    form->optGray[2]->setValue(true);
    EXPECT_TRUE(form->picGray(0)->isVisible());
    EXPECT_FALSE(form->picGray(2)->isVisible());
    form->optGray[0]->setValue(true);

    load(form, files.bmp("g.bmp", plainPicture(40, 30, 200, 100, 50)));
    EXPECT_TRUE(fakes().message->shown.empty());
    EXPECT_EQ(form->sstTabs->currentIndex(), 1);
    EXPECT_TRUE(form->chkNegatif->isEnabled());
    EXPECT_EQ(middleOf(form->picGray(0)), (Rgb{125, 125, 125}));
    EXPECT_EQ(middleOf(form->picGray(1)), (Rgb{200, 200, 200}));
    EXPECT_EQ(middleOf(form->picGray(2)), (Rgb{100, 100, 100}));
    EXPECT_EQ(middleOf(form->picGray(3)), (Rgb{50, 50, 50}));
    const QSize working(form->picDesti()->pixelsWide(), form->picDesti()->pixelsHigh());
    EXPECT_EQ(form->picGray(0)->Image().size(), working);

    // An option swaps the version shown.
    form->optGray[1]->setValue(true);
    EXPECT_TRUE(form->picGray(1)->isVisible());
    EXPECT_FALSE(form->picGray(0)->isVisible());

    // The negative: the left slide shows (55, 155, 205) and the version shown
    // is recomputed from it.
    form->chkNegatif->setValue(1);
    EXPECT_TRUE(form->picNega->isVisible());
    EXPECT_FALSE(form->picDesti()->isVisible());
    EXPECT_EQ(middleOf(form->picNega), (Rgb{55, 155, 205}));
    EXPECT_TRUE(form->picGray(1)->isVisible());
    EXPECT_EQ(middleOf(form->picGray(0)), (Rgb{130, 130, 130}));
    EXPECT_EQ(middleOf(form->picGray(1)), (Rgb{55, 55, 55}));
    EXPECT_EQ(middleOf(form->picGray(3)), (Rgb{205, 205, 205}));

    // A resize keeps the negative and the option; the versions follow.
    form->resize(form->width() - 200, form->height() - 150);
    settle();
    EXPECT_EQ(form->chkNegatif->Value(), 1);
    EXPECT_TRUE(form->picNega->isVisible());
    EXPECT_TRUE(form->picGray(1)->isVisible());
    EXPECT_EQ(middleOf(form->picGray(1)), (Rgb{55, 55, 55}));
    EXPECT_EQ(form->picGray(1)->Image().size(),
              QSize(form->picDesti()->pixelsWide(), form->picDesti()->pixelsHigh()));

    // The read-out over a grey version shows one percentage on its three lines.
    moveMouseOver(form->picGray(1), {6, 6});
    EXPECT_EQ(form->readOutText(), QStringLiteral("Rouge : 22%\nVert : 22%\nBleu : 22%"));
    moveMouseOver(form, {5, 5});
    EXPECT_EQ(form->readOutText(), QStringLiteral("Passez la souris sur une des images."));

    item->trigger();
    settle();
    EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmGrayScale")));
    EXPECT_FALSE(item->isChecked());
}

// A wide picture, a resize, then a tall picture: the negative covers the whole
// working picture of the tall one.
TEST_F(AnalysisWindows, GreyScaleNegativeFollowsTheNewPicture)
{
    auto* form = openFromMenu<frmGrayScale>("Mnu_Compo", 3, "frmGrayScale");
    ASSERT_NE(form, nullptr);
    load(form, files.bmp("wide.bmp", plainPicture(80, 20, 10, 20, 30)));
    form->resize(form->width() - 100, form->height() - 80);
    settle();
    load(form, files.bmp("tall.bmp", plainPicture(20, 80, 200, 100, 50)));
    const QImage negative = form->picNega->Image();
    EXPECT_EQ(negative.size(), QSize(form->picDesti()->pixelsWide(), form->picDesti()->pixelsHigh()));
    EXPECT_GT(negative.height(), negative.width());
    for (const QPoint p : {QPoint(0, 0), QPoint(negative.width() - 1, negative.height() - 1)})
        EXPECT_EQ(negative.pixel(p) & 0xFFFFFFu, 0x379BCDu); // (55, 155, 205)
    EXPECT_EQ(form->chkNegatif->Value(), 0);
}

// ---- dichromat simulation --------------------------------------------------------

TEST_F(AnalysisWindows, DichromatFromItsMenuItem)
{
    auto* form = openFromMenu<frmDiVespal>("Mnu_Color", 6, "frmDiVespal");
    ASSERT_NE(form, nullptr);
    QAction* item = frame.menuItem(QStringLiteral("Mnu_Color"), 6);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(form->Caption(), QStringLiteral("Dichromatisme"));
    EXPECT_EQ(form->sstTabs->tabText(1), QStringLiteral("Type de dichromatisme"));
    EXPECT_EQ(form->lblFile->Caption(), QStringLiteral("Nom du fichier :"));
    EXPECT_FALSE(form->chkNegatif->isVisible());
    EXPECT_TRUE(form->optDichroma[1]->Value());
    // Opened: the blank working picture and the blank deuteranope box.
    EXPECT_TRUE(form->picOriginal()->isVisible());
    EXPECT_TRUE(form->picImage(1)->isVisible());
    EXPECT_FALSE(form->picImage(0)->isVisible());

    // Cancelling before any file turns to the selector without a message.
    QTest::mouseClick(form->cmdOpen, Qt::LeftButton);
    settle();
    EXPECT_EQ(form->sstTabs->currentIndex(), 1);
    EXPECT_TRUE(fakes().message->shown.empty());

    load(form, files.bmp("red.bmp", plainPicture(40, 30, 255, 0, 0)));
    EXPECT_EQ(form->lblNameFile->Caption(), QStringLiteral("red.bmp"));
    EXPECT_EQ(form->sstTabs->currentIndex(), 1);
    EXPECT_TRUE(form->picImage(1)->isVisible());
    EXPECT_EQ(middleOf(form->picImage(0)), (Rgb{28, 28, 1}));
    EXPECT_EQ(middleOf(form->picImage(1)), (Rgb{71, 71, 0}));
    // The option swaps the version at once.
    form->optDichroma[0]->setValue(true);
    EXPECT_TRUE(form->picImage(0)->isVisible());
    EXPECT_FALSE(form->picImage(1)->isVisible());

    // A file that can't be used: no message, the previous name and pictures stay.
    load(form, files.truncatedJpeg());
    EXPECT_TRUE(fakes().message->shown.empty());
    EXPECT_EQ(form->lblNameFile->Caption(), QStringLiteral("red.bmp"));
    EXPECT_EQ(middleOf(form->picImage(0)), (Rgb{28, 28, 1}));
    EXPECT_TRUE(form->picOriginal()->isVisible());
    EXPECT_TRUE(form->picImage(0)->isVisible());

    // After a resize only the selected version shows, recomputed at the new size.
    form->resize(form->width() - 200, form->height() - 100);
    settle();
    EXPECT_TRUE(form->picImage(0)->isVisible());
    EXPECT_FALSE(form->picImage(1)->isVisible());
    EXPECT_EQ(form->picImage(1)->Image().size(),
              QSize(form->picOriginal()->pixelsWide(), form->picOriginal()->pixelsHigh()));
    EXPECT_EQ(middleOf(form->picImage(1)), (Rgb{71, 71, 0}));
    // The progress bar spans both slides, the read-out lies under it.
    EXPECT_EQ(form->pgbCalcul->x(), form->shpDiapo[0]->x());
    EXPECT_EQ(form->pgbCalcul->geometry().right(), form->shpDiapo[1]->geometry().right());
    EXPECT_GT(form->picSelColor->y(), form->pgbCalcul->geometry().bottom());

    moveMouseOver(form->picImage(0), {6, 6});
    EXPECT_EQ(form->readOutText(), QStringLiteral("Rouge : 11%\nVert : 11%\nBleu : 0%"));
    // No hint state here: the read-out keeps its last values.
    moveMouseOver(form, {5, 5});
    EXPECT_EQ(form->readOutText(), QStringLiteral("Rouge : 11%\nVert : 11%\nBleu : 0%"));

    item->trigger();
    settle();
    EXPECT_FALSE(item->isChecked());
}

// ---- hue histogram ----------------------------------------------------------------

TEST_F(AnalysisWindows, HistogramFromItsMenuItem)
{
    auto* form = openFromMenu<frmHisto>("Mnu_Compo", 5, "frmHisto");
    ASSERT_NE(form, nullptr);
    QAction* item = frame.menuItem(QStringLiteral("Mnu_Compo"), 5);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(form->Caption(), QStringLiteral("Histogramme des couleurs"));
    EXPECT_EQ(form->sstTabs->tabText(1), QStringLiteral("Taille de l'image"));
    EXPECT_EQ(form->lblTaille->Caption(), QStringLiteral("Taille de l'image  : "));
    EXPECT_FALSE(form->chkNegatif->isEnabled());
    EXPECT_EQ(form->vscHueMax->Value(), 200);
    EXPECT_FALSE(form->shpDiapo[1]->isVisible());
    EXPECT_FALSE(form->txtTauxColor->isVisible());

    // 64 × 48: a row of orange (hue 30), 20 pixels (255, 0, 1) and grey.
    QImage picture = plainPicture(64, 48, 128, 128, 128);
    for (int x = 0; x < 64; ++x)
        picture.setPixel(x, 0, qRgb(255, 128, 0));
    for (int x = 0; x < 20; ++x)
        picture.setPixel(x, 1, qRgb(255, 0, 1));
    load(form, files.bmp("h.bmp", picture));
    EXPECT_TRUE(fakes().message->shown.empty());
    EXPECT_EQ(form->lblPixel->Caption(),
              QStringLiteral("64 pixels par 48 pixels - Nombre total de pixels : 3072"));
    const auto& counts = form->HistoOriginal();
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0LL), 3072);
    EXPECT_EQ(counts[30], 64);
    EXPECT_EQ(counts[360], 20);
    EXPECT_EQ(counts[0], 3072 - 84);
    EXPECT_EQ(form->sstTabs->currentIndex(), 0);
    EXPECT_TRUE(form->chkNegatif->isEnabled());
    EXPECT_EQ(form->chkNegatif->Value(), 0);
    EXPECT_TRUE(form->picDesti()->isVisible());
    EXPECT_EQ(form->negativePassCount(), 0);
    // Zoom 200: T = 600, so the bar of hue 30 (orange) rises to 64 / 600 of the height.
    const auto barColour = [&](double x, double y) { return form->picHisto->Point(x, y) & 0xFFFFFF; };
    const vb::Color orange = vb::RGB(255, 127, 0);
    EXPECT_EQ(barColour(30, 90), orange);
    EXPECT_NE(barColour(30, 125), orange);

    // On, off, on: the negative is counted once.
    form->chkNegatif->setValue(1);
    EXPECT_EQ(form->negativePassCount(), 1);
    EXPECT_TRUE(form->picNega->isVisible());
    EXPECT_FALSE(form->picDesti()->isVisible());
    EXPECT_EQ(middleOf(form->picNega), (Rgb{127, 127, 127}));
    const auto& negative = form->HistoNegatif();
    EXPECT_EQ(std::accumulate(negative.begin(), negative.end(), 0LL), 3072);
    EXPECT_EQ(negative[210], 64);
    EXPECT_EQ(negative[180], 20);
    form->chkNegatif->setValue(0);
    EXPECT_TRUE(form->picDesti()->isVisible());
    EXPECT_EQ(barColour(30, 90), orange);
    form->chkNegatif->setValue(1);
    EXPECT_EQ(form->negativePassCount(), 1);
    form->chkNegatif->setValue(0);

    // The zoom at its top: T = 3000, the orange bar is short.
    form->vscHueMax->setValue(1000);
    EXPECT_EQ(barColour(30, 10), orange);
    EXPECT_NE(barColour(30, 40), orange);
    form->chkNegatif->setValue(1);

    // A resize redraws from the counts without counting again.
    form->resize(form->width() - 150, form->height() - 100);
    settle();
    EXPECT_EQ(form->negativePassCount(), 1);
    EXPECT_TRUE(form->picNega->isVisible());
    EXPECT_EQ(middleOf(form->picNega), (Rgb{127, 127, 127}));

    // A new file while the switch is on: the switch goes off, the new counts show.
    load(form, files.bmp("green.bmp", plainPicture(30, 20, 0, 255, 0)));
    EXPECT_EQ(form->chkNegatif->Value(), 0);
    EXPECT_TRUE(form->picDesti()->isVisible());
    EXPECT_EQ(form->HistoOriginal()[120], 600);
    EXPECT_EQ(form->lblPixel->Caption(),
              QStringLiteral("30 pixels par 20 pixels - Nombre total de pixels : 600"));
    form->chkNegatif->setValue(1);
    EXPECT_EQ(form->negativePassCount(), 2);
    EXPECT_EQ(form->HistoNegatif()[300], 600);

    item->trigger();
    settle();
    EXPECT_FALSE(item->isChecked());
}

// While a pass runs the load button and the negative switch are locked;
// closing the window in the middle stops the pass, no row is done afterwards
// and the window goes away. The histogram counts the picture at full size, the
// others work on the working picture.
TEST_F(AnalysisWindows, PassesLockTheirControlsAndStopOnClose)
{
    const struct {
        const char* array;
        int index;
        const char* name;
    } windows[] = {
        {"Mnu_Compo", 5, "frmHisto"}, {"Mnu_Compo", 3, "frmGrayScale"}, {"Mnu_Color", 6, "frmDiVespal"}};
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        auto* form = openFromMenu<frmCadreImage>(w.array, w.index, w.name);
        ASSERT_NE(form, nullptr);
        QPointer<vb::LessonForm> guard = form;
        bool lockedDuringPass = false;
        bool closed = false;
        bool closing = false;
        int rowsAfterClose = 0;
        QObject::connect(form->pgbCalcul, &QProgressBar::valueChanged, form, [&](int row) {
            if (closed) {
                ++rowsAfterClose;
                return;
            }
            // The bar moves only when its shown length changes: the first
            // value from row 5 on stands for row 5.
            if (row >= 5 && !closing) {
                closing = true;
                lockedDuringPass = !form->cmdOpen->isEnabled() && !form->chkNegatif->isEnabled();
                QTimer::singleShot(0, form, [&] {
                    closed = true;
                    vb::Forms::unload(QString::fromLatin1(w.name));
                });
            }
        });
        load(form, files.bmp("big.bmp", plainPicture(600, 800, 10, 200, 30)));
        EXPECT_TRUE(lockedDuringPass);
        EXPECT_TRUE(closed);
        EXPECT_EQ(rowsAfterClose, 0);
        settle();
        EXPECT_TRUE(guard.isNull());
        EXPECT_FALSE(frame.menuItem(QString::fromLatin1(w.array), w.index)->isChecked());
    }
}

// A file that can't be read gives the error box of the histogram window; the
// previous picture's counts and size stay.
TEST_F(AnalysisWindows, HistogramBadFileKeepsThePreviousCounts)
{
    auto* form = openFromMenu<frmHisto>("Mnu_Compo", 5, "frmHisto");
    ASSERT_NE(form, nullptr);
    load(form, files.bmp("blue.bmp", plainPicture(20, 10, 0, 0, 255)));
    for (const QString& bad : {files.emptyFile(), files.truncatedJpeg(), files.onePixel()}) {
        SCOPED_TRACE(bad.toStdString());
        fakes().message->shown.clear();
        load(form, bad);
        ASSERT_EQ(fakes().message->shown.size(), 1u);
        EXPECT_EQ(fakes().message->shown[0].title, QStringLiteral("Erreur d'exécution"));
        EXPECT_TRUE(fakes().message->shown[0].prompt.endsWith(QStringLiteral("du module frmHisto.")));
        EXPECT_EQ(form->lblNameFile->Caption(), QStringLiteral("blue.bmp"));
        EXPECT_EQ(form->HistoOriginal()[240], 200);
        EXPECT_EQ(form->lblPixel->Caption(),
                  QStringLiteral("20 pixels par 10 pixels - Nombre total de pixels : 200"));
        EXPECT_TRUE(form->cmdOpen->isEnabled());
        EXPECT_TRUE(form->chkNegatif->isEnabled());
    }
}

// The counts and the size read-out are those of the file's own pixels, even
// when the picture is kept reduced for display; so are the negative's counts.
TEST_F(AnalysisWindows, HistogramCountsEveryPixelOfTheFile)
{
    auto* grey = openFromMenu<frmGrayScale>("Mnu_Compo", 3, "frmGrayScale");
    auto* form = openFromMenu<frmHisto>("Mnu_Compo", 5, "frmHisto");
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(form, nullptr);
    // 6000 × 4000, every row 2000 red, 1500 green and 2500 blue pixels.
    QByteArray rows;
    for (int y = 0; y < 4000; ++y) {
        appendRuns(rows, 2000, 0);
        appendRuns(rows, 1500, 1);
        appendRuns(rows, 2500, 2);
        rows.append("\0\0", 2);
    }
    const QString path =
        files.rleBmp("big.bmp", 8, 6000, 4000, {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}, rows);
    load(form, path);
    ASSERT_TRUE(fakes().message->shown.empty()) << fakes().message->shown[0].prompt.toStdString();
    EXPECT_EQ(form->lblPixel->Caption(),
              QStringLiteral("6000 pixels par 4000 pixels - Nombre total de pixels : 24000000"));
    const auto& counts = form->HistoOriginal();
    EXPECT_EQ(std::accumulate(counts.begin(), counts.end(), 0LL), 24000000);
    EXPECT_EQ(counts[0], 8000000);
    EXPECT_EQ(counts[120], 6000000);
    EXPECT_EQ(counts[240], 10000000);
    // The thumbnail has the file's proportions.
    const QSize thumb(form->picDesti()->pixelsWide(), form->picDesti()->pixelsHigh());
    EXPECT_NEAR(double(thumb.width()) / thumb.height(), 1.5, 0.02);

    form->chkNegatif->setValue(1);
    EXPECT_EQ(form->negativePassCount(), 1);
    const auto& negative = form->HistoNegatif();
    EXPECT_EQ(std::accumulate(negative.begin(), negative.end(), 0LL), 24000000);
    EXPECT_EQ(negative[180], 8000000);
    EXPECT_EQ(negative[300], 6000000);
    EXPECT_EQ(negative[60], 10000000);
    EXPECT_TRUE(form->picNega->isVisible());
    EXPECT_EQ(middleOf(form->picNega), (Rgb{255, 0, 255}));
    form->chkNegatif->setValue(0);

    // The other window shows the same file without a word.
    load(grey, path);
    EXPECT_TRUE(fakes().message->shown.empty());
    EXPECT_TRUE(grey->chkNegatif->isEnabled());
}

// Crafted files, whose headers lie about their size or whose data stop short,
// are refused with the error box, cost little memory, and leave the window's
// picture, counts and size read-out as they were.
TEST_F(AnalysisWindows, CraftedPicturesAreRefused)
{
    auto* grey = openFromMenu<frmGrayScale>("Mnu_Compo", 3, "frmGrayScale");
    auto* form = openFromMenu<frmHisto>("Mnu_Compo", 5, "frmHisto");
    ASSERT_NE(grey, nullptr);
    ASSERT_NE(form, nullptr);
    load(form, files.bmp("blue.bmp", plainPicture(20, 10, 0, 0, 255)));
    const QByteArray gif = files.redAboveBlueGif();
    const QString crafted[] = {
        files.lyingProgressiveJpeg(40000, 40000),
        files.lyingProgressiveJpeg(20000, 20000),
        files.lyingRleBmp(16384),
        files.shortScanJpeg(),
        files.rleBmp("short.bmp", 8, 8, 6, fourColours(), QByteArray("\x08\x01\x00\x00", 4)),
        files.raw("cutgif.bmp", gif.left(gif.size() / 2)),
    };
    for (const QString& path : crafted) {
        SCOPED_TRACE(path.toStdString());
        fakes().message->shown.clear();
        const qint64 rise = memoryRiseDuring([&] { load(form, path); });
        EXPECT_LT(rise, 200LL * 1024 * 1024);
        ASSERT_EQ(fakes().message->shown.size(), 1u);
        EXPECT_TRUE(
            fakes().message->shown[0].prompt.startsWith(QStringLiteral("Erreur n°481 : Image incorrecte")))
            << fakes().message->shown[0].prompt.toStdString();
        EXPECT_EQ(form->HistoOriginal()[240], 200);
        EXPECT_EQ(form->lblPixel->Caption(),
                  QStringLiteral("20 pixels par 10 pixels - Nombre total de pixels : 200"));
        EXPECT_TRUE(form->picDesti()->isVisible());
    }

    // A BMP stored top row first is an ordinary picture.
    QImage picture = plainPicture(160, 120, 0, 0, 255);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 160; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    fakes().message->shown.clear();
    load(grey, files.topDownBmp("topdown.bmp", picture));
    EXPECT_TRUE(fakes().message->shown.empty());
    const QImage working = grey->picDesti()->Image();
    EXPECT_EQ(working.pixel(working.width() / 2, 2) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(working.pixel(working.width() / 2, working.height() - 3) & 0xFFFFFFu, 0x0000FFu);
}

// A picture is shown only when its decoder read all of it: a GIF whose codes
// stop early and a JPEG without its later scans (progressive, or one scan per
// component) are refused as incomplete, a 12-bit JPEG as a variant not read,
// by every picture lesson through its load button (the dichromat window shows
// no box and keeps its picture), each with another lesson open.
TEST_F(AnalysisWindows, EveryPictureLessonRefusesWhatItsDecoderDidNotReadWhole)
{
    const struct {
        const char* array;
        int index;
        const char* name;
    } lessons[] = {{"Mnu_Compo", 0, "frmDecompo"},
                   {"Mnu_Compo", 1, "frmQuadri"},
                   {"Mnu_Compo", 3, "frmGrayScale"},
                   {"Mnu_Compo", 5, "frmHisto"},
                   {"Mnu_Color", 6, "frmDiVespal"}};
    const struct {
        QString path;
        const char* says;
    } files_[] = {
        {files.gifWhoseCodesStopEarly(), "Erreur n°481 : Image incorrecte (fichier GIF incomplet)"},
        {files.progressiveJpegWithoutItsLaterScans(),
         "Erreur n°481 : Image incorrecte (fichier JPEG incomplet)"},
        {files.sequentialJpegWithoutItsLaterComponents(),
         "Erreur n°481 : Image incorrecte (fichier JPEG incomplet)"},
        {files.twelveBitJpeg(),
         "Erreur n°481 : Image incorrecte (variante du format JPEG non prise en charge)"},
    };
    const QString good = files.bmp("good.bmp", plainPicture(40, 30, 200, 100, 50));
    ASSERT_NE(openFromMenu<frmTV>("Mnu_Compo", 4, "frmTV"), nullptr);
    for (const auto& lesson : lessons) {
        SCOPED_TRACE(lesson.name);
        auto* form = openFromMenu<frmCadreImage>(lesson.array, lesson.index, lesson.name);
        ASSERT_NE(form, nullptr);
        load(form, good);
        ASSERT_TRUE(form->pictureLoaded());
        const QImage working = form->picWorking->Image();
        for (const auto& file : files_) {
            SCOPED_TRACE(file.says);
            fakes().message->shown.clear();
            load(form, file.path);
            if (QString::fromLatin1(lesson.name) == QStringLiteral("frmDiVespal")) {
                EXPECT_TRUE(fakes().message->shown.empty());
            } else {
                ASSERT_EQ(fakes().message->shown.size(), 1u);
                const QString prompt = fakes().message->shown[0].prompt;
                EXPECT_EQ(prompt, QString::fromUtf8(file.says) +
                                      QStringLiteral("\r\ndans la procédure cmdOpen_Clik du module %1.")
                                          .arg(QString::fromLatin1(lesson.name)));
            }
            EXPECT_EQ(form->lblNameFile->Caption(), QStringLiteral("good.bmp"));
            EXPECT_EQ(form->picWorking->Image(), working);
        }
        frame.menuItem(QString::fromLatin1(lesson.array), lesson.index)->trigger();
        settle();
        EXPECT_FALSE(vb::Forms::isLoaded(QString::fromLatin1(lesson.name)));
    }
}

// The dichromat window's read-out sits below its progress bar, as in the
// other picture windows, at every window size.
TEST_F(AnalysisWindows, DichromatReadOutClearsTheProgressBar)
{
    auto* dichromat = openFromMenu<frmCadreImage>("Mnu_Color", 6, "frmDiVespal");
    auto* grey = openFromMenu<frmCadreImage>("Mnu_Compo", 3, "frmGrayScale");
    ASSERT_NE(dichromat, nullptr);
    ASSERT_NE(grey, nullptr);
    for (QSize size : {QSize(1024, 768), QSize(1280, 1000), QSize(1600, 1200), QSize(1920, 1080)}) {
        frame.resize(size);
        settle();
        for (frmCadreImage* form : {dichromat, grey}) {
            SCOPED_TRACE(form->formName().toStdString() + " " + std::to_string(size.width()));
            const QRect bar = form->pgbCalcul->geometry();
            const QRect text = form->txtTauxColor->geometry();
            EXPECT_GT(text.top(), bar.bottom());
            EXPECT_GT(form->picSelColor->y(), bar.bottom());
            EXPECT_LT(text.right(), form->width());
        }
    }
}

// ---- television ----------------------------------------------------------------------

TEST(TelevisionScreen, StripesAndMask)
{
    EXPECT_EQ(images::CursorTeinte::maskWidth(4), 1);
    EXPECT_EQ(images::CursorTeinte::maskWidth(33), 1);
    EXPECT_EQ(images::CursorTeinte::maskWidth(34), 2);
    EXPECT_EQ(images::CursorTeinte::maskWidth(67), 3);
    EXPECT_EQ(images::CursorTeinte::maskWidth(100), 4);
    EXPECT_EQ(images::CursorTeinte::columnCount(4), 26);
    EXPECT_EQ(images::CursorTeinte::columnCount(100), 2);

    // At size 100 one triad fills the screen: red, green and blue thirds.
    vb::Surface screen(300, 300);
    screen.Scale(0, 0, 100, 100);
    images::CursorTeinte::DessinLuminophores(screen, 200, 100, 50, 100);
    EXPECT_EQ(screen.Point(16, 30), vb::RGB(200, 0, 0));
    EXPECT_EQ(screen.Point(50, 30), vb::RGB(0, 100, 0));
    EXPECT_EQ(screen.Point(83, 30), vb::RGB(0, 0, 50));
    // The mask's lines are 4 pixels wide and black: at 3 pixels per unit its
    // top line covers the first rows.
    EXPECT_EQ(screen.image().pixel(150, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(screen.image().pixel(150, 1) & 0xFFFFFF, 0u);
    EXPECT_EQ(screen.image().pixel(150, 4) & 0xFFFFFF, 0x006400u);
}

TEST_F(AnalysisWindows, TelevisionFromItsMenuItem)
{
    auto* form = openFromMenu<frmTV>("Mnu_Compo", 4, "frmTV");
    ASSERT_NE(form, nullptr);
    QAction* item = frame.menuItem(QStringLiteral("Mnu_Compo"), 4);
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(form->Caption(), QStringLiteral("Télévision"));
    EXPECT_EQ(form->lblTitre->Caption(), QStringLiteral(" TELEVISION "));
    EXPECT_EQ(form->picSource().size(), QSize(772, 579));
    EXPECT_EQ(form->hscMotif->Value(), 4);
    // The card keeps its proportions.
    const QSize card(form->picMire->pixelsWide(), form->picMire->pixelsHigh());
    EXPECT_NEAR(double(card.width()) / card.height(), 772.0 / 579.0, 0.02);
    EXPECT_EQ(form->picMire->cursor().shape(), Qt::BitmapCursor);

    // Moving the size before any colour: black stripes behind the black mask.
    form->hscMotif->setValue(40);
    EXPECT_EQ(form->picScreen->Point(10, 50) & 0xFFFFFF, 0);

    // The colour under the pointer, with no button held.
    const QPoint at(card.width() / 2, card.height() / 2);
    const vb::Color under = form->picMire->Point(at.x(), at.y());
    emit form->picMire->MouseMove(0, 0, at.x(), at.y());
    EXPECT_EQ(form->picColor->BackColor(), under);
    EXPECT_EQ(form->observedRed(), under & 0xFF);

    // With only the left button held nothing changes; off the card neither.
    const QPoint corner(2, 2);
    emit form->picMire->MouseMove(1, 0, corner.x(), corner.y());
    EXPECT_EQ(form->picColor->BackColor(), under);
    emit form->picMire->MouseMove(3, 0, card.width() + 50, card.height() + 50);
    EXPECT_EQ(form->picColor->BackColor(), under);

    // A resize resets the swatch and the magnified screen.
    form->resize(form->width() - 200, form->height() - 100);
    settle();
    EXPECT_EQ(form->picColor->BackColor(), vb::vbButtonFace);
    EXPECT_NEAR(double(form->picMire->pixelsWide()) / form->picMire->pixelsHigh(), 772.0 / 579.0, 0.02);

    item->trigger();
    settle();
    EXPECT_FALSE(item->isChecked());
}
