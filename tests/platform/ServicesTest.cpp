#include "platform/services/Services.h"
#include "support/FakeServices.h"
#include "support/LoopbackHttpServer.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using test_support::LoopbackHttpServer;

TEST(Services, FakesRecordAndAnswer)
{
    test_support::installFakeServices();
    auto& f = test_support::fakes();
    f.message->answers.push_back(vb::vbNo);
    EXPECT_EQ(vb::MsgBox(nullptr, QStringLiteral("Voulez-vous quitter l'application ?"),
                         vb::vbYesNo + vb::vbQuestion),
              vb::vbNo);
    EXPECT_EQ(vb::MsgBox(nullptr, QStringLiteral("x"), vb::vbYesNo), vb::vbYes);
    ASSERT_EQ(f.message->shown.size(), 2u);
    EXPECT_EQ(f.message->shown[0].style, vb::vbYesNo + vb::vbQuestion);
    EXPECT_FALSE(vb::services().fileDialog->openFile(nullptr, {}, {}, {}).has_value());
}

TEST(Services, DownloadFromLoopback)
{
    const vb::Services real = vb::makeQtServices();
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("Delete_Me.txt"));
    struct Case {
        LoopbackHttpServer::Mode mode;
        QByteArray body;
        qint64 cap;
        bool ok;
    };
    const Case cases[] = {
        {LoopbackHttpServer::Mode::Body, "version=3.7\r\n", 65536, true},
        {LoopbackHttpServer::Mode::NotFound, {}, 65536, false},
        {LoopbackHttpServer::Mode::Body, QByteArray(200000, 'x'), 65536, false}, // over the cap
        {LoopbackHttpServer::Mode::Silent, {}, 65536, false},                    // never answers
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        QFile::remove(target);
        LoopbackHttpServer server(c.mode, c.body);
        server.startAndWait();
        const QString url = server.address() + QStringLiteral("/v.txt");
        EXPECT_EQ(real.download->downloadToFile(url, target, 1500, c.cap), c.ok);
        EXPECT_EQ(QFile::exists(target), c.ok);
        if (c.ok) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.body);
        }
    }
    EXPECT_FALSE(real.download->downloadToFile(QStringLiteral("not a url"), target, 500, 100));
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
        EXPECT_FALSE(
            real.download->downloadToFile(server.address() + QStringLiteral("/v.txt"), target, 20000, 65536));
        EXPECT_FALSE(QFile::exists(target));
        server.requestInterruption();
        server.wait();
        // What the client took, beyond the cap, is at most what the system's
        // socket buffers hold; a reader without a cap takes all 200 MB.
        EXPECT_LT(server.bytesSent(), qint64(24) * 1024 * 1024);
    }
}
