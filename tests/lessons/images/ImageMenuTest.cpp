/*
 * Drives both image windows as a user does, through the main window's "Mnu_Compo" menu. Registries
 * are reset and the lessons registered, one plain 60 x 40 BMP is written, then each window is
 * opened by triggering its item. The shared fake file dialog is given the path before each open
 * click, boxes are ticked, and the middle pixel of the shown picture is checked. Triggering the
 * same items again unloads both forms and clears their check marks.
 */
#include "PictureFixtures.h"

#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "lessons/images/frmDecompo.h"
#include "lessons/images/frmQuadri.h"
#include "support/FakeServices.h"
#include "support/Registries.h"

#include <QAction>
#include <QTabWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace images_test;
using test_support::fakes;

namespace {

// Three rounds, so that events posted while earlier ones are handled also run.
void settleFrame()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// The alpha byte is masked off, so the result compares with 0xRRGGBB constants.
QRgb middlePixel(const vb::PictureBox* pic)
{
    const QImage image = pic->Image();
    return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
}

} // namespace

// The two windows as a user meets them: from the "Composition des images"
// menu of the main window, a picture picked in the open dialog, boxes ticked,
// a copy, and the menu item again to close.
TEST(ImageMenu, WindowsOpenFromTheMenuWorkAndClose)
{
    // Reset first, so no form left by an earlier test is found.
    test_support::resetRegistries();
    registerImagesLessons();
    PictureFixtures files;
    const QString picture = files.bmp("menu.bmp", plainPicture(60, 40, 200, 100, 50));
    {
        // Scoped, so the last settleFrame runs after the main window is destroyed.
        MDIVespal frame;
        frame.resize(1280, 1000);
        frame.show();
        settleFrame();

        QAction* quadriItem = frame.menuItem(QStringLiteral("Mnu_Compo"), 1);
        ASSERT_NE(quadriItem, nullptr);
        quadriItem->trigger();
        settleFrame();
        auto* quadri = dynamic_cast<frmQuadri*>(vb::Forms::find(QStringLiteral("frmQuadri")));
        ASSERT_NE(quadri, nullptr);
        EXPECT_TRUE(quadriItem->isChecked());

        // The dialog takes its answers from this queue, so the path must be there before the
        // click.
        fakes().fileDialog->openAnswers.push_back(picture);
        QTest::mouseClick(quadri->cmdOpen, Qt::LeftButton);
        settleFrame();
        EXPECT_EQ(quadri->lblNameFile->Caption(), QStringLiteral("menu.bmp"));
        EXPECT_EQ(middlePixel(quadri->picCMJN(0)), 0xC8FFFFu); // (200, 255, 255)
        // Cyan was already ticked; adding magenta shows plate 4.
        quadri->chkCMJN[1]->setValue(1);                       // cyan + magenta
        ASSERT_TRUE(quadri->picCMJN(4)->isVisible());
        EXPECT_EQ(middlePixel(quadri->picCMJN(4)), 0xC87AFFu); // (200, 122, 255)
        QTest::mouseClick(quadri->cmdCopy[1], Qt::LeftButton);
        EXPECT_EQ(fakes().clipboard->stored.pixel(2, 2) & 0xFFFFFF, 0xC87AFFu);

        QAction* decompoItem = frame.menuItem(QStringLiteral("Mnu_Compo"), 0);
        ASSERT_NE(decompoItem, nullptr);
        decompoItem->trigger();
        settleFrame();
        auto* decompo = dynamic_cast<frmDecompo*>(vb::Forms::find(QStringLiteral("frmDecompo")));
        ASSERT_NE(decompo, nullptr);
        fakes().fileDialog->openAnswers.push_back(picture);
        QTest::mouseClick(decompo->cmdOpen, Qt::LeftButton);
        settleFrame();
        // Red was already ticked; red plus green shows picture 3, with blue dropped: (200, 100,
        // 0).
        decompo->chkComposante[1]->setValue(1);                  // red + green
        EXPECT_EQ(middlePixel(decompo->picImage(3)), 0xC86400u); // (200, 100, 0)

        // Triggering a checked item again closes its window.
        quadriItem->trigger();
        decompoItem->trigger();
        settleFrame();
        EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmQuadri")));
        EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmDecompo")));
        EXPECT_FALSE(quadriItem->isChecked());
        EXPECT_FALSE(decompoItem->isChecked());
    }
    settleFrame();
}
