// The decoder of help files' compressed sections, on streams written by hand:
// each block kind, each way a stream can be damaged.

#include "platform/formats/Lzx.h"
#include "support/FormatCorpus.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// A canonical code from its lengths: codes of one length follow each other in
// the order of the symbols, shorter lengths first.
struct Code {
    std::vector<std::uint8_t> lengths;
    std::map<int, std::pair<std::uint32_t, int>> codes; // symbol -> (code, length)

    Code(std::size_t symbols, const std::map<int, int>& used) : lengths(symbols, 0)
    {
        for (const auto& [symbol, length] : used)
            lengths[static_cast<std::size_t>(symbol)] = static_cast<std::uint8_t>(length);
        std::uint32_t code = 0;
        for (int length = 1; length <= 16; ++length) {
            for (std::size_t s = 0; s < symbols; ++s)
                if (lengths[s] == length)
                    codes[static_cast<int>(s)] = {code++, length};
            code <<= 1;
        }
    }
};

// Writes a stream: bits from the most significant down into 16-bit
// little-endian words, as the decoder reads them.
class StreamWriter {
public:
    void bits(std::uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_word = static_cast<std::uint16_t>(m_word << 1 | ((value >> i) & 1));
            if (++m_used == 16)
                flushWord();
        }
    }
    // The stream's header: whether calls are translated, and over what size.
    void header(std::optional<std::uint32_t> translation = std::nullopt)
    {
        bits(translation ? 1 : 0, 1);
        if (translation) {
            bits(*translation >> 16, 16);
            bits(*translation & 0xffff, 16);
        }
    }
    void blockHeader(int type, std::uint32_t length)
    {
        bits(static_cast<std::uint32_t>(type), 3);
        bits(length >> 8, 16);
        bits(length & 0xff, 8);
    }
    // A stored block: its header, 1 to 16 bits of padding, the three last
    // distances, the bytes, a byte of padding after an odd count. True when the
    // padding was a whole word.
    bool stored(const Bytes& content, std::array<std::uint32_t, 3> recent = {1, 1, 1})
    {
        blockHeader(3, static_cast<std::uint32_t>(content.size()));
        const bool wholeWord = m_used == 0;
        bits(0, 16 - m_used);
        for (std::uint32_t r : recent)
            for (int b = 0; b < 4; ++b)
                m_out.push_back(static_cast<std::uint8_t>(r >> (8 * b)));
        m_out.insert(m_out.end(), content.begin(), content.end());
        if (content.size() % 2)
            m_out.push_back(0);
        return wholeWord;
    }
    // A list of code lengths, each sent as its change from the previous list
    // through a small code that gives the 17 changes and three run symbols.
    void lengths(const std::vector<std::uint8_t>& previous, const std::vector<std::uint8_t>& lengths,
                 std::size_t from, std::size_t to)
    {
        const Code pretree = smallCode();
        for (std::uint8_t l : pretree.lengths)
            bits(l, 4);
        for (std::size_t i = from; i < to; ++i)
            symbol(pretree, (previous[i] + 17 - lengths[i]) % 17);
    }
    // A verbatim block's header and codes, sent as changes from the last block's.
    void verbatim(std::uint32_t length, const Code& main, const Code& lengthCode)
    {
        blockHeader(1, length);
        m_main.resize(main.lengths.size(), 0);
        m_length.resize(lengthCode.lengths.size(), 0);
        lengths(m_main, main.lengths, 0, 256);
        lengths(m_main, main.lengths, 256, main.lengths.size());
        lengths(m_length, lengthCode.lengths, 0, lengthCode.lengths.size());
        m_main = main.lengths;
        m_length = lengthCode.lengths;
    }
    void symbol(const Code& code, int s)
    {
        const auto [value, length] = code.codes.at(s);
        bits(value, length);
    }
    Bytes finish()
    {
        if (m_used)
            bits(0, 16 - m_used);
        return m_out;
    }

    // Sixteen changes of five bits, the others of three: a complete code.
    static Code smallCode()
    {
        std::map<int, int> used;
        for (int s = 0; s < 20; ++s)
            used[s] = s < 16 ? 5 : 3;
        return Code(20, used);
    }

