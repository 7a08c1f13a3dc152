#pragma once

// An HTTP server on 127.0.0.1 in a thread of its own, one connection at a time,
// so that a download waiting in a local event loop of the test's thread can be
// served. It answers every request the same way and records the last request line.

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <mutex>

namespace test_support {

class LoopbackHttpServer : public QThread {
public:
    enum class Mode {
        Body,     // 200 with the body
        NotFound, // 404 with a small body
        Silent,   // accepts the connection and never answers
    };
    LoopbackHttpServer(Mode mode, QByteArray body) : m_mode(mode), m_body(std::move(body)) {}
    ~LoopbackHttpServer() override;

    void startAndWait();
    quint16 port() const { return m_port; }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port.load()); }
    QByteArray requestLine() const;

protected:
    void run() override;

private:
    Mode m_mode;
    QByteArray m_body;
    std::atomic<quint16> m_port{0};
    mutable std::mutex m_mutex;
    QByteArray m_request;
};

} // namespace test_support
