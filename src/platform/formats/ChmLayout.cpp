#include "platform/formats/ChmLayout.h"

#include "platform/formats/Lzx.h"

#include <QHash>
#include <QtEndian>

#include <bit>
#include <cstring>
#include <vector>

namespace vb {

namespace {

// Sizes of the fixed records.
constexpr quint64 kFileHeaderV2 = 0x58;
constexpr quint64 kFileHeaderV3 = 0x60;
constexpr quint64 kDirectoryHeader = 0x54;
constexpr quint64 kListingChunkHeader = 0x14; // a chunk of directory entries
constexpr quint64 kIndexChunkHeader = 0x08;   // a chunk of the index over them
constexpr quint64 kResetTableHeader = 0x28;
// Directory chunks: the compilers write 4 KiB; anything outside this range is damage.
constexpr quint64 kMinChunk = 0x100;
constexpr quint64 kMaxChunk = 0x10000;
// Limits on a name, and on a compressed frame beyond its expanded length
// (bytes that don't compress take a little more room than they fill); past
// them a file is damaged.
constexpr quint64 kMaxName = 512;
constexpr quint64 kFrame = kLzxFrame;
constexpr quint64 kFrameSlack = 6144;

const QByteArray kContentName = QByteArrayLiteral("::DataSpace/Storage/MSCompressed/Content");
const QByteArray kControlName = QByteArrayLiteral("::DataSpace/Storage/MSCompressed/ControlData");
const QByteArray kResetTableName =
    QByteArrayLiteral("::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
                      "InstanceData/ResetTable");

// [offset, offset + length) lies within `size`, without overflow.
bool inside(quint64 offset, quint64 length, quint64 size)
{
    return offset <= size && length <= size - offset;
}

// Little-endian reads from a byte range known to hold them.
class Bytes {
public:
    Bytes(const char* data, quint64 size) : m_data(reinterpret_cast<const uchar*>(data)), m_size(size) {}
    quint64 size() const { return m_size; }
    bool has(quint64 offset, quint64 length) const { return inside(offset, length, m_size); }
    quint32 u32(quint64 at) const { return qFromLittleEndian<quint32>(m_data + at); }
    qint32 i32(quint64 at) const { return qFromLittleEndian<qint32>(m_data + at); }
    quint64 u64(quint64 at) const { return qFromLittleEndian<quint64>(m_data + at); }
    bool tagIs(quint64 at, const char* tag) const
    {
        return has(at, 4) && std::memcmp(m_data + at, tag, 4) == 0;
    }
    const uchar* at(quint64 offset) const { return m_data + offset; }

