// The parser of a web server's answer, on its own: the same answer gives the
// same outcome however the socket cuts it into pieces.

#include "platform/formats/HttpAnswer.h"
#include "CorpusNames.h"
#include "platform/formats/Fuzz.h"
#include "support/FormatCorpus.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using State = vb::HttpAnswer::State;

// `answer` handed on in pieces of `piece` bytes, then the connection's end.
vb::HttpAnswer parsedInPieces(const QByteArray& answer, qsizetype piece, qint64 maxBytes = 64 * 1024)
{
    // The parser refuses what passes maxBytes; the default 64 KiB is below the 70000-byte line and
    // bodies of the cases that must fail on the bound.
    vb::HttpAnswer parser(maxBytes);
    // Feeding stops once an outcome is reached, and the last piece is clipped to what is left: 10
    // bytes in pieces of 4 go as 4, 4 and 2.
    for (qsizetype at = 0; at < answer.size() && parser.state() == State::Pending; at += piece)
        parser.feed(QByteArrayView(answer).sliced(at, std::min(piece, answer.size() - at)));
    // end() runs even when nothing was fed; by the cases below, it settles answers still Pending
    // after their last byte: one read to the connection's end becomes Done, one shorter than its
    // Content-Length becomes Failed, and an empty one Failed.
    parser.end();
    return parser;
}

// One case: the raw bytes, the state they must end in, and the body, which is compared only when
// that state is Done.
struct Answer {
    const char* name;
    QByteArray answer;
    State state;
    QByteArray body;
};

// Answers as servers write them, and answers no server should write.
std::vector<Answer> answers()
{
    // A single header line of over 70000 bytes, past the parser's 64 KiB bound, in an answer
    // otherwise well formed.
    const QByteArray longLine = "HTTP/1.1 200 OK\r\nX: " + QByteArray(70000, 'x') + "\r\n\r\nabc";
    // 3000 chunks of one byte each, then the zero-size chunk that ends the body, giving 3000 'z'
    // bytes in all.
    QByteArray manyChunks = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 3000; ++i)
        manyChunks += "1\r\nz\r\n";
    manyChunks += "0\r\n\r\n";
    return {
        {"length", "HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\nversion=3.7", State::Done, "version=3.7"},
        {"chunked with an extension and a trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n4;x=y\r\nvers\r\n7\r\nion=3.7\r\n0\r\nX: "
         "1\r\n\r\n",
         State::Done, "version=3.7"},
        {"many one-byte chunks", manyChunks, State::Done, QByteArray(3000, 'z')},
        {"to the end of the connection", "HTTP/1.0 200 OK\r\n\r\nversion=3.7", State::Done, "version=3.7"},
        {"bare line ends", "HTTP/1.1 200 OK\nContent-Length: 3\n\nabc", State::Done, "abc"},
        {"interim answer first",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", State::Done, "ok"},
        {"no content", "HTTP/1.1 204 No Content\r\n\r\n", State::Done, ""},
        {"bytes after the body", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokHTTP/1.1 500 x\r\n\r\n",
         State::Done, "ok"},
        {"redirection", "HTTP/1.1 302 Found\r\nLocation: /v2.txt\r\n\r\n", State::Redirected, ""},
        {"shorter than announced", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", State::Failed, ""},
        {"chunk cut short", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc", State::Failed,
         ""},
        {"chunk without its line end",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nab\r\n0\r\n\r\n", State::Failed, ""},
        {"chunk size not a number",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n\r\n", State::Failed, ""},
        {"two lengths", "HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", State::Failed,
         ""},
        {"not HTTP", "SSH-2.0-OpenSSH_9.2\r\n", State::Failed, ""},
        {"status out of range", "HTTP/1.1 700 Odd\r\nContent-Length: 1\r\n\r\na", State::Failed, ""},
        {"server error", "HTTP/1.1 500 Oops\r\nContent-Length: 1\r\n\r\na", State::Failed, ""},
        {"header without a colon", "HTTP/1.1 200 OK\r\nversion=3.7\r\n\r\n", State::Failed, ""},
        {"redirection without an address", "HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n", State::Failed,
         ""},
        {"one header line too long", longLine, State::Failed, ""},
        {"a body above the bound", "HTTP/1.1 200 OK\r\nContent-Length: 70000\r\n\r\n", State::Failed, ""},
        {"a chunked body above the bound",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + QByteArray::number(70000, 16) + "\r\n",
         State::Failed, ""},
        {"nothing", "", State::Failed, ""},
    };
}

} // namespace

TEST(HttpAnswer, EachAnswerGivesOneOutcomeWhateverItsPieces)
{
    for (const Answer& c : answers()) {
        // Pieces of 1, 2, 7 and 4096 bytes, and one piece longer than the answer, so that it is
        // fed whole in one call.
        for (const qsizetype piece :
             {qsizetype(1), qsizetype(2), qsizetype(7), qsizetype(4096), c.answer.size() + 1}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            const vb::HttpAnswer parsed = parsedInPieces(c.answer, piece);
            EXPECT_EQ(parsed.state(), c.state);
            if (c.state == State::Done) {
                EXPECT_EQ(parsed.body(), c.body);
            }
        }
        // The fuzz entry point reads the same answers the same way.
        for (const std::uint8_t piece : {0, 6, 255}) {
            // The entry point reads a leading byte before the answer; whichever of 0, 6 or 255 it
            // is, the state must be the one the case names.
            const QByteArray bytes = char(piece) + c.answer;
            EXPECT_EQ(vb::fuzz::httpAnswer(vb::fuzz::bytesOf(bytes)), c.state) << c.name;
        }
    }
}

TEST(HttpAnswer, AnOutcomeStaysWhateverFollows)
{
    // A bound of 100 bytes: the 200 extra bytes fed below exceed it, yet Done and the body stay.
    vb::HttpAnswer parser(100);
    EXPECT_EQ(parser.feed("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"), State::Done);
    EXPECT_EQ(parser.feed(QByteArray(200, 'x')), State::Done);
    EXPECT_EQ(parser.end(), State::Done);
    EXPECT_EQ(parser.body(), "ok");

    // A 404 fails at once, before any end(); a valid answer fed after it doesn't bring it back.
    vb::HttpAnswer refused(100);
    EXPECT_EQ(refused.feed("HTTP/1.1 404 Not Found\r\n\r\n"), State::Failed);
    EXPECT_EQ(refused.feed("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"), State::Failed);
}

// Writes the answers into the format readers' corpus (see
// support/FormatCorpus.h), each handed on in pieces of 7 bytes.
TEST(HttpCorpus, DISABLED_WriteFormatCorpus)
{
    for (const Answer& c : answers()) {
        const QString name = corpus_names::fileName(corpus_names::ofAnswer(c.state), c.name, "http");
        // Names come out as "done-length.http" or "failed-nothing.http"; the leading 6 is the byte
        // the fuzz entry point reads before the answer.
        EXPECT_TRUE(test_support::keepInCorpus(QStringLiteral("http"), name, char(6) + c.answer)) << c.name;
    }
}
