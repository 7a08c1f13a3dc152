#include "platform/services/Services.h"
#include "support/FakeServices.h"

#include <QEventLoop>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A one-connection-at-a-time HTTP server on 127.0.0.1 run in its own thread, so
// that the download's local event loop can wait on it.
class LoopbackServer : public QThread {
public:
    enum class Mode { Body, NotFound, Silent };
    LoopbackServer(Mode mode, QByteArray body) : m_mode(mode), m_body(std::move(body)) {}
    quint16 port() const { return m_port; }
    void startAndWait()
    {
        start();
        while (m_port == 0)
            QThread::msleep(5);
    }
    ~LoopbackServer() override
    {
        requestInterruption();
        wait();
    }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        while (!isInterruptionRequested()) {
            if (!server.waitForNewConnection(50))
                continue;
            std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
            socket->waitForReadyRead(1000);
            if (m_mode == Mode::Silent) {
                while (!isInterruptionRequested() && socket->state() == QAbstractSocket::ConnectedState)
                    socket->waitForReadyRead(50);
                continue;
            }
            const QByteArray status = m_mode == Mode::NotFound ? "404 Not Found" : "200 OK";
            const QByteArray payload = m_mode == Mode::NotFound ? QByteArray("missing") : m_body;
            socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(payload.size()) +
                          "\r\nConnection: close\r\n\r\n");
            socket->write(payload);
            socket->waitForBytesWritten(5000);
            while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(1000)) {
            }
            socket->disconnectFromHost();
            if (socket->state() != QAbstractSocket::UnconnectedState)
                socket->waitForDisconnected(1000);
        }
    }

private:
    Mode m_mode;
    QByteArray m_body;
    std::atomic<quint16> m_port{0};
};

} // namespace

TEST(Services, FakesRecordAndAnswer)
{
    test_support::installFakeServices();
    auto& f = test_support::fakes();
    f.message->answers.push_back(vb::vbNo);
    EXPECT_EQ(vb::MsgBox(nullptr, QStringLiteral("Voulez-vous quitter l'application ?"), vb::vbYesNo + vb::vbQuestion),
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
        LoopbackServer::Mode mode;
        QByteArray body;
        qint64 cap;
        bool ok;
    };
    const Case cases[] = {
        {LoopbackServer::Mode::Body, "version=3.7\r\n", 65536, true},
        {LoopbackServer::Mode::NotFound, {}, 65536, false},
        {LoopbackServer::Mode::Body, QByteArray(200000, 'x'), 65536, false},  // over the cap
        {LoopbackServer::Mode::Silent, {}, 65536, false},                     // never answers
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        QFile::remove(target);
        LoopbackServer server(c.mode, c.body);
        server.startAndWait();
        const QString url = QStringLiteral("http://127.0.0.1:%1/v.txt").arg(server.port());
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
