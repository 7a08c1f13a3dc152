/*
 * Tests the text helpers and the version comparison behind the start-up version check, then the
 * whole check against a local HTTP server. The helpers are driven by tables of input and expected
 * output. The frame test runs MDIForm_Load with the real download service for each server
 * behaviour. It checks the request line, the notice shown, the downloaded file and that start-up
 * still reaches its end.
 */
#include "FrameFixture.h"

#include "app/MDIVespal.h"
#include "app/ModFonctions.h"
#include "platform/forms/ProgramState.h"
#include "support/LoopbackHttpServer.h"

#include <QFile>
#include <QTemporaryDir>

using namespace ModFonctions;
using namespace Distant_File_MAJ;

TEST(ModFonctions, RemplaceTexte)
{
    // Two adjacent matches are both removed, giving "12"; RemplaceTexte changes its first argument
    // in place.
    QString t = QStringLiteral("1..2");
    RemplaceTexte(t, QStringLiteral("."), QString());
    EXPECT_EQ(t, QStringLiteral("12"));
    QString empty;
    RemplaceTexte(empty, QStringLiteral("."), QString());
    EXPECT_EQ(empty, QString());
    // The inserted text is never searched again.
    QString grow = QStringLiteral("a.b");
    RemplaceTexte(grow, QStringLiteral("."), QStringLiteral(".."));
    EXPECT_EQ(grow, QStringLiteral("a..b"));
}

// Each row gives text, separator and expected result. A CR LF becomes the separator, and a
// trailing break adds nothing. An empty line between two lines yields two separators ("a\r\n\r\nb"
// gives "a--b"). Blanks around lines are trimmed once there is a break (" a \r\n b " with "" gives
// "ab").
TEST(ModFonctions, JoindreLignes)
{
    const struct {
        const char* text;
        const char* sep;
        const char* joined;
    } cases[] = {
        {"a\r\nb", "-", "a-b"},      {"a\r\n", "-", "a"},    {"a\r\n\r\nb", "-", "a--b"},
        {"\r\nb", "-", "\r\nb"},   // only a blank line before the last break: unchanged
        {" a  b ", "-", " a  b "}, // no break: unchanged, blanks kept
        {" a \r\n b ", "", "ab"},    {"3.7\n", "", "3.7\n"}, // a lone LF is no line break
        {" \r\na\r\nb", "+", "a+b"},                         // a blank first line is dropped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(JoindreLignes(QString::fromUtf8(c.text), QString::fromUtf8(c.sep)),
                  QString::fromUtf8(c.joined));
    }
}

// The text after the first '=' is trimmed, and CR LF is dropped even inside it ("3.\r\n7" gives
// "3.7"). Text without '=' is kept whole.
TEST(VersionCheck, RemoteVersionIsTheTextAfterTheFirstEquals)
{
    EXPECT_EQ(RemoteVersion(QStringLiteral("version=3.7")), QStringLiteral("3.7"));
    EXPECT_EQ(RemoteVersion(QStringLiteral("version= 3.7 \r\n")), QStringLiteral("3.7"));
    EXPECT_EQ(RemoteVersion(QStringLiteral("3.7")), QStringLiteral("3.7"));
    EXPECT_EQ(RemoteVersion(QStringLiteral("a=b=3")), QStringLiteral("b=3"));
    EXPECT_EQ(RemoteVersion(QStringLiteral("v=3.\r\n7")), QStringLiteral("3.7"));
    EXPECT_EQ(RemoteVersion(QString()), QString());
}

// Each remote version is compared with an installed "3.6". "3.10" is newer because 10 > 6. "3.06"
// and "3.6.0" are not newer, since parts are compared as numbers.
TEST(VersionCheck, ComparisonTable)
{
    const struct {
        const char* remote;
        bool newer;
    } cases[] = {
        // The cases the program has always answered this way.
        {"3.6", false},
        {"3.7", true},
        {"3.6.1", true},
        {"3.10", true},
        {"", false},
        {"nonsense", false},
        // Part by part as numbers, where removing the dots went wrong.
        {"3.5.1", false},
        {"4", true},
        {"10", true},
        {"3.6.0", false},
        {"3.06", false},
        {"2.99", false},
        {"3.7beta", true},
        {"3 .7", true}, // blanks are skipped as the number reader skips them
        {"3.99999999999999999999999", true},
        {"-4", false},
        {".7", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remote);
        EXPECT_EQ(IsNewerVersion(QStringLiteral("3.6"), QString::fromUtf8(c.remote)), c.newer);
    }
    // Equal versions give 0 and a higher first version gives 1. An unreadable version gives
    // nullopt, which IsNewerVersion answers as not newer ("nonsense").
    EXPECT_EQ(CompareVersions(QStringLiteral("3.6"), QStringLiteral("3.6.0")), 0);
    EXPECT_EQ(CompareVersions(QStringLiteral("3.6"), QStringLiteral("3.5")), 1);
    EXPECT_EQ(CompareVersions(QStringLiteral("3.6"), QStringLiteral("x")), std::nullopt);
}

