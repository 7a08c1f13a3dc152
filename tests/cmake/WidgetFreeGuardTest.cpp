// The widget-free guard, on a project of one widget-free library linked as a
// developer might write the link: Qt Widgets or Network, however named, stops
// the configure step, or the build where only the build can read the link;
// Qt Core and other libraries pass.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct CMakeRun {
    bool ok = false;
    QString output;
};

// Runs CMake with `arguments`, to its end: how long it takes on a busy
// machine does not matter.
CMakeRun cmake(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(VESPAL_CMAKE_COMMAND), arguments);
    const bool finished = process.waitForFinished(-1);
    return {finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
            QString::fromLocal8Bit(process.readAll())};
}

bool writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace

TEST(WidgetFreeGuard, StopsQtWidgetsAndNetworkHoweverTheLinkIsWritten)
{
    enum class Outcome { Builds, ConfigureStops, BuildStops };
    const struct {
        const char* link;
        Outcome outcome;
        const char* named = nullptr; // the link the refusal names, when not `link`
    } cases[] = {
        {"Qt6Widgets", Outcome::ConfigureStops},
        {"-lQt6Widgets", Outcome::ConfigureStops},
        {"/usr/lib/x86_64-linux-gnu/libQt6Widgets.so.6", Outcome::ConfigureStops},
        {"Qt6Network", Outcome::ConfigureStops},
        {"Qt::Widgets", Outcome::ConfigureStops},
        {"Qt6::Widgets", Outcome::ConfigureStops},
        {"$<BUILD_INTERFACE:Qt6Widgets>", Outcome::ConfigureStops, "Qt6Widgets"},
        {"$<$<BOOL:ON>:Qt6Widgets>", Outcome::BuildStops, "Qt6Widgets"},
        {"$<$<BOOL:ON>:-lQt6Network>", Outcome::BuildStops, "-lQt6Network"},
        {"$<$<BOOL:OFF>:Qt6Widgets>", Outcome::Builds},
        {"Qt6Core", Outcome::Builds},
        {"m", Outcome::Builds},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QDir root(dir.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("src")));
        // A project the configure step stops needs no compiler: it is spared
        // the compiler's detection.
        const bool compiles = c.outcome != Outcome::ConfigureStops;
        ASSERT_TRUE(writeText(root.filePath(QStringLiteral("CMakeLists.txt")),
                              QByteArray("cmake_minimum_required(VERSION 3.25)\n"
                                         "project(guard ") +
                                  (compiles ? "CXX" : "NONE") +
                                  ")\n"
                                  "include(" VESPAL_GUARD_SCRIPTS "/WidgetFree.cmake)\n"
                                  "add_subdirectory(src)\n"
                                  "vespal_check_widget_free()\n"));
        ASSERT_TRUE(writeText(root.filePath(QStringLiteral("src/CMakeLists.txt")),
                              QByteArray("add_library(core STATIC core.cpp)\n"
                                         "target_link_libraries(core PRIVATE \"") +
                                  c.link + "\")\nvespal_widget_free(core)\n"));
        ASSERT_TRUE(writeText(root.filePath(QStringLiteral("src/core.cpp")), "int core() { return 1; }\n"));

        const QString build = root.filePath(QStringLiteral("build"));
        const CMakeRun configure = cmake({QStringLiteral("-S"), root.path(), QStringLiteral("-B"), build,
                                          QStringLiteral("-G"), QStringLiteral(VESPAL_CMAKE_GENERATOR),
                                          QStringLiteral("-DCMAKE_MAKE_PROGRAM=" VESPAL_MAKE_PROGRAM),
                                          QStringLiteral("-DCMAKE_CXX_COMPILER=" VESPAL_CXX_COMPILER)});
        const QString refusal = QStringLiteral("core must stay free of widgets but links %1")
                                    .arg(QString::fromLatin1(c.named ? c.named : c.link));
        if (c.outcome == Outcome::ConfigureStops) {
            EXPECT_FALSE(configure.ok) << qPrintable(configure.output);
            EXPECT_TRUE(configure.output.simplified().contains(refusal)) << qPrintable(configure.output);
            continue;
        }
        ASSERT_TRUE(configure.ok) << qPrintable(configure.output);
        const CMakeRun made = cmake({QStringLiteral("--build"), build});
        if (c.outcome == Outcome::Builds) {
            EXPECT_TRUE(made.ok) << qPrintable(made.output);
            continue;
        }
        EXPECT_FALSE(made.ok) << qPrintable(made.output);
        EXPECT_TRUE(made.output.simplified().contains(refusal)) << qPrintable(made.output);
    }
}
