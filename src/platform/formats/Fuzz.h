#pragma once

// Entry points for fuzzing the readers of files that come from outside. Each
// takes the bytes of one file, or of one stream, and runs them through its
// reader the way the program does, with the program's bounds, and says what the
// reader made of them. Whatever the bytes, an entry point returns: a crash, a
// hang, a sanitizer report or memory beyond the reader's bounds is a fault.
//
// The test build replays a corpus of files over them (tests/platform/formats);
// fuzz/ builds a libFuzzer target around each one with clang (-DVESPAL_FUZZ=ON).

#include "platform/formats/HelpText.h"
#include "platform/formats/HttpAnswer.h"
#include "platform/formats/PictureDecoding.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <span>

namespace vb::fuzz {

using Bytes = std::span<const std::uint8_t>;

inline Bytes bytesOf(QByteArrayView bytes)
{
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())};
}

// A compiled help file: true when it opens; its contents, its index and every
// page are then read as the help window reads them.
bool helpFile(Bytes file);

// One page of a help file, or its contents or index list, then the files the
// page may name, each after a NUL byte, named "1", "2"... in their order:
// measured as the help window measures a page before showing it, read as its
// search reads it and parsed as a list; then, when it fits, laid out and drawn
// as the help window lays out a page, its style sheets and pictures answered
// from those files within the page's bounds. How the page fits the window's
// bounds. Laying out wants a QGuiApplication.
PageFit helpPage(Bytes input);

// An LZX stream: the first byte chooses the window size, the second how many
// frames pass between resets; then each frame follows as the length of its
// compressed bytes and the length it decodes to (two bytes each, little-endian;
// 0 decodes to a whole frame), then its compressed bytes. How many frames
// decoded whole.
int lzxStream(Bytes stream);

// A picture file of any format read here, kept as the picture windows keep
// it, within their limits; what its decoder made of it (Unsupported for a
// format not read here).
DecodeStatus picture(Bytes file);

// What a web server sends for one request, then the connection's end. The
// first byte gives the size of the pieces the rest is handed on in, as a socket
// may hand them (1 to 256 bytes); the body may be as large as the version
// file's (64 KiB).
HttpAnswer::State httpAnswer(Bytes answer);

} // namespace vb::fuzz
