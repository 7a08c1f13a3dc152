#pragma once

// The answer of a web server to one HTTP/1.1 request, parsed as its bytes come
// in: status line, header lines, then a body sized by its length, sent in
// chunks, or running to the end of the connection. Every bound is checked as
// the bytes arrive, so that an answer that never ends or never stops growing
// fails as soon as it goes beyond them.

#include <QByteArray>
#include <QByteArrayView>

namespace vb {

class HttpAnswer {
public:
    enum class State {
        Pending,    // more bytes are needed
        Done,       // the body is whole
        Redirected, // a 3xx answer naming another address (location())
        Failed,     // malformed, not 2xx or 3xx, or beyond a bound
    };

    // The status and header lines of one answer, trailers included.
    static constexpr qsizetype kMaxHeadBytes = 64 * 1024;
    // A chunk's size line, with its extensions.
    static constexpr qsizetype kMaxChunkLine = 1024;

    // A body larger than `maxBodyBytes` fails the answer.
    explicit HttpAnswer(qint64 maxBodyBytes) : m_maxBytes(maxBodyBytes) {}

    // Parses the next bytes received. Once the state is no longer Pending it
    // stays as it is, whatever comes after.
    State feed(QByteArrayView bytes);
    // The connection has ended: a body that runs to its end is then whole,
    // anything else still missing fails the answer.
    State end();

    State state() const { return m_state; }
    const QByteArray& body() const { return m_body; }
    const QByteArray& location() const { return m_location; }

private:
    enum class Phase { Head, ChunkSize, ChunkData, ChunkEnd, Trailers, Length, UntilClose };

    State parse();
    State headLine(QByteArrayView line);
    State endOfHead();
    bool takeLine(QByteArrayView& line, qsizetype limit, bool& tooLong);
    bool appendBody(QByteArrayView bytes);
    QByteArrayView unread() const { return QByteArrayView(m_in).sliced(m_read); }

    const qint64 m_maxBytes;
    State m_state = State::Pending;
    QByteArray m_in;      // received bytes
    qsizetype m_read = 0; // how many of them are parsed
    Phase m_phase = Phase::Head;
    qsizetype m_headBytes = 0;
    int m_status = 0;
    qint64 m_contentLength = -1;
    bool m_chunked = false;
    qint64 m_remaining = 0;
    QByteArray m_location;
    QByteArray m_body;
};

} // namespace vb
