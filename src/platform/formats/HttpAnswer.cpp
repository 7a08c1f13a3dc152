/*
 * Parses an HTTP answer as a loop of phases over one growing buffer. feed appends the bytes and
 * runs parse, which goes on until it needs more bytes or reaches a final state. In the head phase,
 * takeLine cuts each line and headLine reads it: the status line first, then the headers that size
 * or redirect the body. The empty line calls endOfHead, which picks the body's phase from the
 * status, the chunked coding and the length. Body bytes reach m_body only through appendBody,
 * which enforces the size bound; m_read marks how much of m_in is parsed, and end settles an
 * answer still pending when the connection closes.
 */
#include "platform/formats/HttpAnswer.h"

#include <algorithm>

namespace vb {

// The next line of the unread bytes, without its line end; false when it is
// not all there yet (tooLong: nor will it fit within `limit`).
bool HttpAnswer::takeLine(QByteArrayView& line, qsizetype limit, bool& tooLong)
{
    const QByteArrayView rest = unread();
    const qsizetype end = rest.indexOf('\n');
    // The limit applies before the line end is found, so a head line with no '\n' fails once it
    // grows past the limit instead of waiting for ever.
    tooLong = (end < 0 ? rest.size() : end) > limit;
    if (end < 0 || tooLong)
        return false;
    line = rest.first(end);
    if (line.endsWith('\r'))
        line.chop(1);
    // The line end, bare '\n' or "\r\n", is consumed but never part of the line.
    m_read += end + 1;
    return true;
}

bool HttpAnswer::appendBody(QByteArrayView bytes)
{
    // Checked before appending, so m_body never holds more than m_maxBytes.
    if (m_body.size() + bytes.size() > m_maxBytes)
        return false;
    m_body.append(bytes);
    return true;
}

HttpAnswer::State HttpAnswer::headLine(QByteArrayView line)
{
    // A status of 0 means no status line has been read yet for this answer, so the first line must
    // be one.
    if (m_status == 0) {
        // "HTTP/1.1 200 OK"
        if (!line.startsWith("HTTP/1.") || line.size() < 12 || line[8] != ' ')
            return State::Failed;
        bool ok = false;
        // Bytes 9 to 11 are the three status digits; a 12th byte, when present, must be the space
        // before the reason phrase.
        const int status = line.sliced(9, 3).toByteArray().toInt(&ok);
        if (!ok || status < 100 || status > 599 || (line.size() > 12 && line[12] != ' '))
            return State::Failed;
        m_status = status;
        return State::Pending;
    }
    if (line.isEmpty())
        return endOfHead();
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return State::Failed;
    // Header names are compared in lower case, so "Content-Length" and "content-length" match.
    const QByteArray name = line.first(colon).trimmed().toByteArray().toLower();
    const QByteArray value = line.sliced(colon + 1).trimmed().toByteArray();
    if (name == "content-length") {
        bool ok = false;
        const qint64 length = value.toLongLong(&ok);
        // A repeated Content-Length is accepted only when it gives the same value again.
        if (!ok || length < 0 || (m_contentLength >= 0 && length != m_contentLength))
            return State::Failed;
        m_contentLength = length;
    } else if (name == "transfer-encoding") {
        // Matching on the end accepts a list such as "gzip, chunked".
        m_chunked = value.toLower().endsWith("chunked");
    } else if (name == "location") {
        m_location = value;
    }
    return State::Pending;
}

HttpAnswer::State HttpAnswer::endOfHead()
{
    // m_headBytes is not reset here, so the interim heads and the final head share one
    // kMaxHeadBytes bound.
    if (m_status < 200) {
        // An interim answer ("100 Continue"): the real one follows.
        m_status = 0;
        m_contentLength = -1;
        m_chunked = false;
        m_location.clear();
        return State::Pending;
    }
    // A 3xx answer without a Location header fails, like any status of 300 or more.
    if (m_status >= 300 && m_status < 400 && !m_location.isEmpty())
        return State::Redirected;
    if (m_status >= 300)
        return State::Failed;
    if (m_status == 204)
        return State::Done;
    // Chunked coding wins over Content-Length when both are given.
    if (m_chunked) {
        m_phase = Phase::ChunkSize;
    } else if (m_contentLength >= 0) {
        // A stated length over the bound fails at once, before any body byte arrives.
        if (m_contentLength > m_maxBytes)
            return State::Failed;
        m_remaining = m_contentLength;
        m_phase = Phase::Length;
        if (m_remaining == 0)
            return State::Done;
    } else {
        m_phase = Phase::UntilClose;
    }
    return State::Pending;
}

HttpAnswer::State HttpAnswer::parse()
{
    for (;;) {
        QByteArrayView line;
        bool tooLong = false;
        switch (m_phase) {
        case Phase::Head:
        case Phase::Trailers: {
            // The limit shrinks as head bytes add up, so one long line cannot exceed what the
            // whole head has left.
            const bool complete = takeLine(line, kMaxHeadBytes - m_headBytes, tooLong);
            if (tooLong)
                return State::Failed;
            if (!complete)
                return State::Pending;
            // Each line counts two bytes for its end, even when it ended with a bare '\n'.
            m_headBytes += line.size() + 2;
            if (m_headBytes > kMaxHeadBytes)
                return State::Failed;
            if (m_phase == Phase::Trailers) {
                if (line.isEmpty())
                    return State::Done;
                continue;
            }
            const State s = headLine(line);
            if (s != State::Pending)
                return s;
            continue;
        }
        case Phase::ChunkSize: {
            const bool complete = takeLine(line, kMaxChunkLine, tooLong);
            if (tooLong)
                return State::Failed;
            if (!complete)
                return State::Pending;
            const qsizetype extension = line.indexOf(';');
            const QByteArray digits = (extension < 0 ? line : line.first(extension)).trimmed().toByteArray();
            bool ok = false;
            // Fifteen hex digits reach at most 2^60 - 1, so the value cannot overflow a qint64.
            const qint64 size = digits.size() <= 15 ? digits.toLongLong(&ok, 16) : -1;
            if (!ok || size < 0)
                return State::Failed;
            if (size == 0) {
                m_phase = Phase::Trailers;
                continue;
            }
            // The bound counts the whole body, so many chunks that are each small still fail once
            // their total passes m_maxBytes.
            if (m_body.size() + size > m_maxBytes)
                return State::Failed;
            m_remaining = size;
            m_phase = Phase::ChunkData;
            continue;
        }
        case Phase::ChunkData:
        case Phase::Length: {
            const QByteArrayView rest = unread();
            // Only the bytes of this chunk or length are taken; any bytes after them stay unread
            // for the next phase.
            const qsizetype n = static_cast<qsizetype>(std::min<qint64>(m_remaining, rest.size()));
            if (!appendBody(rest.first(n)))
                return State::Failed;
            m_read += n;
            m_remaining -= n;
            if (m_remaining > 0)
                return State::Pending;
            if (m_phase == Phase::Length)
                return State::Done;
            m_phase = Phase::ChunkEnd;
            continue;
        }
        case Phase::ChunkEnd: {
            const QByteArrayView rest = unread();
            if (rest.startsWith("\r\n"))
                m_read += 2;
            else if (rest.startsWith('\n'))
                m_read += 1;
            else if (rest.isEmpty() || rest == "\r")
                return State::Pending;
            else
                return State::Failed;
            m_phase = Phase::ChunkSize;
            continue;
        }
        case Phase::UntilClose:
            if (!appendBody(unread()))
                return State::Failed;
            // Everything received becomes body, so the answer stays pending until end() is called.
            m_read = m_in.size();
            return State::Pending;
        }
    }
}

HttpAnswer::State HttpAnswer::feed(QByteArrayView bytes)
{
    if (m_state != State::Pending)
        return m_state;
    // What was parsed goes once it makes up most of the buffer, so that a
    // flood of small pieces costs time in proportion to its bytes.
    if (m_read > 0 && m_read >= m_in.size() / 2) {
        // For example, with 100 bytes buffered and 60 parsed, those 60 are removed and m_read
        // restarts at 0.
        m_in.remove(0, m_read);
        m_read = 0;
    }
    m_in.append(bytes);
    m_state = parse();
    return m_state;
}

HttpAnswer::State HttpAnswer::end()
{
    if (m_state == State::Pending)
        // A body that runs to the end of the connection is whole once it ends.
        m_state = m_phase == Phase::UntilClose ? State::Done : State::Failed;
    return m_state;
}

} // namespace vb
