#pragma once

// Helpers shared by the surface's source files; not part of its interface.

#include "platform/surface/Surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <numbers>
#include <vector>

namespace vb::surface_detail {

inline constexpr double TwoPi = 2.0 * std::numbers::pi;
// Continuous pixel positions are kept within this range before rounding to
// int; farther points are off the surface anyway.
inline constexpr double FarAway = 1.0e8;

// Nearest pixel of a continuous position, halves to even; the far edge of the
// area (exactly `extent`) belongs to the last pixel.
inline int roundPixel(double p, int extent)
{
    if (!(p == p))
        return std::numeric_limits<int>::min() / 2;
    p = std::clamp(p, -FarAway, FarAway);
    // Adding 1.5 * 2^52 leaves no fraction bits, so the addition itself rounds
    // to the nearest integer, halves to even, as nearbyint does in the default
    // mode; it stays inline where nearbyint is a library call per pixel.
    constexpr double Shift = 6755399441055744.0;
    const double r = (p + Shift) - Shift;
    if (extent > 0 && r == extent && p <= extent + 1e-7)
        return extent - 1;
    return static_cast<int>(r);
}

// The pixels a label covers, from the cell's top-left corner: runs of one
// row, each in the text colour or (opaque text) in the back colour. Text is
// never antialiased, so a label is these runs wherever it is drawn.
struct LabelRun {
    int dy = 0;
    int x0 = 0;
    int x1 = 0; // inclusive
    bool back = false;
};

// What is kept about one label in one font: its advance, and for each kind
// of background where its runs lie in the font's run store.
struct LabelEntry {
    // Runs not read yet, or (a colour glyph, ink beyond the margin) not
    // readable as runs: such a label is drawn directly.
    static constexpr std::int32_t kNotRead = -1;
    static constexpr std::int32_t kDrawnDirectly = -2;
    double advance = 0.0;
    bool byGlyphs = false;                        // laid out from its characters' glyphs, one after the other
    std::int32_t first[2] = {kNotRead, kNotRead}; // transparent, opaque
    std::int32_t count[2] = {0, 0};
    QRect box[2]; // of the runs, from the cell's top-left corner
};

// The ink box of one character from its pen position on the baseline, its
// advance, and its glyph in the font's own face (0 when it is not there, or
// when the character is not drawn as a glyph of its own: a control, a
// no-break space, a soft hyphen).
struct CharBox {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    double advance = std::numeric_limits<double>::quiet_NaN(); // NaN: not measured yet
    quint32 glyph = 0;
};

// Where the runs of one glyph at one 64th of a pixel lie in the font's glyph
// run store (first < 0: its ink could not be read as runs).
struct GlyphShape {
    std::int32_t first = -1;
    std::int32_t count = 0;
};

// Characters below U+0300 are laid one after the other (no combining marks).
inline constexpr char16_t kLastPlainChar = 0x2FF;

// Everything the surface keeps about one font at one resolution.
struct FontEntry {
    FontEntry(const QFont& asked, const QFont& drawn, QSize dotsPerMeter, const QPaintDevice* device,
              std::uint64_t serial);
    QFont asked;
    QFont drawn; // with the surface's text strategy
    QSize dotsPerMeter;
    QFontMetricsF metrics;
    double ascent;
    double height;
    std::uint64_t serial;
    // Letters laid one after the other, no spacing added, nothing drawn
    // across them: a label is then its characters' glyphs side by side.
    bool plain;
    // The font's own face, and whether plain labels are drawn from its
    // glyphs (one look-up of the characters for both the advance and the
    // drawing, where text would lay the label out once for each).
    QRawFont face;
    bool byGlyphs;
    QHash<QString, LabelEntry> labels;
    std::vector<LabelRun> runs; // of all the labels kept, each label's in one block
    // The label looked up last: placing a label measures it, then draws it.
    QString lastText;
    LabelEntry* last = nullptr;
    // The characters up to kLastPlainChar met so far.
    std::vector<CharBox> chars;
    // Glyphs read so far, by character and 64th of a pixel, for labels
    // made of them.
    QHash<std::uint32_t, GlyphShape> glyphShapes;
    std::vector<LabelRun> glyphRuns;
};

// Text measures and label shapes of the fonts used lately, and the painter
// that draws new labels. That painter stays open across labels on a picture
// of its own: the surface's pixels are only ever written by the surface, so
// nothing else has to close it first.
class TextCache {
public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    FontEntry& entry(const QFont& font, const QImage& device);
    LabelEntry& label(FontEntry& e, const QString& text);
    // The label's runs, read the first time; null when it must be drawn directly.
    const LabelRun* shape(FontEntry& e, LabelEntry& label, const QString& text, bool opaque,
                          std::int32_t& count, QRect& box);

private:
    bool render(FontEntry& e, const QString& text, const LabelEntry& label, bool opaque);
    bool compose(FontEntry& e, const QString& text, const LabelEntry& label);
    const GlyphShape& glyphShape(FontEntry& e, QChar c, int phase);
    QPainter* painterFor(FontEntry& e, int w, int h);
    bool readRuns(int w, int h, int mx, int my, std::vector<LabelRun>& out);
    QSizeF stray(FontEntry& e, const QString& text, double width);
    static const CharBox& charBox(FontEntry& e, QChar c);

    std::vector<std::unique_ptr<FontEntry>> m_fonts; // the latest used first
    std::uint64_t m_serial = 0;
    QImage m_scratch;                    // kept clear between labels
    std::unique_ptr<QPainter> m_painter; // after m_scratch: closed before it goes
    std::uint64_t m_painterFont = 0;     // serial of the font set on the painter
};

} // namespace vb::surface_detail

namespace vb {

inline int Surface::Map::pixelX(double x) const
{
    return surface_detail::roundPixel(toPixelX(x), w);
}

inline int Surface::Map::pixelY(double y) const
{
    return surface_detail::roundPixel(toPixelY(y), h);
}

} // namespace vb
