/*
 * Tests the services layer two ways. The fakes from installFakeServices record each message box
 * and return queued answers. The Qt-backed services from makeQtServices download over HTTP from a
 * loopback server started in the test. Each download case checks the returned flag, that the
 * target file exists only on success and then holds exactly the body, and that the size cap and
 * the time-out hold. Each loop removes the target first, so a file left by an earlier case cannot
 * pass for the current one.
 */
#include "platform/services/Services.h"
#include "support/FakeServices.h"
#include "support/LoopbackHttpServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using test_support::LoopbackHttpServer;

TEST(Services, FakesRecordAndAnswer)
{
    // After this, vb::MsgBox goes through the fakes, so no dialog is shown and each call is
    // recorded.
    test_support::installFakeServices();
    auto& f = test_support::fakes();
    // Queued answers are handed out in order, one per message box.
    f.message->answers.push_back(vb::vbNo);
    EXPECT_EQ(vb::MsgBox(nullptr, QStringLiteral("Voulez-vous quitter l'application ?"),
                         vb::vbYesNo + vb::vbQuestion),
              vb::vbNo);
    // With the queue spent, the fake answers vbYes.
    EXPECT_EQ(vb::MsgBox(nullptr, QStringLiteral("x"), vb::vbYesNo), vb::vbYes);
    ASSERT_EQ(f.message->shown.size(), 2u);
    // The recorded style is the sum as passed, vbYesNo + vbQuestion, not split into its parts.
    EXPECT_EQ(f.message->shown[0].style, vb::vbYesNo + vb::vbQuestion);
    // The fake file dialog returns no value, as a cancelled dialog would.
    EXPECT_FALSE(vb::services().fileDialog->openFile(nullptr, {}, {}, {}).has_value());
}

TEST(Services, DownloadFromLoopback)
{
    // These are the real services, independent of any fakes installed by the test above.
    const vb::Services real = vb::makeQtServices();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Delete_Me.txt"));
    struct Case {
        LoopbackHttpServer::Mode mode;
        QByteArray body;
        qint64 cap;
        bool ok;
    };
    // The third body of 200000 bytes is over the 65536 cap, so it must fail and leave no file; the
    // silent server is ended by the 1500 ms time-out.
    const Case cases[] = {
        {LoopbackHttpServer::Mode::Body, "version=3.7\r\n", 65536, true},
        {LoopbackHttpServer::Mode::NotFound, {}, 65536, false},
        {LoopbackHttpServer::Mode::Body, QByteArray(200000, 'x'), 65536, false}, // over the cap
        {LoopbackHttpServer::Mode::Silent, {}, 65536, false},                    // never answers
        {LoopbackHttpServer::Mode::Redirect, "version=3.8", 65536, true},        // followed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Clearing the target first means a success cannot be read from a previous case's file.
        QFile::remove(target);
        LoopbackHttpServer server(c.mode, c.body);
        // The address is used only after startAndWait returns, so the server is already listening
        // when the request goes out.
        server.startAndWait();
        const QString url = server.address() + QStringLiteral("/v.txt");
        EXPECT_EQ(real.download->downloadToFile(url, target, 1500, c.cap), c.ok);
        // A failed download leaves no target at all, not even a partial file.
        EXPECT_EQ(QFile::exists(target), c.ok);
        if (c.ok) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.body);
        }
    }
    // A string that is not a URL is refused.
    EXPECT_FALSE(real.download->downloadToFile(QStringLiteral("not a url"), target, 500, 100));
}

