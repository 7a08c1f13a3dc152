#pragma once

// What a page shown in the help window may bring in besides its own markup:
// the style sheets it links or imports and its pictures, judged one by one
// against what the page's measure leaves them. Plain bytes in, the text to
// apply and the pictures to draw out.

#include "platform/formats/HelpText.h"

#include <QByteArrayView>
#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>

namespace vb {

// The style sheets a page may bring in, linked or imported, and how deep
// imports may go: the HTML reader follows each import within the one that
// names it, deeper on its stack for each level. Far beyond what any page
// written by hand uses.
inline constexpr int kMaxPageStyleSheets = 64;
inline constexpr int kMaxStyleImportDepth = 8;

// The addresses a style sheet imports ("@import url(a.css)", "@import 'b.css'"), as written.
QList<QByteArray> styleImports(QByteArrayView css);

// The bytes a page's pictures may take once decoded, and the size a picture
// keeps to: room for screens many times over.
inline constexpr qint64 kMaxPagePictureBytes = 64ll * 1024 * 1024;
inline constexpr qint64 kMaxPicturePixels = 16ll * 1024 * 1024;

// The resources of one page as the reader asks for them.
//
// A style sheet is answered while the page's sheets stay within
// kMaxPageStyleSheets, within the selectors the page's markup bears and
// within the length of a page, and while its imports nest no deeper than
// kMaxStyleImportDepth; past any of these it is empty, and so not applied,
// nor anything it imports.
//
// A picture (PNG, JPEG, GIF, BMP or ICO, told by its first bytes) is decoded
// whole while the page's pictures stay within kMaxPagePictureBytes, each
// within kMaxPicturePixels as decoded, whatever a header or an icon's
// directory states; a picture that passes a bound is refused before a pixel
// of it is decoded, and one whose decoding starts is charged to the page
// whether it ends well or not. Each goes through the bounded decoders of the
// picture windows, its transparency kept. Anything else (a picture missing,
// one that doesn't decode or is too large) is a transparent picture of one
// pixel, never a null one: the reader would then look for the picture itself.
class PageResources {
public:
    // `base`: the page's address, which the reader resolves each sheet's address against.
    explicit PageResources(const PageShape& shape = {}, const QUrl& base = {});

    // The text to apply for the sheet at `address` (resolved) whose bytes are `bytes`.
    QString styleSheet(const QUrl& address, QByteArrayView bytes);
    // The picture to draw for the bytes of a picture of the file.
    QImage picture(QByteArrayView bytes);

private:
    QUrl m_base;
    int m_selectorsLeft;
    qsizetype m_styleBytesLeft = kMaxShownPage;
    int m_sheetsLeft = kMaxPageStyleSheets;
    // The import depth of each sheet an answered sheet imports, by its path.
    QHash<QString, int> m_depths;
    qint64 m_pictureBytesLeft = kMaxPagePictureBytes;
};

// The picture drawn in place of one that can't be: transparent, of one pixel.
const QImage& blankPicture();

} // namespace vb