private:
    void flushWord()
    {
        m_out.push_back(static_cast<std::uint8_t>(m_word & 0xff));
        m_out.push_back(static_cast<std::uint8_t>(m_word >> 8));
        m_word = 0;
        m_used = 0;
    }
    Bytes m_out;
    std::vector<std::uint8_t> m_main, m_length; // the last block's code lengths
    std::uint16_t m_word = 0;
    int m_used = 0;
};

// Main code symbols of a window of 2^15 bytes (30 offset slots).
constexpr std::size_t kMainSymbols15 = 256 + 8 * 30;
constexpr int match(int slot, int lengthHeader)
{
    return 256 + slot * 8 + lengthHeader;
}

std::optional<Bytes> decodeOne(const Bytes& stream, std::size_t length, int windowBits = 15)
{
    vb::LzxDecoder decoder(windowBits);
    decoder.reset();
    Bytes out(length);
    if (!decoder.decodeFrame(stream, out))
        return std::nullopt;
    return out;
}

// A verbatim block with eight symbols of three bits each: four literals and
// matches by an offset slot with one extra bit, by slot 3 (distance 1), and by
// the last and the second-last distances; the length code gives 9 or 14.
Bytes knownTableStream(std::uint32_t blockLength)
{
    const Code main(kMainSymbols15, {{'\n', 3},
                                     {'a', 3},
                                     {'b', 3},
                                     {'c', 3},
                                     {match(0, 0), 3},
                                     {match(1, 0), 3},
                                     {match(3, 1), 3},
                                     {match(4, 7), 3}});
    const Code lengthCode(249, {{0, 1}, {5, 1}});
    StreamWriter w;
    w.header();
    w.verbatim(blockLength, main, lengthCode);
    for (int c : {'a', 'b', 'c'})
        w.symbol(main, c);
    w.symbol(main, match(4, 7)); // slot 4: base 4, one extra bit
    w.bits(1, 1);                // coded 5: distance 3
    w.symbol(lengthCode, 5);     // 7 + 2 + 5: length 14
    w.symbol(main, '\n');
    w.symbol(main, match(0, 0)); // the last distance, 3; length 2
    w.symbol(main, match(3, 1)); // slot 3: distance 1; length 3
    w.symbol(main, match(1, 0)); // the distance before, 3 again; length 2
    return w.finish();
}

} // namespace

TEST(Lzx, StoredBlocksGiveTheirBytesAfterPadding)
{
    // Literals, then a stored block whose header ends inside a word or, for some
    // counts of literals, on a word (16 bits of padding follow it then). The
    // block is odd: a byte of padding follows it. The distances it gives serve
    // the next block's match.
    const Code main(kMainSymbols15, {{'a', 1}, {'b', 2}, {match(0, 0), 2}});
    const Code noLengths(249, {});
    int onWord = 0;
    for (std::uint32_t literals = 1; literals <= 16; ++literals) {
        SCOPED_TRACE(literals);
        StreamWriter w;
        w.header();
        w.verbatim(literals, main, noLengths);
        for (std::uint32_t i = 0; i < literals; ++i)
            w.symbol(main, 'a');
        onWord += w.stored(bytesOf("hello"), {3, 8, 9});
        w.verbatim(2, main, noLengths);
        w.symbol(main, match(0, 0)); // the last distance, 3
        w.stored(bytesOf("!!"));
        EXPECT_EQ(decodeOne(w.finish(), literals + 9), bytesOf(std::string(literals, 'a') + "helloll!!"));
    }
    EXPECT_GT(onWord, 0);
    EXPECT_LT(onWord, 16);
}

TEST(Lzx, VerbatimBlockWithAKnownTable)
{
    const std::string expected = "abc"            // literals
                                 "abcabcabcabcab" // distance 3, length 14
                                 "\n"             // literal
                                 "ab"             // the last distance again
                                 "bbb"            // distance 1
                                 "bb";            // the distance before: 3
    EXPECT_EQ(decodeOne(knownTableStream(25), 25), bytesOf(expected));
}

