#include "PictureFixtures.h"

#include "app/MDIVespal.h"
#include "app/ProgramEnd.h"
#include "lessons/Lessons.h"
#include "lessons/images/CadreImage.h"
#include "lessons/images/frmCadreImage.h"
#include "support/FakeServices.h"
#include "support/RecordingFormHost.h"
#include "support/Registries.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressBar>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <iostream>

using namespace images_test;
using test_support::fakes;
using test_support::settle;

// ---- the decoders -----------------------------------------------------------------

// Every decoder stops when its caller asks: asked at the first row it hands
// on, it hands on no other; asked before it starts, it hands on none, even
// where the whole file is read before the first row.
TEST(StoppingLoads, EveryDecoderStopsWhenAsked)
{
    PictureFixtures files;
    const QImage noise = noisePicture(300, 200, 4);
    const QList<QRgb> palette{qRgb(10, 20, 30), qRgb(200, 0, 0), qRgb(0, 200, 0)};
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"BMP", files.bmp("s.bmp", noise)},
        {"run-length BMP", files.rleBmp("s8.bmp", 8, 300, 200, palette,
                                        wholeRowRleData(
                                            8, 300, 200, [](int x, int) { return x % 3; }, 0, 0))},
        {"run-length BMP ending at once", files.slowBmp()},
        {"PNG", files.png("s.png", noise)},
        {"interlaced PNG", files.craftedPng("si.png", {.interlaced = true, .width = 300, .height = 200})},
        {"GIF",
         files.craftedGif("s.gif", {.screenWidth = 300, .screenHeight = 200, .width = 300, .height = 200})},
        {"interlaced GIF",
         files.craftedGif(
             "si.gif",
             {.screenWidth = 300, .screenHeight = 200, .width = 300, .height = 200, .interlaced = true})},
        {"JPEG", files.jpeg("s.jpg", noise)},
        {"progressive JPEG", files.progressiveJpeg("sp.jpg", noise)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool atOnce : {false, true}) {
            SCOPED_TRACE(atOnce ? "before it starts" : "at the first row");
            std::atomic<bool> stop{atOnce};
            CadreImage::FullSizeRows rows;
            int handedOn = 0;
            rows.each = [&](const QRgb*, int) {
                ++handedOn;
                stop = true;
            };
            const auto load = CadreImage::loadPicture(c.path, {}, &rows, &stop);
            EXPECT_FALSE(load.ok());
            EXPECT_TRUE(load.image.isNull());
            EXPECT_EQ(load.description, QStringLiteral("Lecture interrompue"));
            EXPECT_EQ(handedOn, atOnce ? 0 : 1);
        }
    }
}

// ---- the windows ------------------------------------------------------------------

namespace {

class StoppingWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::resetRegistries();
        registerImagesLessons();
        frame.resize(1280, 1000);
        frame.show();
        settle();
    }

    void TearDown() override
    {
        for (vb::LessonForm* form : vb::Forms::loaded())
            vb::Forms::unload(form->formName());
        settle();
    }

    frmCadreImage* openFromMenu(const char* array, int index, const char* name)
    {
        frame.menuItem(QString::fromLatin1(array), index)->trigger();
        settle();
        return dynamic_cast<frmCadreImage*>(vb::Forms::find(QString::fromLatin1(name)));
    }

    MDIVespal frame;
    PictureFixtures files;
};

} // namespace

