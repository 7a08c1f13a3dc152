/*
 * Checks the PictureBox widget against live Qt input and painting: mouse signals in user units,
 * double-click and drag reports, the border, resizing, auto-size, what reaches the screen, and
 * per-box cursors. Each test gets a fresh top-level window with one box as its child. SetUp sizes
 * the box and fills it white. Tests that move the pointer or grab pixels must call show() first,
 * because only a shown, exposed window gets real pointer events.
 */
#include "platform/controls/PictureBox.h"
#include "support/Pointer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using vb::PictureBox;

struct Box : ::testing::Test {
    // The window owns the box through Qt parenting, so freeing the window also frees the box.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    PictureBox* pic = new PictureBox(window.get());
    void SetUp() override
    {
        window->resize(400, 300);
        pic->setGeometry(10, 10, 201, 101);
        pic->setBackColor(vb::vbWhite);
    }
    void show()
    {
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The pointer starts outside the box: a move to where the pointer
        // already is sends no event, and an earlier test (or this one, run
        // again) may have left it on the very point a test moves to.
        test_support::movePointer(window.get(), QPoint(390, 290));
    }
};

TEST_F(Box, MouseEventsComeInUserUnits)
{
    pic->resize(200, 100);
    // With 200 pixels spanning 200 units and y running upward, pixel (50,25) reads as user (50,
    // 100-25=75) and pixel (100,0) reads as user (100,100).
    pic->Scale(0, 100, 200, 0); // y up, one unit per pixel
    show();
    QSignalSpy moves(pic, &PictureBox::MouseMove);
    QSignalSpy downs(pic, &PictureBox::MouseDown);
    QSignalSpy ups(pic, &PictureBox::MouseUp);
    QSignalSpy clicks(pic, &PictureBox::Click);

    // The test moves the pointer with no button pressed, so the first MouseMove argument, the
    // button state, is 0.
    test_support::movePointer(pic, QPoint(50, 25)); // no button held
    ASSERT_GE(moves.count(), 1);
    QList<QVariant> last = moves.takeLast();
    EXPECT_EQ(last.at(0).toInt(), 0);
    EXPECT_DOUBLE_EQ(last.at(2).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(last.at(3).toDouble(), 75.0);

    QTest::mousePress(pic, Qt::RightButton, Qt::ShiftModifier, QPoint(100, 0));
    ASSERT_EQ(downs.count(), 1);
    // A right button reports 2 and Shift reports 1 in the second argument.
    EXPECT_EQ(downs.at(0).at(0).toInt(), 2);
    EXPECT_EQ(downs.at(0).at(1).toInt(), 1);
    EXPECT_DOUBLE_EQ(downs.at(0).at(2).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(downs.at(0).at(3).toDouble(), 100.0);
    QTest::mouseRelease(pic, Qt::RightButton, Qt::ShiftModifier, QPoint(100, 0));
    ASSERT_EQ(ups.count(), 1);
    EXPECT_EQ(ups.at(0).at(0).toInt(), 2);
    EXPECT_EQ(clicks.count(), 1);

    // A point back converts to the pixel it came from.
    EXPECT_EQ(pic->pixelX(downs.at(0).at(2).toDouble()), 100);
    EXPECT_EQ(pic->pixelY(downs.at(0).at(3).toDouble()), 0);
}

TEST_F(Box, DoubleClickAndDragReportButtonsAndKeys)
{
    show();
    QSignalSpy downs(pic, &PictureBox::MouseDown);
    QSignalSpy ups(pic, &PictureBox::MouseUp);
    QSignalSpy clicks(pic, &PictureBox::Click);
    QSignalSpy doubles(pic, &PictureBox::DblClick);
    QSignalSpy moves(pic, &PictureBox::MouseMove);
    // Down, Up, Click, DblClick, Up: the second press is the double click.
    QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(5, 5));
    // The second press is sent as a genuine double-click event. It must raise DblClick instead of
    // a second MouseDown or Click, so downs and clicks each stay at 1.
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(5, 5), pic->mapToGlobal(QPointF(5, 5)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(pic, &second);
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(ups.count(), 2);

    QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(10, 10));
    // The event's own button is NoButton while Left is held, and the move reports the held buttons
    // (1) and Control (2).
    QMouseEvent drag(QEvent::MouseMove, QPointF(20, 15), pic->mapToGlobal(QPointF(20, 15)), Qt::NoButton,
                     Qt::LeftButton, Qt::ControlModifier);
    QCoreApplication::sendEvent(pic, &drag);
    ASSERT_GE(moves.count(), 1);
    EXPECT_EQ(moves.last().at(0).toInt(), 1);
    EXPECT_EQ(moves.last().at(1).toInt(), 2);
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(20, 15));
}

