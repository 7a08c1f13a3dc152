#include "platform/services/HttpGet.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <memory>

// A small client of our own rather than the network access manager: the
// manager parses an answer's header lines in a thread of its own that a server
// sending header lines without end keeps busy, and waits for that thread when
// it is destroyed, well past any time-out the caller gave. Here every byte is
// read by the caller's thread, a piece at a time, and the connection is cut
// the moment the time is up or the answer goes beyond its bounds.

namespace vb {
namespace {

constexpr qsizetype kMaxHeadBytes = 64 * 1024; // status and header lines of one answer, trailers included
constexpr qsizetype kMaxChunkLine = 1024;      // a chunk's size line, with its extensions
constexpr qint64 kReadPiece = 64 * 1024;       // what the socket holds before we take it
constexpr int kMaxRedirections = 5;

enum class Outcome { Pending, Done, Redirected, Failed };

// One request on one connection, and the parse of its answer.
class Exchange {
public:
    Exchange(qint64 maxBytes) : m_maxBytes(maxBytes) {}

    Outcome run(const QUrl& address, QDeadlineTimer deadline);
    const QByteArray& body() const { return m_body; }
    const QByteArray& location() const { return m_location; }

private:
    enum class Phase { Head, ChunkSize, ChunkData, ChunkEnd, Trailers, Length, UntilClose };

    Outcome parse();
    Outcome headLine(QByteArray line);
    Outcome endOfHead();
    bool takeLine(QByteArray& line, qsizetype limit, bool& tooLong);
    bool appendBody(QByteArrayView bytes);

    const qint64 m_maxBytes;
    QByteArray m_in; // received, not yet parsed
    Phase m_phase = Phase::Head;
    qsizetype m_headBytes = 0;
    int m_status = 0;
    qint64 m_contentLength = -1;
    bool m_chunked = false;
    qint64 m_remaining = 0;
    QByteArray m_location;
    QByteArray m_body;
};

// The next line of the received bytes, without its line end; false when it is
// not all there yet (tooLong: nor will it fit within `limit`).
bool Exchange::takeLine(QByteArray& line, qsizetype limit, bool& tooLong)
{
    const qsizetype end = m_in.indexOf('\n');
    tooLong = (end < 0 ? m_in.size() : end) > limit;
    if (end < 0 || tooLong)
        return false;
    line = m_in.first(end);
    if (line.endsWith('\r'))
        line.chop(1);
    m_in.remove(0, end + 1);
    return true;
}

bool Exchange::appendBody(QByteArrayView bytes)
{
    if (m_body.size() + bytes.size() > m_maxBytes)
        return false;
    m_body.append(bytes);
    return true;
}

Outcome Exchange::headLine(QByteArray line)
{
    if (m_status == 0) {
        // "HTTP/1.1 200 OK"
        if (!line.startsWith("HTTP/1.") || line.size() < 12 || line[8] != ' ')
            return Outcome::Failed;
        bool ok = false;
        const int status = line.mid(9, 3).toInt(&ok);
        if (!ok || status < 100 || status > 599 || (line.size() > 12 && line[12] != ' '))
            return Outcome::Failed;
        m_status = status;
        return Outcome::Pending;
    }
    if (line.isEmpty())
        return endOfHead();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return Outcome::Failed;
    const QByteArray name = line.first(colon).trimmed().toLower();
    const QByteArray value = line.sliced(colon + 1).trimmed();
    if (name == "content-length") {
        bool ok = false;
        const qint64 length = value.toLongLong(&ok);
        if (!ok || length < 0 || (m_contentLength >= 0 && length != m_contentLength))
            return Outcome::Failed;
        m_contentLength = length;
    } else if (name == "transfer-encoding") {
        m_chunked = value.toLower().endsWith("chunked");
    } else if (name == "location") {
        m_location = value;
    }
    return Outcome::Pending;
}

Outcome Exchange::endOfHead()
{
    if (m_status < 200) {
        // An interim answer ("100 Continue"): the real one follows.
        m_status = 0;
        m_contentLength = -1;
        m_chunked = false;
        m_location.clear();
        return Outcome::Pending;
    }
    if (m_status >= 300 && m_status < 400 && !m_location.isEmpty())
        return Outcome::Redirected;
    if (m_status >= 300)
        return Outcome::Failed;
    if (m_status == 204)
        return Outcome::Done;
    if (m_chunked) {
        m_phase = Phase::ChunkSize;
    } else if (m_contentLength >= 0) {
        if (m_contentLength > m_maxBytes)
            return Outcome::Failed;
        m_remaining = m_contentLength;
        m_phase = Phase::Length;
        if (m_remaining == 0)
            return Outcome::Done;
    } else {
        m_phase = Phase::UntilClose;
    }
    return Outcome::Pending;
}

Outcome Exchange::parse()
{
    for (;;) {
        QByteArray line;
        bool tooLong = false;
        switch (m_phase) {
        case Phase::Head:
        case Phase::Trailers: {
            const bool complete = takeLine(line, kMaxHeadBytes - m_headBytes, tooLong);
            if (tooLong)
                return Outcome::Failed;
            if (!complete)
                return Outcome::Pending;
            m_headBytes += line.size() + 2;
            if (m_headBytes > kMaxHeadBytes)
                return Outcome::Failed;
            if (m_phase == Phase::Trailers) {
                if (line.isEmpty())
                    return Outcome::Done;
                continue;
            }
            const Outcome o = headLine(std::move(line));
            if (o != Outcome::Pending)
                return o;
            continue;
        }
        case Phase::ChunkSize: {
            const bool complete = takeLine(line, kMaxChunkLine, tooLong);
            if (tooLong)
                return Outcome::Failed;
            if (!complete)
                return Outcome::Pending;
            const qsizetype extension = line.indexOf(';');
            const QByteArray digits = (extension < 0 ? line : line.first(extension)).trimmed();
            bool ok = false;
            const qint64 size = digits.size() <= 15 ? digits.toLongLong(&ok, 16) : -1;
            if (!ok || size < 0)
                return Outcome::Failed;
            if (size == 0) {
                m_phase = Phase::Trailers;
                continue;
            }
            if (m_body.size() + size > m_maxBytes)
                return Outcome::Failed;
            m_remaining = size;
            m_phase = Phase::ChunkData;
            continue;
        }
        case Phase::ChunkData:
        case Phase::Length: {
            const qsizetype n = static_cast<qsizetype>(std::min<qint64>(m_remaining, m_in.size()));
            if (!appendBody(QByteArrayView(m_in).first(n)))
                return Outcome::Failed;
            m_in.remove(0, n);
            m_remaining -= n;
            if (m_remaining > 0)
                return Outcome::Pending;
            if (m_phase == Phase::Length)
                return Outcome::Done;
            m_phase = Phase::ChunkEnd;
            continue;
        }
        case Phase::ChunkEnd:
            if (m_in.startsWith("\r\n"))
                m_in.remove(0, 2);
            else if (m_in.startsWith('\n'))
                m_in.remove(0, 1);
            else if (m_in.isEmpty() || m_in == "\r")
                return Outcome::Pending;
            else
                return Outcome::Failed;
            m_phase = Phase::ChunkSize;
            continue;
        case Phase::UntilClose:
            if (!appendBody(m_in))
                return Outcome::Failed;
            m_in.clear();
            return Outcome::Pending;
        }
    }
}

Outcome Exchange::run(const QUrl& address, QDeadlineTimer deadline)
{
    const bool secure = address.scheme() == QLatin1String("https");
    std::unique_ptr<QTcpSocket> socket;
    if (secure) {
        if (!QSslSocket::supportsSsl())
            return Outcome::Failed;
        socket = std::make_unique<QSslSocket>();
    } else {
        socket = std::make_unique<QTcpSocket>();
    }
    socket->setReadBufferSize(kReadPiece);

    QString target = address.path(QUrl::FullyEncoded);
    if (target.isEmpty())
        target = QStringLiteral("/");
    if (address.hasQuery())
        target += QLatin1Char('?') + address.query(QUrl::FullyEncoded);
    const QByteArray request =
        "GET " + target.toLatin1() + " HTTP/1.1\r\nHost: " +
        address.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded).toLatin1() +
        "\r\nAccept: */*\r\nConnection: close\r\n\r\n";

