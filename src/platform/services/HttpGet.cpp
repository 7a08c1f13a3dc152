#include "platform/services/HttpGet.h"

#include "platform/formats/HttpAnswer.h"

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

constexpr qint64 kReadPiece = 64 * 1024; // what the socket holds before we take it
constexpr int kMaxRedirections = 5;

using State = HttpAnswer::State;

// One request on one connection; the answer as far as it came.
State exchange(const QUrl& address, QDeadlineTimer deadline, HttpAnswer& answer)
{
    const bool secure = address.scheme() == QLatin1String("https");
    std::unique_ptr<QTcpSocket> socket;
    if (secure) {
        if (!QSslSocket::supportsSsl())
            return State::Failed;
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
    State outcome = State::Pending;
    const auto settle = [&](State s) {
        if (outcome != State::Pending || s == State::Pending)
            return;
        outcome = s;
        loop.quit();
    };
    const auto take = [&] {
        if (outcome == State::Pending)
            settle(answer.feed(socket->readAll()));
    };
    const auto ended = [&] {
        take();
        if (outcome == State::Pending)
            settle(answer.end());
    };
    QObject::connect(socket.get(), &QTcpSocket::readyRead, &loop, take);
    QObject::connect(socket.get(), &QTcpSocket::disconnected, &loop, ended);
    QObject::connect(socket.get(), &QTcpSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError error) {
                         if (error == QAbstractSocket::RemoteHostClosedError)
                             ended();
                         else
                             settle(State::Failed);
                     });
    QTimer timeUp;
    timeUp.setSingleShot(true);
    QObject::connect(&timeUp, &QTimer::timeout, &loop, [&] { settle(State::Failed); });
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
    if (outcome == State::Pending)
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
        HttpAnswer answer(maxBytes);
        const State outcome = exchange(current, deadline, answer);
        if (outcome == State::Done)
            return answer.body();
        if (outcome != State::Redirected || redirections == kMaxRedirections || deadline.hasExpired())
            return std::nullopt;
        const QUrl next = current.resolved(QUrl(QString::fromLatin1(answer.location()), QUrl::StrictMode));
        // Never from an encrypted connection to a plain one.
        if (current.scheme() == QLatin1String("https") && next.scheme() != QLatin1String("https"))
            return std::nullopt;
        current = next;
    }
    return std::nullopt;
}

} // namespace vb
