#pragma once

// The thirty national flags of the objects lesson, drawn by code: each flag in
// flat, saturated colours (so that a coloured light's AND shows plainly), its
// complex emblems reduced to their main shapes and colours. Flag i (0 to 29)
// is bitmap resource i + 2 at 250 pixels wide, its thumbnail bitmap resource
// i + 32 at 40 pixels wide, and its country's name string resource i + 1.

#include <QImage>
#include <QSize>
#include <QString>

namespace flags {

inline constexpr int kFlagCount = 30;
inline constexpr int kFirstFlagPicture = 2;
inline constexpr int kFirstThumbnailPicture = 32;
inline constexpr int kFirstName = 1;

// The country's name as the picker shows it.
QString flagName(int index);
// 250 x h and 40 x h', as the lesson's table gives them.
QSize flagSize(int index);
QSize thumbnailSize(int index);

// The pictures (RGB32); a null image for an index out of range.
QImage flagPicture(int index);
QImage flagThumbnail(int index);

// Registers the pictures and names under their resource numbers.
void registerFlagResources();

} // namespace flags