    // A variable-length number, seven bits a byte, most significant first; false
    // when it runs past `end` or past nine bytes.
    bool number(quint64& pos, quint64 end, quint64& value) const
    {
        value = 0;
        for (int n = 0; n < 9; ++n) {
            if (pos >= end)
                return false;
            const uchar c = m_data[pos++];
            value = value << 7 | (c & 0x7f);
            if (c < 0x80)
                return true;
        }
        return false;
    }

private:
    const uchar* m_data;
    quint64 m_size;
};

enum class ChunkKind { Listing, Index };

struct Chunk {
    ChunkKind kind = ChunkKind::Listing;
    qint32 next = -1;              // listing chunks: the next one in the chain
    std::vector<quint64> children; // index chunks: the chunks they point to
};

// A name: none holds a zero byte (names are compared as strings, without regard
// to ASCII case).
bool readName(const Bytes& b, quint64& pos, quint64 end, QByteArray& name)
{
    quint64 length = 0;
    if (!b.number(pos, end, length) || length == 0 || length > kMaxName || !inside(pos, length, end))
        return false;
    name = QByteArray(reinterpret_cast<const char*>(b.at(pos)), static_cast<qsizetype>(length));
    pos += length;
    return !name.contains('\0');
}

bool readChunk(const Bytes& b, quint64 base, quint64 chunkLength, quint64 chunkCount, Chunk& chunk,
               ChmLayout& layout)
{
    QHash<QByteArray, ChmObject>& entries = layout.objects;
    if (b.tagIs(base, "PMGL")) {
        chunk.kind = ChunkKind::Listing;
        const quint64 freeSpace = b.u32(base + 4);
        if (freeSpace > chunkLength - kListingChunkHeader)
            return false;
        chunk.next = b.i32(base + 16);
        if (chunk.next < -1 || (chunk.next >= 0 && quint64(chunk.next) >= chunkCount))
            return false;
        const quint64 end = base + chunkLength - freeSpace;
        quint64 pos = base + kListingChunkHeader;
        while (pos < end) {
            QByteArray name;
            ChmObject e;
            if (!readName(b, pos, end, name) || !b.number(pos, end, e.section) ||
                !b.number(pos, end, e.start) || !b.number(pos, end, e.length))
                return false;
            // One name listed again: the same object twice is read once; two
            // objects of one name are refused, as a look-up could find either.
            const QByteArray key = name.toLower();
            if (const auto first = entries.constFind(key); first != entries.cend()) {
                if (first->length != e.length)
                    return false;
                layout.repeated.push_back({*first, e});
                continue;
            }
            entries.insert(key, e);
            layout.names.push_back(name);
        }
        return pos == end;
    }
    if (b.tagIs(base, "PMGI")) {
        chunk.kind = ChunkKind::Index;
        const quint64 freeSpace = b.u32(base + 4);
        if (freeSpace > chunkLength - kIndexChunkHeader)
            return false;
        const quint64 end = base + chunkLength - freeSpace;
        quint64 pos = base + kIndexChunkHeader;
        while (pos < end) {
            QByteArray name;
            quint64 child = 0;
            if (!readName(b, pos, end, name) || !b.number(pos, end, child) || child >= chunkCount)
                return false;
            chunk.children.push_back(child);
        }
        return pos == end;
    }
    return false;
}

// The index chunks make a tree from the root down: a walk down from it that
// came back to a chunk it has passed would walk for ever. Such a file is damaged.
bool indexHasNoLoop(const std::vector<Chunk>& chunks, quint64 root)
{
    enum State : uchar { Unseen, OnPath, Done };
    std::vector<State> state(chunks.size(), Unseen);
    // Each frame: a chunk and the next of its children to visit.
    std::vector<std::pair<quint64, std::size_t>> path{{root, 0}};
    state[root] = OnPath;
    while (!path.empty()) {
        auto& [chunk, nextChild] = path.back();
        const Chunk& c = chunks[chunk];
        if (c.kind != ChunkKind::Index || nextChild == c.children.size()) {
            state[chunk] = Done;
            path.pop_back();
            continue;
        }
        const quint64 child = c.children[nextChild++];
        if (state[child] == OnPath)
            return false;
        if (state[child] == Unseen) {
            state[child] = OnPath;
            path.push_back({child, 0});
        }
    }
    return true;
}

// The listing chunks make one chain from the head, which ends and holds listing
// chunks only.
bool listingChainEnds(const std::vector<Chunk>& chunks, quint64 head)
{
    std::vector<bool> seen(chunks.size(), false);
    qint64 at = static_cast<qint64>(head);
    while (at != -1) {
        if (seen[at] || chunks[at].kind != ChunkKind::Listing)
            return false;
        seen[at] = true;
        at = chunks[at].next;
    }
    return true;
}

// The compressed section: its control data, its reset table (where each frame
// of 32 KiB starts among the compressed bytes) and its bytes.
bool compressionSound(const Bytes& b, quint64 dataOffset, const ChmObject& control,
                      const ChmObject& resetTable, const ChmObject& content, ChmLayout& layout)
{
    // These three objects are stored plainly, at these lengths.
    if (control.section != 0 || resetTable.section != 0 || content.section != 0)
        return false;
    if (control.length != 0x18 && control.length != 0x1c)
        return false;
    const quint64 c = dataOffset + control.start;
    if (!b.tagIs(c + 4, "LZXC"))
        return false;
    const quint32 version = b.u32(c + 8);
    quint64 resetInterval = b.u32(c + 12);
    quint64 window = b.u32(c + 16);
    const quint64 windowsPerReset = b.u32(c + 20);
    if (version == 2) {
        resetInterval *= kFrame;
        window *= kFrame;
    } else if (version != 1) {
        return false;
    }
    // Windows of 32 KiB to 2 MiB, a power of two; the decoder starts afresh
    // after a whole number of half windows, times the windows per reset.
    if (window < (1u << kLzxMinWindowBits) || window > (1u << kLzxMaxWindowBits) ||
        (window & (window - 1)) != 0)
        return false;
    if (resetInterval == 0 || resetInterval > 0xffffffffu || resetInterval % (window / 2) != 0)
        return false;
    const quint64 framesPerReset = resetInterval / (window / 2) * windowsPerReset;
    if (framesPerReset == 0 || framesPerReset > 0x7fffffff)
        return false;

    if (resetTable.length < kResetTableHeader)
        return false;
    const quint64 t = dataOffset + resetTable.start;
    const quint32 tableVersion = b.u32(t);
    const quint64 frameCount = b.u32(t + 4);
    const quint64 tableOffset = b.u32(t + 12);
    const quint64 expanded = b.u64(t + 16);
    const quint64 compressedLength = b.u64(t + 24);
    const quint64 frameLength = b.u64(t + 32);
    if (tableVersion != 2 || frameLength != kFrame || expanded > kMaxExpandedSection)
        return false;
    if (compressedLength > content.length)
        return false;
    // One start per frame, and at most one more: some compilers close the table
    // with the compressed length.
    const quint64 framesNeeded = (expanded + kFrame - 1) / kFrame;
    if (frameCount < framesNeeded || frameCount > framesNeeded + 1)
        return false;
    if (tableOffset < kResetTableHeader || !inside(tableOffset, frameCount * 8, resetTable.length))
        return false;
    // A frame's compressed bytes run from its start to the next frame's start,
    // the last frame's up to the compressed length.
    layout.frameBounds.clear();
    for (quint64 i = 0; i < framesNeeded; ++i) {
        const quint64 start = b.u64(t + tableOffset + i * 8);
        const quint64 end = i + 1 < frameCount ? b.u64(t + tableOffset + (i + 1) * 8) : compressedLength;
        if ((i == 0 && start != 0) || start > end || end > compressedLength ||
            end - start > kFrame + kFrameSlack)
            return false;
        layout.frameBounds.push_back(start);
        if (i + 1 == framesNeeded)
            layout.frameBounds.push_back(end);
    }
    if (framesNeeded == 0)
        layout.frameBounds.push_back(0);
    layout.compressed = true;
    layout.expandedLength = expanded;
    layout.compressedOffset = dataOffset + content.start;
    layout.compressedLength = compressedLength;
    layout.windowBits = std::countr_zero(window);
    layout.framesPerReset = framesPerReset;
    return true;
}

} // namespace

std::optional<ChmLayout> checkChmLayout(const QByteArray& file)
{
    const Bytes b(file.constData(), static_cast<quint64>(file.size()));
    // The file header; any help file is longer than its longer form.
    if (!b.has(0, kFileHeaderV3) || !b.tagIs(0, "ITSF"))
        return std::nullopt;
    const qint32 version = b.i32(4);
    const quint64 headerLength = b.u32(8);
    if ((version != 2 && version != 3) || headerLength < (version == 3 ? kFileHeaderV3 : kFileHeaderV2) ||
        headerLength > b.size())
        return std::nullopt;
    const quint64 sectionOffset = b.u64(0x38);
    const quint64 sectionLength = b.u64(0x40);
    const quint64 directoryOffset = b.u64(0x48);
    const quint64 directoryLength = b.u64(0x50);
    if (!inside(sectionOffset, sectionLength, b.size()) ||
        !inside(directoryOffset, directoryLength, b.size()))
        return std::nullopt;
    const quint64 dataOffset = version == 3 ? b.u64(0x58) : directoryOffset + directoryLength;
    if (dataOffset > b.size())
        return std::nullopt;

    // The directory header, then its chunks.
    if (directoryLength < kDirectoryHeader || !b.tagIs(directoryOffset, "ITSP") ||
        b.i32(directoryOffset + 4) != 1 || b.u32(directoryOffset + 8) != kDirectoryHeader)
        return std::nullopt;
    const quint64 chunkLength = b.u32(directoryOffset + 0x10);
    const qint32 root = b.i32(directoryOffset + 0x1c);
    const qint32 head = b.i32(directoryOffset + 0x20);
    if (chunkLength < kMinChunk || chunkLength > kMaxChunk ||
        (directoryLength - kDirectoryHeader) % chunkLength)
        return std::nullopt;
    const quint64 chunkCount = (directoryLength - kDirectoryHeader) / chunkLength;
    if (chunkCount == 0 || head < 0 || quint64(head) >= chunkCount || root < -1 ||
        (root >= 0 && quint64(root) >= chunkCount))
        return std::nullopt;
    std::vector<Chunk> chunks(chunkCount);
    ChmLayout layout;
    QHash<QByteArray, ChmObject>& entries = layout.objects;
    for (quint64 i = 0; i < chunkCount; ++i)
        if (!readChunk(b, directoryOffset + kDirectoryHeader + i * chunkLength, chunkLength, chunkCount,
                       chunks[i], layout))
            return std::nullopt;
    if (!listingChainEnds(chunks, quint64(head)) || !indexHasNoLoop(chunks, quint64(root < 0 ? head : root)))
        return std::nullopt;

    // Every object stored plainly lies in the file; a compressed one needs the
    // compressed section, sound, and lies within its expanded length.
    const auto control = entries.constFind(kControlName.toLower());
    const auto resetTable = entries.constFind(kResetTableName.toLower());
    const auto content = entries.constFind(kContentName.toLower());
    std::vector<ChmObject> all(entries.cbegin(), entries.cend());
    for (const auto& r : layout.repeated)
        all.push_back(r.second);
    for (const ChmObject& e : all) {
        if (e.section > 1)
            return std::nullopt;
        if (e.section == 0 && (e.start > b.size() || !inside(dataOffset + e.start, e.length, b.size())))
            return std::nullopt;
    }
    const bool hasSection =
        control != entries.cend() && resetTable != entries.cend() && content != entries.cend();
    if (hasSection && !compressionSound(b, dataOffset, *control, *resetTable, *content, layout))
        return std::nullopt;
    layout.dataOffset = dataOffset;
    for (const ChmObject& e : all)
        if (e.section == 1 && (!layout.compressed || !inside(e.start, e.length, layout.expandedLength)))
            return std::nullopt;
    return layout;
}

} // namespace vb
