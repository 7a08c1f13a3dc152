#include "platform/formats/Lzx.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>

namespace vb {

namespace {

// The alphabets: the main code has a literal for each byte and eight match
// headers (three bits of length, the rest the offset's slot) per offset slot.
constexpr int kLiterals = 256;
constexpr int kPretreeSymbols = 20;
constexpr int kLengthSymbols = 249;
constexpr int kAlignedSymbols = 8;
constexpr int kMaxSlots = 50;
constexpr int kMaxMainSymbols = kLiterals + 8 * kMaxSlots;
constexpr int kMaxCodeLength = 16;
constexpr int kMinMatch = 2;
// A match header's length field says "longer" with this value: the length code
// adds to it.
constexpr int kLongerMatch = 7;
// Far beyond any help file's section, well within what a QByteArray holds.
constexpr std::uint64_t kMaxExpanded = std::uint64_t{1} << 31;

enum class Block { None = 0, Verbatim = 1, Aligned = 2, Uncompressed = 3 };

// The offset slots: each covers [base, base + 2^extra) of the coded offsets,
// which are the match distance plus two (0 to 2 name the three last distances).
struct Slots {
    std::array<std::uint32_t, kMaxSlots> base{};
    std::array<std::uint8_t, kMaxSlots> extra{};
};

constexpr Slots makeSlots()
{
    Slots s;
    std::uint32_t base = 0;
    for (int i = 0; i < kMaxSlots; ++i) {
        s.base[i] = base;
        s.extra[i] = static_cast<std::uint8_t>(i < 4 ? 0 : std::min(17, i / 2 - 1));
        base += 1u << s.extra[i];
    }
    return s;
}

constexpr Slots kSlots = makeSlots();
static_assert(kSlots.base[30] == 1u << 15 && kSlots.base[42] == 1u << 20 &&
              kSlots.base[49] + (1u << 17) == 1u << 21);

// The slots a window uses: enough for every distance inside it.
int slotsFor(int windowBits)
{
    constexpr std::array<int, 7> counts = {30, 32, 34, 36, 38, 42, 50};
    return counts[static_cast<std::size_t>(windowBits - kLzxMinWindowBits)];
}

// Reads the stream's bits: little-endian 16-bit words, each from its most
// significant bit down. Past the end of the frame's bytes it yields zero bits so
// that a look-ahead near the end works, but taking any of them marks the read
// as failed, for good.
class BitReader {
public:
    explicit BitReader(std::span<const std::uint8_t> input) : m_in(input) {}

    bool ok() const { return !m_failed; }

    // The next `n` bits (1 to 32) without taking them.
    std::uint32_t peek(int n)
    {
        fill();
        return static_cast<std::uint32_t>(m_buffer >> (m_count - n)) & mask(n);
    }
    void skip(int n)
    {
        fill();
        m_count -= n;
        if (m_count < m_pastEnd) {
            m_failed = true;
            m_pastEnd = m_count;
        }
    }
    std::uint32_t read(int n)
    {
        if (n == 0)
            return 0;
        const std::uint32_t value = peek(n);
        skip(n);
        return value;
    }

    // Before stored bytes: padding of 1 to 16 bits up to the next word, then the
    // bytes follow plainly. False when the padding runs past the end.
    bool alignToBytes()
    {
        fill();
        skip(m_count % 16 != 0 ? m_count % 16 : 16);
        if (m_failed)
            return false;
        // Whole words read ahead and not used go back to the input.
        m_pos -= static_cast<std::size_t>((m_count - m_pastEnd) / 8);
        m_buffer = 0;
        m_count = 0;
        m_pastEnd = 0;
        return true;
    }
    // Stored bytes, after alignToBytes(); false when fewer are left.
    bool readBytes(std::uint8_t* out, std::size_t n)
    {
        if (m_count != 0 || n > m_in.size() - m_pos) {
            m_failed = true;
            return false;
        }
        if (n)
            std::memcpy(out, m_in.data() + m_pos, n);
        m_pos += n;
        return true;
    }

private:
    static std::uint32_t mask(int n) { return n >= 32 ? ~0u : (1u << n) - 1; }
    void fill()
    {
        while (m_count <= 48) {
            std::uint64_t word = 0;
            if (m_in.size() - m_pos >= 2) {
                word = m_in[m_pos] | static_cast<std::uint64_t>(m_in[m_pos + 1]) << 8;
                m_pos += 2;
            } else {
                m_pastEnd += 16;
            }
            m_buffer = m_buffer << 16 | word;
            m_count += 16;
        }
    }

