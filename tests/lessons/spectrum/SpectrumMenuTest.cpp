/*
 * Drives the spectrum and filter windows through the main window's "Mnu_Spectre" menu. Triggering
 * an item opens its window and ticks the item, and triggering it again closes the window and
 * clears the tick. The spectrum test narrows the strip with its two bars and reads the labels
 * under the pointer. It then clicks to open a modal colour box, answers it from a timer and a fake
 * save dialog, and checks the saved bitmap. The filter test picks a filter, checks the strip's
 * pixels and copies the strip to the fake clipboard.
 */
#include "SpectrumTestHost.h"

#include "lessons/spectrum/frmColorBox.h"
#include "lessons/spectrum/frmFiltres.h"
#include "lessons/spectrum/frmSpectre.h"

#include "app/MDIVespal.h"
#include "colour/SpectColor.h"
#include "lessons/Lessons.h"
#include "platform/controls/Controls.h"
#include "support/FakeServices.h"
#include "support/Registries.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

// The two windows as a user reaches them: from the "Spectre de lumière" menu
// of the main window.
class SpectrumMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clearing the registries first means each test registers its lessons from empty.
        test_support::resetRegistries();
        registerAllLessons();
        frame.resize(1280, 900);
        frame.show();
        QApplication::processEvents();
    }
    // Index 1 opens the spectrum window and index 2 the filter window.
    QAction* item(int index) const { return frame.menuItem(QStringLiteral("Mnu_Spectre"), index); }

    MDIVespal frame;
};

TEST_F(SpectrumMenu, SpectreFromItsItemReadsOutAndSavesASwatch)
{
    item(1)->trigger();
    QApplication::processEvents();
    auto* frm = qobject_cast<frmSpectre*>(vb::Forms::find(QStringLiteral("frmSpectre")));
    ASSERT_NE(frm, nullptr);
    EXPECT_TRUE(item(1)->isChecked());
    EXPECT_GT(frm->picSpectre->pixelsWide(), 600);

    // Narrow the strip to 540-560 nm with the two bars.
    frm->vscLowWave->setValue(540);
    frm->vscHighWave->setValue(560);
    // Frequency falls as wavelength rises, so the low bar at 540 nm reads 555 THz and the high bar
    // at 560 nm reads 535 THz, in whole terahertz.
    EXPECT_EQ(frm->txtLowFrq->Text(), "555");
    EXPECT_EQ(frm->txtHighFrq->Text(), "535");

    // Point at 550 nm.
    const QPointF at550(frm->picSpectre->pixelX(550), frm->picSpectre->pixelY(25));
    sendMouse(frm->picSpectre, QEvent::MouseMove, at550);
    EXPECT_EQ(frm->lblWaveLength->Caption(), QString::fromUtf8("Longueur d'onde : 550 nm"));
    EXPECT_EQ(frm->lblFrq->Caption(), QString::fromUtf8("Fréquence : 545 THz"));
    EXPECT_EQ(frm->lblRGB->Caption(), QString::fromUtf8("Codage RGB : R=163 G=255 B=0"));

    // Click there and save the swatch through the save dialog.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString chosen = QDir(dir.path()).filePath(QStringLiteral("550nm545THz"));
    // The fake save dialog answers with this name, which has no extension.
    test_support::fakes().fileDialog->saveAnswers.push_back(chosen);
    bool boxSeen = false;
    // The colour box is modal and would block the click. This zero-delay timer runs inside the
    // box's own loop, finds it as the active modal widget and presses OK. It must be queued before
    // the press.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<frmColorBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxSeen = true;
        box->cmdOK->click();
    });
    sendMouse(frm->picSpectre, QEvent::MouseButtonPress, at550, Qt::LeftButton, Qt::LeftButton);
    sendMouse(frm->picSpectre, QEvent::MouseButtonRelease, at550, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(boxSeen);
    const QImage saved(chosen + QStringLiteral(".bmp"), "BMP");
    // The swatch is one colour, checked at two opposite corners against the readout's RGB.
    ASSERT_EQ(saved.size(), QSize(105, 105));
    EXPECT_EQ(vb::fromQRgb(saved.pixel(0, 0)), vb::RGB(163, 255, 0));
    EXPECT_EQ(vb::fromQRgb(saved.pixel(104, 104)), vb::RGB(163, 255, 0));
    // After the click the labels drop their prefixes and show bare values.
    EXPECT_EQ(frm->lblWaveLength->Caption(), QStringLiteral("550 nm"));
    EXPECT_EQ(frm->lblFrq->Caption(), QStringLiteral("545 THz"));
    EXPECT_EQ(frm->lblRGB->Caption(), QStringLiteral("R=163 G=255 B=0"));

    // Choosing the item again closes the window and clears its tick.
    item(1)->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmSpectre")));
    EXPECT_FALSE(item(1)->isChecked());
}

TEST_F(SpectrumMenu, FiltresFromItsItem)
{
    item(2)->trigger();
    QApplication::processEvents();
    auto* frm = qobject_cast<frmFiltres*>(vb::Forms::find(QStringLiteral("frmFiltres")));
    ASSERT_NE(frm, nullptr);
    EXPECT_TRUE(item(2)->isChecked());
    EXPECT_TRUE(frm->optLum[6]->Value());
    // Option 0 keeps only red, matching filterFlags(0) in the rules test, so 400 nm goes black and
    // 600 nm becomes pure red.
    frm->optLum[0]->qtButton()->click();
    EXPECT_EQ(frm->picSpectre->Point(400, 25), 0);
    EXPECT_EQ(frm->picSpectre->Point(600, 25), vb::RGB(255, 0, 0));
    frm->cmdCopy->click();
    // The copy puts an image of the strip's size on the fake clipboard.
    EXPECT_EQ(test_support::fakes().clipboard->image().size(), frm->picSpectre->Image().size());
    item(2)->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(vb::Forms::isLoaded(QStringLiteral("frmFiltres")));
    EXPECT_FALSE(item(2)->isChecked());
}