TEST(Lzx, MatchesReachBackAcrossTheWindowsEnd)
{
    // A window of one frame: the second frame's match reaches into the first,
    // which lies at the same place in the window.
    Bytes first(vb::kLzxFrame);
    for (std::size_t i = 0; i < first.size(); ++i)
        first[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    StreamWriter w;
    w.header();
    w.stored(first);
    const Bytes frame0 = w.finish();
    const Code main(kMainSymbols15, {{'x', 1}, {match(29, 2), 1}});
    const Code noLengths(249, {});
    StreamWriter v;
    v.verbatim(5, main, noLengths);
    v.symbol(main, 'x');
    v.symbol(main, match(29, 2)); // slot 29: base 24576, 13 extra bits; length 4
    v.bits(32002 - 24576, 13);    // distance 32000
    const Bytes frame1 = v.finish();

    vb::LzxSection section;
    Bytes stream = frame0;
    stream.insert(stream.end(), frame1.begin(), frame1.end());
    section.compressed = stream;
    section.frameBounds = {0, frame0.size(), stream.size()};
    section.expandedLength = vb::kLzxFrame + 5;
    section.windowBits = 15;
    section.framesPerReset = 2;
    const std::optional<QByteArray> out = vb::expandLzx(section);
    ASSERT_TRUE(out.has_value());
    Bytes expected = first;
    expected.push_back('x');
    for (std::size_t k = 0; k < 4; ++k)
        expected.push_back(first[vb::kLzxFrame + 1 + k - 32000]);
    EXPECT_EQ(Bytes(out->begin(), out->end()), expected);

    // Started afresh before the second frame, the stream has nothing to reach.
    section.framesPerReset = 1;
    EXPECT_FALSE(vb::expandLzx(section).has_value());
}

TEST(Lzx, CallsAreTranslatedBackExceptInTheFramesLastTenBytes)
{
    // Targets made absolute by the compressor, with a translation size of 1000.
    const Bytes stored = {
        0xe8, 0x10, 0x00, 0x00, 0x00,                               // at 0: 16 -> 16
        0xe8, 0x0a, 0x00, 0x00, 0x00,                               // at 5: 10 -> 5
        0xe8, 0xfe, 0xff, 0xff, 0xff,                               // at 10: -2 -> -2 + 1000
        0xe8, 0xe8, 0x03, 0x00, 0x00,                               // at 15: 1000, outside: kept
        0xe8, 0xeb, 0xff, 0xff, 0xff,                               // at 20: -21, before the stream: kept
        0x00, 0xe8, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, // the last ten
    };
    Bytes expected = stored;
    expected[6] = 0x05;
    expected[11] = 0xe6;
    expected[12] = 0x03;
    expected[13] = expected[14] = 0x00;
    StreamWriter w;
    w.header(1000);
    w.stored(stored);
    EXPECT_EQ(decodeOne(w.finish(), stored.size()), expected);

    // A short last frame compressed whole is translated as a whole frame: a
    // call among the last ten bytes wanted is not among the frame's last ten.
    Bytes whole(vb::kLzxFrame, 0);
    whole[25] = 0xe8;
    whole[26] = 40; // at 25: 40 -> 15
    StreamWriter v;
    v.header(1000);
    v.stored(whole);
    Bytes wanted(30, 0);
    wanted[25] = 0xe8;
    wanted[26] = 15;
    EXPECT_EQ(decodeOne(v.finish(), wanted.size()), wanted);
}

TEST(Lzx, DamagedStreamsAreRefused)
{
    const Code noLengths(249, {});
    const auto withMain = [&](const std::map<int, int>& lengths, const std::vector<int>& symbols) {
        const Code main(kMainSymbols15, lengths);
        StreamWriter w;
        w.header();
        w.verbatim(4, main, noLengths);
        for (int s : symbols)
            w.symbol(main, s);
        return w.finish();
    };
    const struct {
        const char* what;
        Bytes stream;
        std::size_t length;
    } cases[] = {
        {"over-subscribed main code: three codes of one bit",
         withMain({{'a', 1}, {'b', 1}, {'c', 1}}, {'a', 'b'}), 2},
        {"incomplete main code: one code of one bit", withMain({{'a', 1}}, {'a', 'a'}), 2},
        {"incomplete main code: a length left unused", withMain({{'a', 1}, {'b', 2}}, {'a', 'b'}), 2},
        {"over-subscribed small code",
         [] {
             StreamWriter w;
             w.header();
             w.blockHeader(1, 4);
             for (int i = 0; i < 20; ++i)
                 w.bits(1, 4);
             return w.finish();
         }(),
         4},
        {"a match at the very start: distance 1 before anything",
         withMain({{'a', 1}, {match(0, 0), 1}}, {match(0, 0), 'a'}), 3},
        {"a match reaching before the start of the window",
         [] {
             const Code main(kMainSymbols15, {{'a', 1}, {match(4, 0), 1}});
             StreamWriter w;
             w.header();
             w.verbatim(4, main, Code(249, {}));
             w.symbol(main, 'a');
             w.symbol(main, 'a');
             w.symbol(main, match(4, 0));
             w.bits(1, 1); // distance 3, two bytes decoded
             return w.finish();
         }(),
         4},
        {"a match longer than its block", withMain({{'a', 1}, {match(3, 5), 1}}, {'a', match(3, 5)}), 4},
        {"a long match whose length code is empty",
         withMain({{'a', 1}, {match(3, 7), 1}}, {'a', match(3, 7)}), 4},
        {"a frame longer than its block's bytes",
         [] {
             StreamWriter w;
             w.header();
             w.stored(bytesOf("abc"));
             return w.finish();
         }(),
         4},
        {"an empty block before a sound one",
         [] {
             StreamWriter w;
             w.header();
             w.stored({});
             w.stored(bytesOf("a"));
             return w.finish();
         }(),
         1},
        {"a run of zeros spilling past the literals' lengths",
         [] {
             // Literal lengths up to 240, then twenty zeros: four past the
             // literals. The rest would make a sound block.
             const Code main(kMainSymbols15, {{'a', 1}, {'b', 1}});
             const Code small = StreamWriter::smallCode();
             StreamWriter w;
             w.header();
             w.blockHeader(1, 2);
             for (std::uint8_t l : small.lengths)
                 w.bits(l, 4);
             for (std::size_t i = 0; i < 240; ++i)
                 w.symbol(small, (17 - main.lengths[i]) % 17);
             w.symbol(small, 18);
             w.bits(0, 5);
             w.lengths(std::vector<std::uint8_t>(kMainSymbols15, 0), main.lengths, 256, kMainSymbols15);
             w.lengths(std::vector<std::uint8_t>(249, 0), std::vector<std::uint8_t>(249, 0), 0, 249);
             w.symbol(main, 'a');
             w.symbol(main, 'b');
             return w.finish();
         }(),
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(decodeOne(c.stream, c.length).has_value());
    }
    // Block types other than verbatim, aligned and stored, after a sound block
    // whose codes would serve.
    const Code main(kMainSymbols15, {{'a', 1}, {'b', 1}});
    for (int type : {0, 4, 5, 6, 7}) {
        SCOPED_TRACE(type);
        StreamWriter w;
        w.header();
        w.verbatim(1, main, noLengths);
        w.symbol(main, 'a');
        w.blockHeader(type, 2);
        w.symbol(main, 'b');
        w.symbol(main, 'b');
        EXPECT_FALSE(decodeOne(w.finish(), 3).has_value());
    }
}

TEST(Lzx, AStreamCutShortIsRefused)
{
    const Bytes whole = knownTableStream(25);
    ASSERT_TRUE(decodeOne(whole, 25).has_value());
    // The stream's last word holds bits it needs: any shorter stream lacks some.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(decodeOne(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)), 25));
    }
    // A stored block's bytes, cut.
    StreamWriter w;
    w.header();
    w.stored(bytesOf("0123456789"));
    const Bytes stored = w.finish();
    for (std::size_t cut = 0; cut < stored.size(); ++cut) {
        SCOPED_TRACE(cut);
        EXPECT_FALSE(decodeOne(Bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(cut)), 10));
    }
}