// Closing a lesson while it reads a picture that would take seconds to
// decode, as a user does (its menu item, its close box), gives control back
// at once: the next menu item answers well before the decode could have
// ended. Among the files: one whose cost all comes before its first row (a
// PNG's compressed texts, alone or as an icon's picture, closed as soon as
// its reading starts), and interlaced PNGs and a GIF, whose pixels come in
// passes.
TEST_F(StoppingWindows, ClosingALessonWhileItReadsGivesControlBack)
{
    const QString slow = files.slowBmp();
    const struct {
        const char* array;
        int index;
        const char* name;
        bool closeBox;
        QString file;
        int closeAfter; // ms
    } lessons[] = {{"Mnu_Compo", 5, "frmHisto", false, slow, 200},
                   {"Mnu_Compo", 3, "frmGrayScale", true, slow, 200},
                   {"Mnu_Compo", 0, "frmDecompo", false, slow, 200},
                   {"Mnu_Compo", 5, "frmHisto", true, files.pngWithTexts(100), 0},
                   {"Mnu_Compo", 0, "frmDecompo", false, files.pngWithTexts(100), 0},
                   {"Mnu_Compo", 5, "frmHisto", false, files.iconHolding(files.pngWithTexts(100)), 0},
                   {"Mnu_Compo", 5, "frmHisto", false, files.largeInterlacedPng(0, 1), 200},
                   {"Mnu_Compo", 3, "frmGrayScale", true, files.largeInterlacedPng(6, 16), 200},
                   {"Mnu_Compo", 5, "frmHisto", true, files.largeInterlacedGif(), 200}};
    ASSERT_NE(openFromMenu("Mnu_Compo", 1, "frmQuadri"), nullptr); // another lesson open
    for (const auto& lesson : lessons) {
        SCOPED_TRACE(lesson.name);
        SCOPED_TRACE(QFileInfo(lesson.file).fileName().toStdString());
        frmCadreImage* form = openFromMenu(lesson.array, lesson.index, lesson.name);
        ASSERT_NE(form, nullptr);
        QElapsedTimer clock;
        qint64 closedAt = -1, answeredAt = -1;
        bool tvOpen = false;
        // The reading has gone on for a while (or has just started): the
        // window is closed, and the next menu item is chosen.
        QTimer::singleShot(lesson.closeAfter, form, [&] {
            ASSERT_TRUE(form->passRunning());
            closedAt = clock.elapsed();
            if (lesson.closeBox)
                qobject_cast<QMdiSubWindow*>(form->parentWidget())->close();
            else
                frame.menuItem(QString::fromLatin1(lesson.array), lesson.index)->trigger();
            QTimer::singleShot(0, &frame, [&] {
                answeredAt = clock.elapsed();
                frame.menuItem(QStringLiteral("Mnu_Compo"), 4)->trigger();
                tvOpen = vb::Forms::isLoaded(QStringLiteral("frmTV"));
            });
        });
        fakes().fileDialog->openAnswers.push_back(lesson.file);
        clock.start();
        QTest::mouseClick(form->cmdOpen, Qt::LeftButton);
        settle();
        ASSERT_GE(closedAt, 0);
        ASSERT_GE(answeredAt, 0);
        std::cout << "[          ] " << lesson.name << ", " << QFileInfo(lesson.file).fileName().toStdString()
                  << ": the next menu item answered " << answeredAt - closedAt << " ms after the close\n";
        // Uncancelled, the reading would go on for a second or more (many
        // more in the histogram, which counts every pixel).
        EXPECT_LT(answeredAt - closedAt, 300);
        EXPECT_TRUE(tvOpen);
        EXPECT_FALSE(vb::Forms::isLoaded(QString::fromLatin1(lesson.name)));
        EXPECT_TRUE(fakes().message->shown.empty());
        vb::Forms::unload(QStringLiteral("frmTV"));
        settle();
    }
}

// ---- ending the program -------------------------------------------------------------