    QEventLoop loop;
    Outcome outcome = Outcome::Pending;
    const auto settle = [&](Outcome o) {
        if (outcome != Outcome::Pending || o == Outcome::Pending)
            return;
        outcome = o;
        loop.quit();
    };
    const auto take = [&] {
        if (outcome != Outcome::Pending)
            return;
        m_in += socket->readAll();
        settle(parse());
    };
    const auto ended = [&] {
        take();
        // A body that runs to the end of the connection is whole once it ends.
        settle(m_phase == Phase::UntilClose && outcome == Outcome::Pending ? Outcome::Done : Outcome::Failed);
    };
    QObject::connect(socket.get(), &QTcpSocket::readyRead, &loop, take);
    QObject::connect(socket.get(), &QTcpSocket::disconnected, &loop, ended);
    QObject::connect(socket.get(), &QTcpSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError error) {
                         if (error == QAbstractSocket::RemoteHostClosedError)
                             ended();
                         else
                             settle(Outcome::Failed);
                     });
    QTimer timeUp;
    timeUp.setSingleShot(true);
    QObject::connect(&timeUp, &QTimer::timeout, &loop, [&] { settle(Outcome::Failed); });
    timeUp.start(static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, INT_MAX)));

    const quint16 port = static_cast<quint16>(address.port(secure ? 443 : 80));
    if (secure) {
        auto* tls = static_cast<QSslSocket*>(socket.get());
        QObject::connect(tls, &QSslSocket::encrypted, &loop, [&] { socket->write(request); });
        tls->connectToHostEncrypted(address.host(), port);
    } else {
        QObject::connect(socket.get(), &QTcpSocket::connected, &loop, [&] { socket->write(request); });
        socket->connectToHost(address.host(), port);
    }
    if (outcome == Outcome::Pending)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Whatever the server still sends is not waited for.
    socket->disconnect();
    socket->abort();
    return outcome;
}

} // namespace

bool isWebAddress(const QUrl& address)
{
    // QUrl keeps the scheme in lower case, however it was written.
    return address.isValid() && !address.host().isEmpty() &&
           (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"));
}

std::optional<QByteArray> httpGet(const QUrl& address, int timeoutMs, qint64 maxBytes)
{
    const QDeadlineTimer deadline(std::max(timeoutMs, 0));
    QUrl current = address;
    for (int redirections = 0; isWebAddress(current); ++redirections) {
        Exchange exchange(maxBytes);
        const Outcome outcome = exchange.run(current, deadline);
        if (outcome == Outcome::Done)
            return exchange.body();
        if (outcome != Outcome::Redirected || redirections == kMaxRedirections || deadline.hasExpired())
            return std::nullopt;
        const QUrl next = current.resolved(QUrl(QString::fromLatin1(exchange.location()), QUrl::StrictMode));
        // Never from an encrypted connection to a plain one.
        if (current.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https"))
            return std::nullopt;
        current = next;
    }
    return std::nullopt;
}

} // namespace vb
