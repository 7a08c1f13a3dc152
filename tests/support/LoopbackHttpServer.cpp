#include "support/LoopbackHttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

namespace test_support {

LoopbackHttpServer::~LoopbackHttpServer()
{
    requestInterruption();
    wait();
}

void LoopbackHttpServer::startAndWait()
{
    start();
    // A server that could not listen ends its thread with port 0: the test
    // then fails on its request instead of waiting here forever.
    while (m_port == 0 && !isFinished())
        QThread::msleep(5);
}

QByteArray LoopbackHttpServer::requestLine() const
{
    std::lock_guard lock(m_mutex);
    return m_request;
}

void LoopbackHttpServer::run()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0))
        return;
    m_port = server.serverPort();
    while (!isInterruptionRequested()) {
        if (!server.waitForNewConnection(50))
            continue;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        socket->waitForReadyRead(1000);
        {
            std::lock_guard lock(m_mutex);
            m_request = socket->readLine().trimmed();
        }
        if (m_mode == Mode::Silent) {
            while (!isInterruptionRequested() && socket->state() == QAbstractSocket::ConnectedState)
                socket->waitForReadyRead(50);
            continue;
        }
        const QByteArray status = m_mode == Mode::NotFound ? "404 Not Found" : "200 OK";
        const QByteArray payload = m_mode == Mode::NotFound ? QByteArray("version=9.9") : m_body;
        socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(payload.size()) +
                      "\r\nConnection: close\r\n\r\n");
        socket->write(payload);
        while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(1000)) {
        }
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(1000);
    }
}

} // namespace test_support