    std::span<const std::uint8_t> m_in;
    std::size_t m_pos = 0;      // the next byte to load
    std::uint64_t m_buffer = 0; // its low m_count bits are the next ones, first the highest
    int m_count = 0;
    int m_pastEnd = 0; // how many of the last bits loaded lie past the end
    bool m_failed = false;
};

// A canonical Huffman code given by its code lengths. Shorter codes come
// first, and among codes of one length the smaller symbol first.
class Huffman {
public:
    // False when the lengths don't make a code: some too long, or more codes
    // than the lengths leave room for, or room left unused. No code at all
    // (every length zero) is allowed; a block that uses such a code is damaged.
    bool build(std::span<const std::uint8_t> lengths)
    {
        m_count.fill(0);
        m_fast.fill(0);
        for (const std::uint8_t length : lengths) {
            if (length > kMaxCodeLength)
                return false;
            ++m_count[length];
        }
        m_empty = m_count[0] == lengths.size();
        if (m_empty)
            return true;
        int room = 1;
        for (int length = 1; length <= kMaxCodeLength; ++length) {
            room = room * 2 - m_count[length];
            if (room < 0)
                return false;
        }
        if (room != 0)
            return false;
        std::array<int, kMaxCodeLength + 2> next{};
        for (int length = 1; length <= kMaxCodeLength; ++length)
            next[length + 1] = next[length] + m_count[length];
        for (std::size_t symbol = 0; symbol < lengths.size(); ++symbol)
            if (lengths[symbol] != 0)
                m_symbols[next[lengths[symbol]]++] = static_cast<std::uint16_t>(symbol);
        // The codes of up to kFastBits bits, looked up by the next kFastBits bits.
        unsigned code = 0;
        int index = 0;
        for (int length = 1; length <= kFastBits; ++length) {
            for (int i = 0; i < m_count[length]; ++i, ++code, ++index) {
                const unsigned from = code << (kFastBits - length);
                const unsigned to = (code + 1) << (kFastBits - length);
                const auto entry = static_cast<std::uint16_t>(m_symbols[index] << 5 | length);
                std::fill(m_fast.begin() + from, m_fast.begin() + to, entry);
            }
            code <<= 1;
        }
        return true;
    }

    // The next symbol; -1 when there is no code or the bits run out.
    int decode(BitReader& bits) const
    {
        if (m_empty)
            return -1;
        const std::uint32_t next = bits.peek(kMaxCodeLength);
        if (const std::uint16_t entry = m_fast[next >> (kMaxCodeLength - kFastBits)]) {
            bits.skip(entry & 31);
            return bits.ok() ? entry >> 5 : -1;
        }
        // A longer code: walk the lengths. The code is complete, so some length matches.
        int code = 0, first = 0, index = 0;
        for (int length = 1; length <= kMaxCodeLength; ++length) {
            code |= static_cast<int>(next >> (kMaxCodeLength - length)) & 1;
            const int count = m_count[length];
            if (code - first < count) {
                bits.skip(length);
                return bits.ok() ? m_symbols[index + code - first] : -1;
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        return -1;
    }

private:
    static constexpr int kFastBits = 8;
    std::array<std::uint16_t, kMaxCodeLength + 1> m_count{};
    std::array<std::uint16_t, kMaxMainSymbols> m_symbols{};
    std::array<std::uint16_t, 1 << kFastBits> m_fast{}; // symbol << 5 | length; 0: a longer code
    bool m_empty = true;
};

// What starts afresh with each stream.
struct StreamState {
    std::size_t position = 0;  // where the next byte goes in the window
    std::uint64_t decoded = 0; // bytes decoded since the stream began
    bool headerRead = false;
    bool translating = false; // the stream asked for call translation
    std::uint32_t translationSize = 0;
    Block block = Block::None;
    std::uint32_t blockLength = 0;
    std::uint32_t blockLeft = 0;
    std::array<std::uint32_t, 3> recent{1, 1, 1}; // the last three match distances
    std::array<std::uint8_t, kMaxMainSymbols> mainLengths{};
    std::array<std::uint8_t, kLengthSymbols> lengthLengths{};
    Huffman mainCode, lengthCode, alignedCode;
    bool failed = false;
};

} // namespace

struct LzxDecoder::State : StreamState {
    explicit State(int windowBits)
        : window(std::size_t{1} << windowBits), mainSymbols(kLiterals + 8 * slotsFor(windowBits))
    {
    }
    void restart() { static_cast<StreamState&>(*this) = StreamState(); }

