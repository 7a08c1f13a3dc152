#pragma once

// A reader of icon files (ICO), as help pages show them: the icon's largest
// picture, whatever size the icon's directory states for it, since only what
// is decoded is judged.

#include "platform/formats/PictureDecoding.h"

#include <QByteArrayView>

namespace vb {

// An icon file tells itself by its first six bytes: reserved zero, type 1, and at least one picture.
bool isIconFile(QByteArrayView head);

// Reads the largest picture of an icon file: a PNG file decoded as decodePng
// does, or a bitmap of 1, 4, 8, 24 or 32 bits a pixel with its mask. A
// bitmap's rows come with their alpha (0xAARRGGBB, not premultiplied): a
// 32-bit bitmap's own, or where it has none, 0 where the mask is set and 255
// elsewhere. Every other rule of PictureSink holds.
DecodeStatus decodeIco(QByteArrayView file, PictureSink& sink);

} // namespace vb