using test_support::LoopbackHttpServer;

// Each row sets a server that answers with a body, with 404 or not at all, and the notice
// expected. Only versions above 3.6 are announced. The 10 MB body begins with version 9.0 and is
// still expected to bring no notice.
TEST_F(FrameTest, VersionCheckAgainstLoopbackServer)
{
    using Mode = LoopbackHttpServer::Mode;
    const struct {
        const char* name;
        Mode mode;
        QByteArray body;
        const char* announced;                        // nullptr: no notice
        const char* site = "http://127.0.0.1:1/site"; // the maker's web site of the build
    } cases[] = {
        {"newer", Mode::Body, "version=3.7", "3.7"},
        {"newer with CR LF", Mode::Body, "version=3.7\r\n", "3.7"},
        {"equal", Mode::Body, "version=3.6", nullptr},
        {"older", Mode::Body, "version=3.5.1", nullptr},
        {"major only", Mode::Body, "version=4", "4"},
        {"garbage", Mode::Body, "<html><body>Bienvenue</body></html>", nullptr},
        {"empty", Mode::Body, "", nullptr},
        {"not found", Mode::NotFound, {}, nullptr},
        {"never answers", Mode::Silent, {}, nullptr},
        {"10 MB", Mode::Body, "version=9.0\r\n" + QByteArray(10 * 1024 * 1024, 'x'), nullptr},
        // A build with a version server but no web site.
        {"newer, no web site", Mode::Body, "version=3.7\r\n", "3.7", ""},
        {"equal, no web site", Mode::Body, "version=3.6", nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp and TearDown are called by hand so that each row runs on fresh fakes.
        SetUp();
        auto real = vb::makeQtServices();
        // The real download service replaces the fake, so the request really goes to the loopback
        // server.
        vb::services().download = std::move(real.download);
        QTemporaryDir folder;
        // A temporary folder per row means the Delete_Me.txt check only sees this row's download.
        Distant_File_MAJ::setDownloadFolder(folder.path());
        LoopbackHttpServer server(c.mode, c.body);
        server.startAndWait();
        app::setVersionFileAddress(server.address());
        const QString site = QString::fromUtf8(c.site);
        app::setMakerSiteAddress(site);
        // A screen of 1280 x 1024 passes the size check, so start-up reaches the version check.
        fakes().screen->size = QSize(1280, 1024);

        MDIVespal frame;
        ASSERT_TRUE(frame.MDIForm_Load());
        // Every row, the silent server included, must receive this request line.
        EXPECT_EQ(server.requestLine(), QByteArray("GET /physique/vespal/version_vespal.txt HTTP/1.1"));
        const auto& shown = fakes().message->shown;
        if (c.announced) {
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].title, QStringLiteral("VESPAL - Nouvelle version"));
            EXPECT_EQ(shown[0].style, vb::vbInformation + vb::vbOKOnly);
            // The notice names the place to download from only when there is one.
            const QString expected =
                QStringLiteral("La version ") + QString::fromUtf8(c.announced) +
                (site.isEmpty() ? QStringLiteral(" de VESPAL est disponible.")
                                : QStringLiteral(" de VESPAL est téléchargeable sur\r\n") + site);
            EXPECT_EQ(shown[0].prompt.toStdString(), expected.toStdString());
            EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Delete_Me.txt"))));
        } else {
            EXPECT_TRUE(shown.empty());
        }
        EXPECT_DOUBLE_EQ(vb::WorkAreaHeight, 984.0 * 15); // start-up went on to its end
        TearDown();
    }
}

// A version of 503 characters still gives a notice under 120 characters. The notice keeps the
// start of the version and the fixed ending with the site.
TEST(VersionCheck, NoticeShowsALongVersionCut)
{
    const QString notice =
        NewVersionNotice(QStringLiteral("3.7") + QString(500, QLatin1Char('x')), QStringLiteral("site"));
    EXPECT_LT(notice.size(), 120);
    EXPECT_TRUE(notice.startsWith(QStringLiteral("La version 3.7xxx")));
    EXPECT_TRUE(notice.endsWith(QStringLiteral(" de VESPAL est téléchargeable sur\r\nsite")));
}