TEST(Lzx, ADecoderThatFailedWaitsForAReset)
{
    vb::LzxDecoder decoder(15);
    Bytes out(3);
    EXPECT_FALSE(decoder.decodeFrame(Bytes{}, out));
    StreamWriter w;
    w.header();
    w.stored(bytesOf("abc"));
    const Bytes good = w.finish();
    EXPECT_FALSE(decoder.decodeFrame(good, out));
    decoder.reset();
    ASSERT_TRUE(decoder.decodeFrame(good, out));
    EXPECT_EQ(out, bytesOf("abc"));
}

TEST(Lzx, SectionsThatDontHoldTogetherAreRefused)
{
    StreamWriter w;
    w.header();
    w.stored(bytesOf("abc"));
    const Bytes stream = w.finish();
    const auto section = [&stream](std::vector<std::uint64_t> bounds, std::uint64_t length, int windowBits,
                                   std::uint64_t perReset) {
        vb::LzxSection s;
        s.compressed = stream;
        s.frameBounds = std::move(bounds);
        s.expandedLength = length;
        s.windowBits = windowBits;
        s.framesPerReset = perReset;
        return s;
    };
    ASSERT_TRUE(vb::expandLzx(section({0, stream.size()}, 3, 15, 1)).has_value());
    EXPECT_FALSE(vb::expandLzx(section({0, stream.size() + 1}, 3, 15, 1)).has_value()); // past the bytes
    EXPECT_FALSE(vb::expandLzx(section({2, 1}, 3, 15, 1)).has_value());                 // backwards
    EXPECT_FALSE(vb::expandLzx(section({0}, 3, 15, 1)).has_value());                    // a bound short
    EXPECT_FALSE(vb::expandLzx(section({0, stream.size()}, 3, 14, 1)).has_value());     // window too small
    EXPECT_FALSE(vb::expandLzx(section({0, stream.size()}, 3, 22, 1)).has_value());     // window too large
    EXPECT_FALSE(vb::expandLzx(section({0, stream.size()}, 3, 15, 0)).has_value());     // never started
}

