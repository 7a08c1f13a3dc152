#pragma once

// An HTTP server on 127.0.0.1 in a thread of its own, one connection at a time,
// so that a download waiting in a local event loop of the test's thread can be
// served. It answers every request the same way and records the last request line.

#include <QByteArray>
#include <QString>
#include <QThread>

class QTcpSocket;

#include <atomic>
#include <mutex>

namespace test_support {

class LoopbackHttpServer : public QThread {
public:
    enum class Mode {
        Body,           // 200 with the body
        NotFound,       // 404 with a small body
        Silent,         // accepts the connection and never answers
        Chunked,        // 200 with a long body made on the fly, in chunks of unknown total
        Streamed,       // 200 with a long body made on the fly, its length announced
        EndlessHeaders, // a status line, then header lines that never end
        Raw,            // the body given is the whole answer, sent as it stands
        Redirect,       // a 302 to "/moved" for any other path, the body on "/moved"
    };
    LoopbackHttpServer(Mode mode, QByteArray body) : m_mode(mode), m_body(std::move(body)) {}
    ~LoopbackHttpServer() override;

    void startAndWait();
    quint16 port() const { return m_port; }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port.load()); }
    QByteArray requestLine() const;
    // The long body's length (Chunked, Streamed), 200 MB unless set.
    void setStreamLength(qint64 bytes) { m_streamLength = bytes; }
    // Bytes of the long body the client has taken from the connection (or
    // that wait in the system's socket buffers) when the server stopped.
    qint64 bytesSent() const { return m_sent; }

protected:
    void run() override;

private:
    void stream(QTcpSocket& socket);
    void streamHeaders(QTcpSocket& socket);

private:
    Mode m_mode;
    QByteArray m_body;
    std::atomic<quint16> m_port{0};
    qint64 m_streamLength = qint64(200) * 1024 * 1024;
    std::atomic<qint64> m_sent{0};
    mutable std::mutex m_mutex;
    QByteArray m_request;
};

} // namespace test_support
