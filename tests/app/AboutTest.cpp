/*
 * Tests the about box (its texts, its size, its default button, its icon and its single request to
 * stay above other windows), its closing by OK and by Escape, the menu item that opens a new modal
 * box on each use, and how FrmFlottante keeps and applies its OnTop value. The FrameTest fixture's
 * fakes record each window-order request, so the tests can count them and check which window each
 * one names and whether it asked for topmost.
 */
#include "FrameFixture.h"

#include "app/MDIVespal.h"
#include "app/frmAbout.h"
#include "platform/controls/Buttons.h"
#include "platform/controls/Label.h"
#include "platform/forms/FrmFlottante.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

TEST_F(FrameTest, AboutBoxContents)
{
    frmAbout box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("À propos de VESPAL"));
    EXPECT_EQ(box.lblTitle->Caption(), QStringLiteral("VESPAL"));
    EXPECT_EQ(box.lblVersion->Caption(), QStringLiteral("Version 3.6.2"));
    EXPECT_FALSE(box.lblDescription->Caption().isEmpty());
    EXPECT_FALSE(box.Label2->Caption().isEmpty());
    EXPECT_EQ(box.lblDisclaimer->Caption().count(QLatin1Char('\n')), 2); // three paragraphs
    EXPECT_EQ(box.size(), QSize(382, 388));                              // 5730 x 5820 twips
    EXPECT_EQ(box.cmdOK->Caption(), QStringLiteral("OK"));
    EXPECT_TRUE(box.cmdOK->isDefault());
    EXPECT_EQ(box.picIcon->pixmap().size(), QSize(32, 32));
    // Above every other window while it is open.
    EXPECT_EQ(box.flottante().OnTop(), -1);
    // Building the box alone makes exactly one request, naming the box and asking for topmost.
    ASSERT_EQ(fakes().windowOrder->calls.size(), 1u);
    EXPECT_EQ(fakes().windowOrder->calls[0].window, &box);
    EXPECT_TRUE(fakes().windowOrder->calls[0].topmost);
}

TEST_F(FrameTest, AboutBoxClosesByOkAndEscape)
{
    {
        frmAbout box;
        box.show();
        QTest::mouseClick(box.cmdOK, Qt::LeftButton);
        EXPECT_FALSE(box.isVisible());
        // OK closes the box with Accepted; the Escape case below checks only that the box hides.
        EXPECT_EQ(box.result(), QDialog::Accepted);
    }
    {
        frmAbout box;
        box.show();
        QTest::keyClick(&box, Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible());
    }
}

TEST_F(FrameTest, AboutItemShowsTheBoxModallyEachTimeAnew)
{
    MDIVespal frame;
    frame.show();
    QStringList seen;
    for (int i = 0; i < 2; ++i) {
        // The box runs modally, so trigger() does not return while it is open; this zero-delay
        // timer fires inside the modal loop, records title and version, then clicks OK so the loop
        // ends and the next pass can start.
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen << box->windowTitle() + QLatin1Char('|') + box->lblVersion->Caption();
            box->cmdOK->click();
        });
        // Returns only after the timer's click has closed the box, so each pass sees its own new
        // box.
        frame.namedItem(QStringLiteral("Mnu_About"))->trigger();
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("À propos de VESPAL|Version 3.6.2"),
                                 QStringLiteral("À propos de VESPAL|Version 3.6.2")}));
}

TEST_F(FrameTest, FloatingWindowBand)
{
    FrmFlottante f;
    EXPECT_EQ(f.OnTop(), 0);
    f.setOnTop(1); // no window yet: nothing moves, the value is kept
    EXPECT_EQ(f.OnTop(), 1);
    EXPECT_TRUE(fakes().windowOrder->calls.empty());

    QWidget window;
    f.setDevice(&window);
    f.setOnTop(5);
    EXPECT_EQ(f.OnTop(), 5); // any non-zero value counts as true and is kept as given
    f.setOnTop(0);
    // Only the two changes made after setDevice reach the window order: 5 asks for topmost and 0
    // for not topmost; the earlier 1 made none.
    ASSERT_EQ(fakes().windowOrder->calls.size(), 2u);
    EXPECT_TRUE(fakes().windowOrder->calls[0].topmost);
    EXPECT_FALSE(fakes().windowOrder->calls[1].topmost);
    EXPECT_EQ(fakes().windowOrder->calls[1].window, &window);
}