TEST_F(Box, BorderIsOutsideTheDrawingArea)
{
    pic->setBorderStyle(1);
    // Border style 1 takes two pixels from each side: 201-4=197 and 101-4=97.
    EXPECT_EQ(pic->pixelsWide(), 197);
    EXPECT_EQ(pic->pixelsHigh(), 97);
    pic->ScalePixels();
    show();
    QSignalSpy moves(pic, &PictureBox::MouseMove);
    // The widget point (12,7) lies two pixels inside the border, so it reads as drawing pixel
    // (10,5) under the pixel scale.
    test_support::movePointer(pic, QPoint(12, 7));
    ASSERT_GE(moves.count(), 1);
    EXPECT_DOUBLE_EQ(moves.last().at(2).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(moves.last().at(3).toDouble(), 5.0);
}

TEST_F(Box, ResizingKeepsTheDrawingAndTheUserScale)
{
    pic->Scale(0, 10, 10, 0);
    pic->PSet(0, 10, vb::vbRed);
    // Hidden: the widget hears of its size only when shown, the surface at once.
    pic->resize(301, 151);
    EXPECT_EQ(pic->pixelsWide(), 301);
    EXPECT_EQ(pic->Point(0, 10), vb::vbRed);
    EXPECT_EQ(pic->Point(10, 0), vb::vbWhite); // new area in the back colour
    EXPECT_DOUBLE_EQ(pic->ScaleWidth(), 10);
    EXPECT_DOUBLE_EQ(pic->ScaleHeight(), -10);
    // The user scale stretches to the new 151-pixel height, so y 0 now falls on the bottom row,
    // 150.
    EXPECT_EQ(pic->pixelY(0), 150);
    show();
    // Shrinking a shown box keeps the top-left drawing, and user x 10 lands on the new last
    // column, 100.
    pic->resize(101, 51);
    EXPECT_EQ(pic->image().size(), QSize(101, 51));
    EXPECT_EQ(pic->pixelX(10), 100);
    EXPECT_EQ(pic->Point(0, 10), vb::vbRed);
}

TEST_F(Box, AutoSizeFollowsThePicture)
{
    pic->Scale(0, 0, 1, 1);
    pic->setAutoSize(true);
    QImage picture(64, 32, QImage::Format_RGB32);
    picture.fill(qRgb(0, 128, 255));
    pic->setPicture(picture);
    // Auto-size sets the widget to the picture's size but leaves the user scale as it was, so
    // (0.5,0.5) still samples the picture.
    EXPECT_EQ(pic->size(), QSize(64, 32));
    EXPECT_EQ(pic->pixelsWide(), 64);
    EXPECT_DOUBLE_EQ(pic->ScaleWidth(), 1);
    EXPECT_EQ(pic->Point(0.5, 0.5), vb::RGB(0, 128, 255));
    pic->setBorderStyle(1);
    pic->setPicture(picture);
    // With a border, auto-size adds the two border pixels per side: 64+4 by 32+4.
    EXPECT_EQ(pic->size(), QSize(68, 36));
}

TEST_F(Box, ShownDrawingReachesTheScreen)
{
    show();
    pic->BoxFill(0, 0, 20, 20, vb::vbGreen);
    // grab() renders the widget, so this checks the painted result rather than the surface's own
    // image.
    const QImage shot = pic->grab().toImage();
    EXPECT_EQ(vb::fromQRgb(shot.pixel(10, 10)), vb::vbGreen);
    EXPECT_EQ(vb::fromQRgb(shot.pixel(30, 30)), vb::vbWhite);
}

TEST_F(Box, PointerIsPerBox)
{
    PictureBox other(window.get());
    pic->setMousePointer(QCursor(Qt::CrossCursor));
    EXPECT_EQ(pic->cursor().shape(), Qt::CrossCursor);
    // Setting the pointer on one box leaves its sibling's cursor untouched.
    EXPECT_EQ(other.cursor().shape(), Qt::ArrowCursor);
    pic->resetMousePointer();
    EXPECT_EQ(pic->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
