#pragma once

// Expanding the compressed section of a compiled help file. Its bytes are an
// LZX stream cut into frames of 32 KiB of output each; a table gives where each
// frame's compressed bytes begin, and the decoder starts afresh every so many
// frames. The bytes come from a file anyone can change: every read stays inside
// the frame's bytes, every match inside what was decoded, every Huffman code is
// checked whole, and a stream that breaks any rule of the format is damage.

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace vb {

// The output of one frame, and the window sizes the format allows (as powers of two).
inline constexpr std::size_t kLzxFrame = 0x8000;
inline constexpr int kLzxMinWindowBits = 15;
inline constexpr int kLzxMaxWindowBits = 21;

// One stream, decoded a frame at a time.
class LzxDecoder {
public:
    // `windowBits` between kLzxMinWindowBits and kLzxMaxWindowBits.
    explicit LzxDecoder(int windowBits);
    ~LzxDecoder();
    LzxDecoder(const LzxDecoder&) = delete;
    LzxDecoder& operator=(const LzxDecoder&) = delete;

    // Starts a new stream: nothing decoded before can be referred to, the
    // stream's header comes next.
    void reset();
    // Decodes the next frame from its compressed bytes into `output`, which the
    // frame fills exactly (kLzxFrame bytes, fewer only for the last frame before
    // a reset). False when the bytes are damaged: they end too soon, name a block
    // or a code that can't be, or a match outside what was decoded. After a
    // failure only reset() makes the decoder usable again.
    bool decodeFrame(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);

private:
    struct State;
    std::unique_ptr<State> m;
};

// A whole compressed section.
struct LzxSection {
    std::span<const std::uint8_t> compressed;
    // Frame i's compressed bytes are [frameBounds[i], frameBounds[i + 1]): one
    // more bound than there are frames.
    std::vector<std::uint64_t> frameBounds;
    std::uint64_t expandedLength = 0;
    int windowBits = kLzxMinWindowBits;
    // The decoder starts afresh before frame 0 and every this many frames.
    std::uint64_t framesPerReset = 1;
};

// The expanded bytes, exactly `expandedLength` of them; nullopt when the section
// is damaged or its description doesn't hold together.
std::optional<QByteArray> expandLzx(const LzxSection& section);

} // namespace vb
