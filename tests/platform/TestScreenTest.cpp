// The screen a test program runs on, however it is started: a child process
// runs the disabled test below and prints its platform and screen size.

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The platform and screen of a child started with the variable `platform`
// (unset when null) and `arguments` before the test's own.
std::string childScreen(const char* platform, const QStringList& arguments = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (platform)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromUtf8(platform));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(arguments +
                       QStringList{QStringLiteral("--gtest_also_run_disabled_tests"),
                                   QStringLiteral("--gtest_filter=TestScreenChild.DISABLED_Size")});
    child.start();
    EXPECT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    for (const QString& line : QString::fromLocal8Bit(child.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("screen ")))
            return line.trimmed().toStdString();
    return {};
}

} // namespace

TEST(TestScreenChild, DISABLED_Size)
{
    const QSize size = QGuiApplication::primaryScreen()->size();
    std::printf("screen %s %dx%d\n", qPrintable(QGuiApplication::platformName()), size.width(),
                size.height());
}

// Started as the test script starts it, by hand without the variable, or with
// the offscreen platform named by the variable or by -platform without a
// screen, a test program runs on the window tests' 1280 × 1024 screen; a
// screen the caller gives is kept.
TEST(TestScreen, EveryWayOfNamingTheOffscreenPlatformGivesTheTestScreen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString own = dir.filePath(QStringLiteral("screen.json"));
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"screens": [{"name": "own", "x": 0, "y": 0, "width": 1024, "height": 768}]})");
    file.close();
    const QString ownPlatform = QStringLiteral("offscreen:configfile=") + own;

    const std::string test = "screen offscreen 1280x1024";
    EXPECT_EQ(childScreen(nullptr), test) << "no platform named";
    EXPECT_EQ(childScreen(""), test) << "an empty variable";
    EXPECT_EQ(childScreen("offscreen"), test) << "the variable, without a screen";
    EXPECT_EQ(childScreen("offscreen:fontengine=freetype"), test) << "the variable, with another option";
    EXPECT_EQ(childScreen("xcb", {QStringLiteral("-platform"), QStringLiteral("offscreen")}), test)
        << "-platform, over the variable";
    EXPECT_EQ(childScreen(qPrintable(ownPlatform)), "screen offscreen 1024x768") << "the caller's own screen";
    EXPECT_EQ(childScreen(nullptr, {QStringLiteral("--platform"), ownPlatform}), "screen offscreen 1024x768")
        << "the caller's own screen by --platform";
}
