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

// Writes the long body a piece at a time, the next piece only once the client
// has taken the last, until the client stops reading or goes.
void LoopbackHttpServer::stream(QTcpSocket& socket)
{
    const bool chunked = m_mode == Mode::Chunked;
    socket.write(
        chunked ? QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n")
                : "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_streamLength) +
                      "\r\nConnection: close\r\n\r\n");
    const QByteArray piece(16 * 1024, 'x');
    const QByteArray framed = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    qint64 written = 0;
    while (written < m_streamLength && !isInterruptionRequested() &&
           socket.state() == QAbstractSocket::ConnectedState) {
        if (socket.bytesToWrite() == 0) {
            socket.write(chunked ? framed : piece);
            written += piece.size();
        }
        if (!socket.waitForBytesWritten(1000))
            break;
        if (socket.bytesToWrite() == 0)
            m_sent = written;
    }
    if (chunked && written >= m_streamLength)
        socket.write("0\r\n\r\n");
    socket.waitForBytesWritten(1000);
    socket.abort();
}

// Header lines one after the other, as fast as the client takes them, until
// the client goes or the server is stopped: the reply never gets to its body.
void LoopbackHttpServer::streamHeaders(QTcpSocket& socket)
{
    socket.write("HTTP/1.1 200 OK\r\n");
    QByteArray lines;
    for (int i = 0; i < 256; ++i)
        lines += "X-Filler-" + QByteArray::number(i) + ": " + QByteArray(40, 'x') + "\r\n";
    while (!isInterruptionRequested() && socket.state() == QAbstractSocket::ConnectedState) {
        if (socket.bytesToWrite() == 0)
            socket.write(lines);
        if (!socket.waitForBytesWritten(50) && socket.bytesToWrite() > 0)
            socket.waitForReadyRead(1); // the client has stopped reading: keep watching the connection
    }
    socket.abort();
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
        if (m_mode == Mode::EndlessHeaders) {
            streamHeaders(*socket);
            continue;
        }
        if (m_mode == Mode::Chunked || m_mode == Mode::Streamed) {
            stream(*socket);
            continue;
        }
        const bool moved = m_mode == Mode::Redirect && !requestLine().startsWith("GET /moved ");
        const QByteArray status = m_mode == Mode::NotFound ? "404 Not Found" : moved ? "302 Found" : "200 OK";
        const QByteArray payload = m_mode == Mode::NotFound ? QByteArray("version=9.9") : m_body;
        if (m_mode == Mode::Raw) {
            socket->write(m_body);
        } else {
            socket->write("HTTP/1.1 " + status + "\r\nContent-Length: " + QByteArray::number(payload.size()) +
                          (moved ? "\r\nLocation: /moved" : "") + "\r\nConnection: close\r\n\r\n");
            socket->write(payload);
        }
        while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(1000)) {
        }
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->waitForDisconnected(1000);
    }
}

} // namespace test_support