namespace {

// The slow file a child reads, named in its environment: "texts", a PNG
// whose cost all comes before its first row (ended as soon as its reading
// starts); "png" or "gif", interlaced; else the slow BMP.
struct SlowFile {
    QString path;
    int endAfter; // ms
};

SlowFile slowFileOfChild(const PictureFixtures& files)
{
    const QByteArray kind = qgetenv("VESPAL_SLOW_FILE");
    if (kind == "texts")
        return {files.pngWithTexts(100), 0};
    if (kind == "png")
        return {files.largeInterlacedPng(0, 1), 200};
    if (kind == "gif")
        return {files.largeInterlacedGif(), 200};
    return {files.slowBmp(), 200};
}

// In a child process: a lesson reads a slow picture, another is open; the
// program is ended while it reads, and the child prints how long the event
// loop took to return.
void endWhileReading(const std::function<void(MDIVespal&)>& end)
{
    test_support::resetRegistries();
    registerImagesLessons();
    app::setProgramEnd({});
    PictureFixtures files;
    const SlowFile slow = slowFileOfChild(files);
    MDIVespal frame;
    frame.show();
    frame.menuItem(QStringLiteral("Mnu_Compo"), 1)->trigger();
    frame.menuItem(QStringLiteral("Mnu_Compo"), 5)->trigger();
    settle();
    auto* form = dynamic_cast<frmCadreImage*>(vb::Forms::find(QStringLiteral("frmHisto")));
    QElapsedTimer clock;
    QTimer::singleShot(0, &frame, [&] {
        fakes().fileDialog->openAnswers.push_back(slow.path);
        QTimer::singleShot(slow.endAfter, &frame, [&] {
            std::printf("reading: %d\n", int(form && form->passRunning()));
            clock.start();
            end(frame);
        });
        QTest::mouseClick(form->cmdOpen, Qt::LeftButton);
    });
    const int code = QApplication::exec();
    std::printf("ended %d after %lld ms\n", code, static_cast<long long>(clock.elapsed()));
    std::fflush(stdout);
}

// Runs the child on a slow file of `kind` (see slowFileOfChild) and returns
// the milliseconds it reported, -1 when it failed.
qint64 endingTime(const char* test, const char* kind)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VESPAL_SLOW_FILE"), QString::fromLatin1(kind));
    child.setProcessEnvironment(environment);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(
        {QStringLiteral("--gtest_also_run_disabled_tests"),
         QStringLiteral("--gtest_filter=StoppingLoadsChild.%1").arg(QString::fromLatin1(test))});
    child.start();
    EXPECT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("reading: 1"))) << out.toStdString();
    const qsizetype at = out.indexOf(QStringLiteral("ended 0 after "));
    if (at < 0) {
        ADD_FAILURE() << out.toStdString();
        return -1;
    }
    return out.mid(at + 14).section(QLatin1Char(' '), 0, 0).toLongLong();
}

} // namespace

TEST(StoppingLoadsChild, DISABLED_Quitter)
{
    endWhileReading([](MDIVespal& frame) {
        fakes().message->answers.push_back(vb::vbYes);
        frame.namedItem(QStringLiteral("Mnu_End"))->trigger();
    });
}

TEST(StoppingLoadsChild, DISABLED_CloseBox)
{
    endWhileReading([](MDIVespal& frame) { frame.close(); });
}

// "Quitter" answered Yes, or the main window closed, while a picture is
// read: the program ends at once and normally, whether the picture's cost
// comes before its first row, between its rows or in its passes.
TEST(StoppingLoads, EndingTheProgramWhileReadingEndsAtOnce)
{
    const struct {
        const char* test;
        const char* kind;
    } cases[] = {{"DISABLED_Quitter", "bmp"},
                 {"DISABLED_CloseBox", "bmp"},
                 {"DISABLED_Quitter", "texts"},
                 {"DISABLED_Quitter", "png"},
                 {"DISABLED_CloseBox", "gif"}};
    for (const auto& [test, kind] : cases) {
        SCOPED_TRACE(test);
        SCOPED_TRACE(kind);
        const qint64 ms = endingTime(test, kind);
        std::cout << "[          ] " << test << ", " << kind << ": the program ended " << ms << " ms after\n";
        // Uncancelled, the histogram's reading would go on for seconds.
        EXPECT_GE(ms, 0);
        EXPECT_LT(ms, 1000);
    }
}
