#pragma once

// The structure of a compiled help file, checked whole before anything is read
// from it: its headers, its directory and the description of its compressed
// section. Every value the reader relies on is checked here, against the others
// and against the file's length, so that a wrong one can't make it divide by
// zero, read outside the file or loop for ever. The compressed bytes themselves
// are checked as they are expanded.

#include <QByteArray>
#include <QHash>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vb {

// Where an object lies: section 0 is the file itself, from the layout's data
// offset on; section 1 the compressed section once expanded.
struct ChmObject {
    quint64 section = 0;
    quint64 start = 0;
    quint64 length = 0;
};

struct ChmLayout {
    // The names of every object, in the order of the directory's chunks.
    std::vector<QByteArray> names;
    // Every object, by its name in ASCII lower case: names are looked up
    // without regard to case.
    QHash<QByteArray, ChmObject> objects;
    // Names the directory lists again, each with the first entry and the later
    // one: the compiler stores a file twice when its project names it twice (as
    // a list and as a file). The two must hold the same bytes; only a reader
    // holding both sections can tell.
    std::vector<std::pair<ChmObject, ChmObject>> repeated;
    // Where the starts of the objects of section 0 count from.
    quint64 dataOffset = 0;

    // The file keeps some objects in its compressed section.
    bool compressed = false;
    // The length of that section once expanded.
    quint64 expandedLength = 0;
    // Its compressed bytes in the file, where each frame's bytes start among them
    // (with the end of the last frame's), the window's size as a power of two, and
    // how many frames the decoder goes before it starts afresh.
    quint64 compressedOffset = 0;
    quint64 compressedLength = 0;
    std::vector<std::uint64_t> frameBounds;
    int windowBits = 0;
    quint64 framesPerReset = 0;
};

// The largest help file read at all, and the largest expanded section: far
// beyond any help file, small enough to read and expand in a moment.
inline constexpr qint64 kMaxHelpFile = 64ll * 1024 * 1024;
inline constexpr quint64 kMaxExpandedSection = 64ull * 1024 * 1024;

// The layout of `file` when every header, directory chunk and entry, the
// compression's control data and its reset table are sound and lie inside the
// file; nullopt when the file is damaged.
std::optional<ChmLayout> checkChmLayout(const QByteArray& file);

} // namespace vb