// Answers as servers write them, and answers no server should write.
TEST(Services, DownloadReadsTheAnswerAsSent)
{
    const vb::Services real = vb::makeQtServices();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Delete_Me.txt"));
    // In the chunked answer the sizes are hex: 4 gives "vers" and 7 gives "ion=3.7", the ";x=y"
    // extension is skipped, and 0 ends the body; in the cut-short case, 10 announces 16 bytes but
    // only 3 arrive.
    const struct {
        const char* name;
        QByteArray answer;
        const char* body; // nullptr: refused
    } cases[] = {
        {"chunked",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4;x=y\r\nvers\r\n7\r\nion=3.7\r\n0\r\n\r\n",
         "version=3.7"},
        {"to the end of the connection", "HTTP/1.0 200 OK\r\n\r\nversion=3.7", "version=3.7"},
        {"bare line ends", "HTTP/1.1 200 OK\nContent-Length: 3\n\nabc", "abc"},
        {"interim answer first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", "ok"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", ""},
        {"shorter than announced", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", nullptr},
        {"chunk cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc", nullptr},
        {"chunk size not a number",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n", nullptr},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", nullptr},
        {"not HTTP", "SSH-2.0-OpenSSH_9.2\r\n", nullptr},
        {"status out of range", "HTTP/1.1 700 Odd\r\nContent-Length: 1\r\n\r\na", nullptr},
        {"header without a colon", "HTTP/1.1 200 OK\r\nversion=3.7\r\n\r\n", nullptr},
        {"redirection without an address", "HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n", nullptr},
        {"redirection to plain text", "HTTP/1.1 301 Moved\r\nLocation: ftp://127.0.0.1/v.txt\r\n\r\n",
         nullptr},
        {"redirection to itself", "HTTP/1.1 307 Again\r\nLocation: /v.txt\r\nContent-Length: 0\r\n\r\n",
         nullptr},
        {"one header line too long", "HTTP/1.1 200 OK\r\nX: " + QByteArray(70000, 'x') + "\r\n\r\nabc",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        // Raw mode sends the answer bytes exactly as written in the table.
        LoopbackHttpServer server(LoopbackHttpServer::Mode::Raw, c.answer);
        server.startAndWait();
        EXPECT_EQ(
            real.download->downloadToFile(server.address() + QStringLiteral("/v.txt"), target, 3000, 65536),
            c.body != nullptr);
        QFile f(target);
        // On a refused answer the file must be absent, so opening it fails.
        EXPECT_EQ(f.open(QIODevice::ReadOnly), c.body != nullptr);
        if (c.body) {
            EXPECT_EQ(f.readAll(), QByteArray(c.body));
        }
    }
}

// The time-out is the whole wait, whatever the server does: a server that
// never answers, or one that sends header lines without end, costs the caller
// the time-out and no more (the connection's own shutdown included).
TEST(Services, DownloadEndsAtItsTimeOutWhateverTheServerSends)
{
    const vb::Services real = vb::makeQtServices();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Delete_Me.txt"));
    // The time-out is kept short so that any wait beyond it stands out against the 2500 ms margin.
    constexpr int timeoutMs = 300;
    for (auto mode : {LoopbackHttpServer::Mode::EndlessHeaders, LoopbackHttpServer::Mode::Silent}) {
        SCOPED_TRACE(static_cast<int>(mode));
        LoopbackHttpServer server(mode, {});
        server.startAndWait();
        QElapsedTimer clock;
        clock.start();
        EXPECT_FALSE(real.download->downloadToFile(server.address() + QStringLiteral("/v.txt"), target,
                                                   timeoutMs, 65536));
        // Far above the time-out, far below what a shutdown that waits for
        // the network's own time-outs takes (seconds).
        EXPECT_LT(clock.elapsed(), timeoutMs + 2500);
        // A download ended by its time-out leaves no file.
        EXPECT_FALSE(QFile::exists(target));
    }
}

// A long answer is stopped as its bytes arrive, not once it has been taken
// whole into memory, with or without an announced length.
TEST(Services, DownloadCapHoldsAsBytesArrive)
{
    const vb::Services real = vb::makeQtServices();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Delete_Me.txt"));
    for (auto mode : {LoopbackHttpServer::Mode::Chunked, LoopbackHttpServer::Mode::Streamed}) {
        SCOPED_TRACE(static_cast<int>(mode));
        LoopbackHttpServer server(mode, {});
        server.startAndWait();
        // The 20000 ms time-out is far longer than the cap needs, so only the cap can end these
        // downloads quickly.
        EXPECT_FALSE(
            real.download->downloadToFile(server.address() + QStringLiteral("/v.txt"), target, 20000, 65536));
        EXPECT_FALSE(QFile::exists(target));
        // Stopping the server and waiting for it before reading bytesSent makes the count final.
        server.requestInterruption();
        server.wait();
        // What the client took, beyond the cap, is at most what the system's
        // socket buffers hold; a reader without a cap takes all 200 MB.
        EXPECT_LT(server.bytesSent(), qint64(24) * 1024 * 1024);
    }
}