    bool readHeader(BitReader& bits);
    bool readBlockHeader(BitReader& bits);
    bool readLengths(BitReader& bits, std::uint8_t* lengths, int from, int to);
    bool decodeTo(BitReader& bits, std::size_t stop, std::size_t frameEnd);
    bool decodeCompressed(BitReader& bits, std::size_t stop, std::size_t limit);
    bool copyStored(BitReader& bits, std::size_t end);
    void translateCalls(std::span<std::uint8_t> out, std::uint64_t start) const;

    std::vector<std::uint8_t> window; // its bytes outlive a restart, but no match reaches them
    const int mainSymbols;
    std::array<std::uint8_t, kLzxFrame> frame{}; // a frame's bytes while its calls are translated
};

bool LzxDecoder::State::readHeader(BitReader& bits)
{
    translating = bits.read(1) != 0;
    if (translating) {
        const std::uint32_t high = bits.read(16);
        translationSize = high << 16 | bits.read(16);
    }
    headerRead = true;
    return bits.ok();
}

// A code's lengths, each given by how it differs from the same length in the
// previous block, with runs of zeros or of one value; the symbols that say so
// are read with a small code sent just before.
bool LzxDecoder::State::readLengths(BitReader& bits, std::uint8_t* lengths, int from, int to)
{
    std::array<std::uint8_t, kPretreeSymbols> preLengths{};
    for (std::uint8_t& l : preLengths)
        l = static_cast<std::uint8_t>(bits.read(4));
    Huffman pretree;
    if (!bits.ok() || !pretree.build(preLengths))
        return false;
    const auto changed = [](std::uint8_t old, int delta) {
        return static_cast<std::uint8_t>((old + 17 - delta) % 17);
    };
    int i = from;
    while (i < to) {
        const int symbol = pretree.decode(bits);
        if (symbol < 0)
            return false;
        if (symbol <= 16) {
            lengths[i] = changed(lengths[i], symbol);
            ++i;
            continue;
        }
        int run = 0;
        std::uint8_t value = 0;
        if (symbol == 17) {
            run = 4 + static_cast<int>(bits.read(4));
        } else if (symbol == 18) {
            run = 20 + static_cast<int>(bits.read(5));
        } else {
            run = 4 + static_cast<int>(bits.read(1));
            const int delta = pretree.decode(bits);
            if (delta < 0 || delta > 16)
                return false;
            value = changed(lengths[i], delta);
        }
        // A run may not spill past the lengths this list gives.
        if (!bits.ok() || run > to - i)
            return false;
        std::fill(lengths + i, lengths + i + run, value);
        i += run;
    }
    return true;
}

bool LzxDecoder::State::readBlockHeader(BitReader& bits)
{
    const auto type = static_cast<Block>(bits.read(3));
    const std::uint32_t high = bits.read(16);
    blockLength = high << 8 | bits.read(8);
    blockLeft = blockLength;
    block = type;
    // An empty block says nothing: only a damaged stream holds one.
    if (!bits.ok() || blockLength == 0)
        return false;
    switch (type) {
    case Block::Aligned: {
        std::array<std::uint8_t, kAlignedSymbols> aligned{};
        for (std::uint8_t& l : aligned)
            l = static_cast<std::uint8_t>(bits.read(3));
        if (!bits.ok() || !alignedCode.build(aligned))
            return false;
        [[fallthrough]];
    }
    case Block::Verbatim:
        return readLengths(bits, mainLengths.data(), 0, kLiterals) &&
               readLengths(bits, mainLengths.data(), kLiterals, mainSymbols) &&
               mainCode.build(std::span(mainLengths.data(), static_cast<std::size_t>(mainSymbols))) &&
               readLengths(bits, lengthLengths.data(), 0, kLengthSymbols) && lengthCode.build(lengthLengths);
    case Block::Uncompressed: {
        std::array<std::uint8_t, 12> stored{};
        if (!bits.alignToBytes() || !bits.readBytes(stored.data(), stored.size()))
            return false;
        for (std::size_t r = 0; r < recent.size(); ++r)
            recent[r] = qFromLittleEndian<std::uint32_t>(stored.data() + 4 * r);
        return true;
    }
    case Block::None:
    default:
        return false;
    }
}

// The stream up to window position `stop`, in the frame that ends at `frameEnd`:
// the blocks' headers and their contents.
bool LzxDecoder::State::decodeTo(BitReader& bits, std::size_t stop, std::size_t frameEnd)
{
    while (position < stop) {
        if (blockLeft == 0) {
            // A stored block of odd length is followed by a byte of padding,
            // unless the frame ended with it.
            std::uint8_t pad = 0;
            if (block == Block::Uncompressed && blockLength % 2 != 0 && !bits.readBytes(&pad, 1))
                return false;
            if (!readBlockHeader(bits))
                return false;
        }
        const std::size_t before = position;
        const std::size_t runStop = before + std::min<std::size_t>(blockLeft, stop - before);
        // A short last frame may have been compressed whole: its last match may
        // run on past the bytes wanted, not past the frame or the block.
        const std::size_t limit = before + std::min<std::size_t>(blockLeft, frameEnd - before);
        if (!(block == Block::Uncompressed ? copyStored(bits, runStop)
                                           : decodeCompressed(bits, runStop, limit)))
            return false;
        blockLeft -= static_cast<std::uint32_t>(position - before);
    }
    // Padding after a stored block that ends the frame lies among the frame's bytes.
    if (blockLeft == 0 && block == Block::Uncompressed && position == frameEnd)
        block = Block::None;
    return true;
}

// Literals and matches up to window position `stop`; no match may pass `limit`.
bool LzxDecoder::State::decodeCompressed(BitReader& bits, std::size_t stop, std::size_t limit)
{
    const std::size_t windowMask = window.size() - 1;
    while (position < stop) {
        const int symbol = mainCode.decode(bits);
        if (symbol < 0)
            return false;
        if (symbol < kLiterals) {
            window[position++] = static_cast<std::uint8_t>(symbol);
            ++decoded;
            continue;
        }
        const int header = symbol - kLiterals;
        const int slot = header >> 3;
        std::size_t length = static_cast<std::size_t>(header & 7) + kMinMatch;
        if ((header & 7) == kLongerMatch) {
            const int more = lengthCode.decode(bits);
            if (more < 0)
                return false;
            length += static_cast<std::size_t>(more);
        }
        std::uint32_t distance = 0;
        if (slot < 3) {
            // One of the three last distances, brought to the front.
            distance = recent[static_cast<std::size_t>(slot)];
            std::swap(recent[0], recent[static_cast<std::size_t>(slot)]);
        } else {
            const int extra = kSlots.extra[static_cast<std::size_t>(slot)];
            std::uint32_t coded = kSlots.base[static_cast<std::size_t>(slot)];
            if (block == Block::Aligned && extra >= 3) {
                // The offset's lowest three bits come from the aligned code.
                coded += bits.read(extra - 3) << 3;
                const int low = alignedCode.decode(bits);
                if (low < 0)
                    return false;
                coded += static_cast<std::uint32_t>(low);
            } else {
                coded += bits.read(extra);
            }
            distance = coded - 2;
            recent = {distance, recent[0], recent[1]};
        }
        if (!bits.ok())
            return false;
        // The match lies among the bytes decoded since the stream began, inside
        // the window, and ends by `limit`.
        if (distance == 0 || distance > decoded || distance >= window.size() || length > limit - position)
            return false;
        std::size_t from = (position - distance) & windowMask;
        for (std::size_t k = 0; k < length; ++k) {
            window[position++] = window[from];
            from = (from + 1) & windowMask;
        }
        decoded += length;
    }
    return true;
}

bool LzxDecoder::State::copyStored(BitReader& bits, std::size_t end)
{
    const std::size_t n = end - position;
    if (!bits.readBytes(window.data() + position, n))
        return false;
    position += n;
    decoded += n;
    return true;
}

// Undoes the compressor's change to x86 calls: the four bytes after each 0xE8
// byte hold an absolute target, made relative to the byte's position in the
// stream again. `start` is the frame's position in the stream.
void LzxDecoder::State::translateCalls(std::span<std::uint8_t> out, std::uint64_t start) const
{
    // Only the first gigabyte of a stream is translated, and never a frame's last ten bytes.
    if (out.size() <= 10 || start >= (std::uint64_t{1} << 30))
        return;
    for (std::size_t i = 0; i < out.size() - 10;) {
        if (out[i] != 0xe8) {
            ++i;
            continue;
        }
        const auto value = qFromLittleEndian<std::int32_t>(out.data() + i + 1);
        const auto here = static_cast<std::int64_t>(start + i);
        if (value >= -here && value < static_cast<std::int64_t>(translationSize)) {
            const std::int64_t relative = value >= 0 ? value - here : value + std::int64_t{translationSize};
            qToLittleEndian(static_cast<std::uint32_t>(relative), out.data() + i + 1);
        }
        i += 5;
    }
}

LzxDecoder::LzxDecoder(int windowBits)
    : m(std::make_unique<State>(std::clamp(windowBits, kLzxMinWindowBits, kLzxMaxWindowBits)))
{
}

LzxDecoder::~LzxDecoder() = default;

void LzxDecoder::reset()
{
    m->restart();
}

bool LzxDecoder::decodeFrame(std::span<const std::uint8_t> input, std::span<std::uint8_t> output)
{
    State& s = *m;
    // Frames start at whole frames of the window, so none wraps around its end.
    if (s.failed || output.size() > kLzxFrame || s.position % kLzxFrame != 0) {
        s.failed = true;
        return false;
    }
    BitReader bits(input);
    const std::size_t frameStart = s.position;
    const std::size_t frameEnd = frameStart + kLzxFrame;
    const std::uint64_t streamAt = s.decoded;
    if (!(s.headerRead || s.readHeader(bits)) || !s.decodeTo(bits, frameStart + output.size(), frameEnd)) {
        s.failed = true;
        return false;
    }
    if (!s.translating) {
        std::memcpy(output.data(), s.window.data() + frameStart, output.size());
        s.position &= s.window.size() - 1;
        return true;
    }
    // A short last frame is compressed whole as a rule, and its calls translated
    // as in a whole frame: those near the end of the bytes wanted need the bytes
    // after them. Without those bytes the frame is translated as it is, and is
    // the last this decoder gives.
    std::size_t length = output.size();
    if (length < kLzxFrame) {
        if (s.decodeTo(bits, frameEnd, frameEnd))
            length = kLzxFrame;
        else
            s.failed = true;
    }
    const std::span<std::uint8_t> frame(s.frame.data(), length);
    std::memcpy(frame.data(), s.window.data() + frameStart, length);
    s.translateCalls(frame, streamAt);
    std::memcpy(output.data(), frame.data(), output.size());
    s.position &= s.window.size() - 1;
    return true;
}

std::optional<QByteArray> expandLzx(const LzxSection& section)
{
    if (section.windowBits < kLzxMinWindowBits || section.windowBits > kLzxMaxWindowBits ||
        section.framesPerReset == 0 || section.expandedLength > kMaxExpanded)
        return std::nullopt;
    const std::uint64_t frames = (section.expandedLength + kLzxFrame - 1) / kLzxFrame;
    if (section.frameBounds.size() != frames + 1)
        return std::nullopt;
    QByteArray out(static_cast<qsizetype>(section.expandedLength), Qt::Uninitialized);
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
    LzxDecoder decoder(section.windowBits);
    for (std::uint64_t f = 0; f < frames; ++f) {
        const std::uint64_t from = section.frameBounds[f];
        const std::uint64_t to = section.frameBounds[f + 1];
        if (from > to || to > section.compressed.size())
            return std::nullopt;
        if (f % section.framesPerReset == 0)
            decoder.reset();
        const std::uint64_t at = f * kLzxFrame;
        const std::size_t length =
            static_cast<std::size_t>(std::min<std::uint64_t>(kLzxFrame, section.expandedLength - at));
        if (!decoder.decodeFrame(section.compressed.subspan(from, to - from), std::span(bytes + at, length)))
            return std::nullopt;
    }
    return out;
}

} // namespace vb