namespace {

// A stream as the fuzz entry point reads it: a window of 2^15 bytes, a reset
// before every frame, then each frame's compressed length, decoded length and
// bytes.
QByteArray fuzzStream(const std::vector<std::pair<Bytes, std::uint16_t>>& frames)
{
    QByteArray out(2, '\0');
    for (const auto& [bytes, decoded] : frames) {
        for (const std::size_t n : {bytes.size(), std::size_t(decoded)})
            out.append(char(n & 0xFF)).append(char(n >> 8));
        out.append(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    }
    return out;
}

} // namespace

// Writes streams into the format readers' corpus (see support/FormatCorpus.h).
TEST(LzxCorpus, DISABLED_WriteFormatCorpus)
{
    const Bytes known = knownTableStream(25);
    StreamWriter w;
    w.header();
    w.stored(bytesOf("0123456789"));
    const Bytes stored = w.finish();
    const Bytes cut(known.begin(), known.begin() + static_cast<std::ptrdiff_t>(known.size() / 2));
    const Bytes storedCut(stored.begin(), stored.end() - 4);
    const struct {
        const char* name;
        QByteArray stream;
    } streams[] = {
        {"2frames-known-table-then-stored-block.lzx", fuzzStream({{known, 25}, {stored, 10}})},
        {"1frames-known-table-then-a-cut-one.lzx", fuzzStream({{known, 25}, {cut, 25}})},
        {"0frames-stored-block-cut-short.lzx", fuzzStream({{storedCut, 10}})},
    };
    for (const auto& s : streams)
        EXPECT_TRUE(test_support::keepInCorpus(QStringLiteral("lzx"), QString::fromLatin1(s.name), s.stream))
            << s.name;
}
