#pragma once

// The structure of a compiled help file, checked before the CHM library reads
// it. The library trusts the file's headers, its directory and the data of its
// compressed section: a wrong value there divides by zero, reads outside its
// buffers or loops for ever. Every value it relies on is checked here, against
// the others and against the file's length, so that only a file it can read
// safely ever reaches it.

#include <QByteArray>

#include <optional>
#include <vector>

namespace vb {

struct ChmLayout {
    // The file keeps some objects in its compressed section.
    bool compressed = false;
    // The length of that section once expanded.
    quint64 expandedLength = 0;
    // The names of every object, in the order of the directory's chunks.
    std::vector<QByteArray> names;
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
