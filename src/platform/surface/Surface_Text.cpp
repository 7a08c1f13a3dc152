#include "platform/surface/Surface.h"

#include "platform/surface/SurfaceDetail.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

// Text at the current point and text measures in user units.

namespace vb {

namespace surface_detail {

namespace {

// Fonts and labels kept: a graph uses a few fonts and redraws the same labels.
constexpr std::size_t kFontsKept = 4;
constexpr qsizetype kLabelsKept = 4096;
// A label wider or taller than this (in pixels, margins included) is drawn
// directly rather than kept.
constexpr int kLargestShape = 2048;

// The colours new labels are drawn in on the painter's own picture: the ink,
// the opaque cell behind it, and what neither touches.
constexpr QRgb kInk = 0xFFFFFFFFu;
constexpr QRgb kCell = 0xFF0000FFu;
constexpr QRgb kClear = 0xFF000000u;

} // namespace

FontEntry::FontEntry(const QFont& askedFont, const QFont& drawnFont, QSize dpm, const QPaintDevice* device,
                     std::uint64_t number)
    : asked(askedFont), drawn(drawnFont), dotsPerMeter(dpm), metrics(drawnFont, device),
      ascent(metrics.ascent()), height(metrics.height()), serial(number),
      plain(drawnFont.letterSpacing() == 0 && drawnFont.wordSpacing() == 0 &&
            drawnFont.capitalization() == QFont::MixedCase),
      face(QRawFont::fromFont(drawnFont)),
      byGlyphs(plain && face.isValid() && !drawnFont.underline() && !drawnFont.overline() &&
               !drawnFont.strikeOut() && face.pixelSize() > 0)
{
}

TextCache::~TextCache()
{
    m_painter.reset();
}

FontEntry& TextCache::entry(const QFont& font, const QImage& device)
{
    // Building metrics looks the font up again: labels drawn one after the
    // other in one font share them, and so does a graph going back and forth
    // between a few fonts. Pictures of one resolution have the same dots per
    // metre, which the picture gives without a virtual call.
    const QSize dpm(device.dotsPerMeterX(), device.dotsPerMeterY());
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        FontEntry& e = *m_fonts[i];
        if (e.dotsPerMeter == dpm && e.asked == font) {
            // Fonts that share their data compare at once: the next look-up
            // of this font takes that path.
            e.asked = font;
            if (i > 0)
                std::rotate(m_fonts.begin(), m_fonts.begin() + static_cast<std::ptrdiff_t>(i),
                            m_fonts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return *m_fonts.front();
        }
    }
    QFont drawn = font;
    if (drawn.styleStrategy() != Surface::kTextStrategy)
        drawn.setStyleStrategy(Surface::kTextStrategy);
    if (m_fonts.size() >= kFontsKept)
        m_fonts.pop_back();
    m_fonts.insert(m_fonts.begin(), std::make_unique<FontEntry>(font, drawn, dpm, &device, ++m_serial));
    return *m_fonts.front();
}

LabelEntry& TextCache::label(FontEntry& e, const QString& text)
{
    if (e.last && e.lastText == text)
        return *e.last;
    auto found = e.labels.find(text);
    if (found == e.labels.end()) {
        if (e.labels.size() >= kLabelsKept) {
            e.labels.clear();
            e.runs.clear();
        }
        LabelEntry fresh;
        if (e.byGlyphs && !text.isEmpty()) {
            // The advance is the sum of the glyphs' advances (whole 64ths of a
            // pixel, so added exactly), as text lays them out.
            fresh.byGlyphs = true;
            for (const QChar c : text) {
                if (c.unicode() > kLastPlainChar || charBox(e, c).glyph == 0) {
                    fresh.byGlyphs = false;
                    break;
                }
                fresh.advance += charBox(e, c).advance;
            }
        }
        if (!fresh.byGlyphs)
            fresh.advance = e.metrics.horizontalAdvance(text);
        found = e.labels.insert(text, fresh);
    }
    e.lastText = text;
    e.last = &*found;
    return *found;
}

const LabelRun* TextCache::shape(FontEntry& e, LabelEntry& label, const QString& text, bool opaque,
                                 std::int32_t& count, QRect& box)
{
    const int kind = opaque ? 1 : 0;
    if (label.first[kind] == LabelEntry::kNotRead) {
        const auto first = static_cast<std::int32_t>(e.runs.size());
        const bool read =
            first < std::numeric_limits<std::int32_t>::max() / 2 &&
            ((label.byGlyphs && !opaque && compose(e, text, label)) || render(e, text, label, opaque));
        if (read) {
            label.first[kind] = first;
            label.count[kind] = static_cast<std::int32_t>(e.runs.size()) - first;
            int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
            int top = left, bottom = right;
            for (auto r = e.runs.cbegin() + first; r != e.runs.cend(); ++r) {
                left = std::min(left, r->x0);
                right = std::max(right, r->x1);
                top = std::min(top, r->dy);
                bottom = std::max(bottom, r->dy);
            }
            label.box[kind] =
                label.count[kind] > 0 ? QRect(QPoint(left, top), QPoint(right, bottom)) : QRect();
        } else {
            e.runs.resize(static_cast<std::size_t>(first));
            label.first[kind] = LabelEntry::kDrawnDirectly;
        }
    }
    if (label.first[kind] < 0)
        return nullptr;
    count = label.count[kind];
    box = label.box[kind];
    return e.runs.data() + label.first[kind];
}

QSizeF TextCache::stray(FontEntry& e, const QString& text, double width)
{
    // How far the ink may go outside the cell, across and down. The ink of
    // each character lies within its own box, moved along the line by no
    // less than zero and no more than what the characters after it leave:
    // that needs no layout of the whole label, as long as the characters are
    // laid one after the other (no combining marks, no added spacing).
    const QFontMetricsF& fm = e.metrics;
    const bool plainText = e.plain && std::all_of(text.cbegin(), text.cend(),
                                                  [](QChar c) { return c.unicode() <= kLastPlainChar; });
    double across = 0.0, down = 0.0;
    if (plainText) {
        for (const QChar c : text) {
            const CharBox& b = charBox(e, c);
            across = std::max({across, -b.left, b.right - b.advance});
            down = std::max({down, -(e.ascent + b.top), e.ascent + b.bottom - e.height});
        }
    } else {
        const QRectF ink = fm.boundingRect(text).translated(0, e.ascent);
        across = std::max({0.0, -ink.left(), ink.right() - width});
        down = std::max({0.0, -ink.top(), ink.bottom() - e.height});
    }
    // Across, a quarter line more takes in kerning and the like; down, one
    // pixel takes in the rounding of the baseline. Ink read on the margin's
    // edge still refuses the shape.
    return {across + e.height / 4, down + 1};
}

const CharBox& TextCache::charBox(FontEntry& e, QChar c)
{
    if (e.chars.empty())
        e.chars.resize(kLastPlainChar + 1);
    CharBox& b = e.chars[c.unicode()];
    if (std::isnan(b.advance)) {
        const QRectF r = e.metrics.boundingRect(c);
        b.left = r.left();
        b.top = r.top();
        b.right = r.right();
        b.bottom = r.bottom();
        const char16_t u = c.unicode();
        const bool ownGlyph = u >= 0x20 && !(u >= 0x7F && u <= 0xA0) && u != 0xAD;
        quint32 glyph = 0;
        int glyphs = 1;
        QPointF advance;
        if (ownGlyph && e.face.isValid() && e.face.glyphIndexesForChars(&c, 1, &glyph, &glyphs) &&
            glyphs == 1 && glyph != 0 && e.face.advancesForGlyphIndexes(&glyph, &advance, 1)) {
            b.glyph = glyph;
            b.advance = advance.x();
        } else {
            b.glyph = 0;
            b.advance = e.metrics.horizontalAdvance(c);
        }
    }
    return b;
}

QPainter* TextCache::painterFor(FontEntry& e, int w, int h)
{
    const QSize dpm = e.dotsPerMeter;
    if (m_scratch.width() < w || m_scratch.height() < h || m_scratch.dotsPerMeterX() != dpm.width() ||
        m_scratch.dotsPerMeterY() != dpm.height()) {
        m_painter.reset();
        m_scratch =
            QImage(std::max(w, m_scratch.width()), std::max(h, m_scratch.height()), QImage::Format_RGB32);
        if (m_scratch.isNull())
            return nullptr;
        m_scratch.setDotsPerMeterX(dpm.width());
        m_scratch.setDotsPerMeterY(dpm.height());
        m_scratch.fill(kClear);
    }
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_scratch);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setRenderHint(QPainter::TextAntialiasing, false);
        m_painter->setPen(QColor(kInk));
        m_painterFont = 0;
    }
    if (!m_painter->isActive())
        return nullptr;
    if (m_painterFont != e.serial) {
        m_painter->setFont(e.drawn);
        m_painterFont = e.serial;
    }
    return m_painter.get();
}

bool TextCache::readRuns(int w, int h, int mx, int my, std::vector<LabelRun>& out)
{
    // Read the runs and clear them behind, so that the picture is clear for
    // the next drawing without a fill of its own.
    auto* bits = reinterpret_cast<QRgb*>(m_scratch.bits());
    const qsizetype stride = m_scratch.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    for (int y = 0; y < h; ++y) {
        QRgb* row = bits + y * stride;
        // Most rows of the margin hold no ink: a test of the whole row,
        // without a branch per pixel, passes them.
        QRgb inked = 0;
        for (int x = 0; x < w; ++x)
            inked |= row[x] ^ kClear;
        if (inked == 0)
            continue;
        for (int x = 0; x < w;) {
            if (row[x] == kClear) {
                ++x;
                continue;
            }
            const QRgb v = row[x] | 0xFF000000u;
            int end = x;
            while (end + 1 < w && (row[end + 1] | 0xFF000000u) == v)
                ++end;
            if ((v != kInk && v != kCell) || x == 0 || y == 0 || y == h - 1 || end == w - 1) {
                m_scratch.fill(kClear);
                return false;
            }
            out.push_back({y - my, x - mx, end - mx, v == kCell});
            std::fill(row + x, row + end + 1, kClear);
            x = end + 1;
        }
    }
    return true;
}

bool TextCache::render(FontEntry& e, const QString& text, const LabelEntry& label, bool opaque)
{
    // The label is drawn as the surface would draw it, at a whole-pixel offset
    // inside a clear margin, and read back; a whole-pixel move of unantialiased
    // text moves its pixels and changes nothing else.
    const double width = label.advance;
    const double height = e.height;
    if (!std::isfinite(width) || !std::isfinite(height))
        return false;
    const QSizeF out = stray(e, text, width);
    if (!std::isfinite(out.width()) || !std::isfinite(out.height()))
        return false;
    const int mx = static_cast<int>(std::ceil(std::min(out.width(), double(kLargestShape)))) + 2;
    const int my = static_cast<int>(std::ceil(std::min(out.height(), double(kLargestShape)))) + 2;
    const double wide = std::ceil(std::max(width, 0.0)) + 2.0 * mx;
    const double high = std::ceil(std::max(height, 0.0)) + 2.0 * my;
    if (wide > kLargestShape || high > kLargestShape)
        return false;
    const int w = static_cast<int>(wide), h = static_cast<int>(high);
    QPainter* painter = painterFor(e, w, h);
    if (!painter)
        return false;
    if (opaque)
        painter->fillRect(QRectF(mx, my, width, height), QColor(kCell));
    painter->drawText(QPointF(mx, my + e.ascent), text);
    return readRuns(w, h, mx, my, e.runs);
}

const GlyphShape& TextCache::glyphShape(FontEntry& e, QChar c, int phase)
{
    const std::uint32_t key = std::uint32_t(c.unicode()) * 64u + std::uint32_t(phase);
    const auto found = e.glyphShapes.constFind(key);
    if (found != e.glyphShapes.cend())
        return *found;
    // The glyph alone, a whole number of pixels plus `phase` 64ths from the
    // left of the scratch picture, inside a margin its ink box leaves clear.
    GlyphShape shape;
    const CharBox& b = charBox(e, c);
    const double height = e.height;
    const double across = std::max({0.0, -b.left, b.right - b.advance});
    const double down = std::max({0.0, -(e.ascent + b.top), e.ascent + b.bottom - height});
    QPainter* painter = nullptr;
    if (std::isfinite(across) && std::isfinite(down) && std::isfinite(b.advance) && across < kLargestShape &&
        down < kLargestShape && std::abs(b.advance) < kLargestShape) {
        const int mx = static_cast<int>(std::ceil(across)) + 3;
        const int my = static_cast<int>(std::ceil(down)) + 3;
        const double wide = std::ceil(std::max(b.advance, 0.0)) + 2.0 * mx + 1;
        const double high = std::ceil(std::max(height, 0.0)) + 2.0 * my;
        if (wide <= kLargestShape && high <= kLargestShape)
            painter = painterFor(e, static_cast<int>(wide), static_cast<int>(high));
        if (painter) {
            const quint32 glyph = b.glyph;
            const QPointF at(phase / 64.0, 0.0);
            QGlyphRun run;
            run.setRawFont(e.face);
            run.setGlyphIndexes(QList<quint32>{glyph});
            run.setPositions(QList<QPointF>{at});
            painter->drawGlyphRun(QPointF(mx, my + e.ascent), run);
            const auto first = static_cast<std::int32_t>(e.glyphRuns.size());
            if (readRuns(static_cast<int>(wide), static_cast<int>(high), mx, my, e.glyphRuns)) {
                shape.first = first;
                shape.count = static_cast<std::int32_t>(e.glyphRuns.size()) - first;
            } else {
                e.glyphRuns.resize(static_cast<std::size_t>(first));
            }
        }
    }
    return *e.glyphShapes.insert(key, shape);
}

bool TextCache::compose(FontEntry& e, const QString& text, const LabelEntry& label)
{
    // Unantialiased glyphs are drawn one by one, each at its pen position
    // rounded on its own, and their ink adds up: the label's ink is its
    // glyphs' ink moved by whole pixels, the glyphs read once for each
    // 64th of a pixel they start at.
    if (!(std::abs(label.advance) < kLargestShape))
        return false;
    const std::size_t start = e.runs.size();
    double x = 0.0;
    for (const QChar c : text) {
        const double whole = std::floor(x);
        const int phase = static_cast<int>((x - whole) * 64.0);
        const GlyphShape& shape = glyphShape(e, c, phase);
        if (shape.first < 0) {
            e.runs.resize(start);
            return false;
        }
        const int shift = static_cast<int>(whole);
        const auto from = e.glyphRuns.cbegin() + shape.first;
        for (auto r = from; r != from + shape.count; ++r)
            e.runs.push_back({r->dy, r->x0 + shift, r->x1 + shift, false});
        x += charBox(e, c).advance;
    }
    return true;
}

} // namespace surface_detail

namespace {

// A device with the surface's own resolution (96 dots per inch) for text
// metrics when the surface has no pixels yet.
const QImage& metricsDevice()
{
    static const QImage device(1, 1, QImage::Format_RGB32);
    return device;
}

bool isOneLine(const QString& text)
{
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
}

QStringList textLines(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    return t.split(QLatin1Char('\n'));
}

} // namespace

// ---- Text -----------------------------------------------------------------------------

surface_detail::TextCache& Surface::textCache() const
{
    if (!m_text)
        m_text = std::make_unique<surface_detail::TextCache>();
    return *m_text;
}

const QFontMetricsF& Surface::metricsOf(const QFont& font) const
{
    const QImage& device = m_image.isNull() ? metricsDevice() : m_image;
    return textCache().entry(font, device).metrics;
}

double Surface::lineAdvance(const QString& line) const
{
    const QImage& device = m_image.isNull() ? metricsDevice() : m_image;
    surface_detail::TextCache& cache = textCache();
    return cache.label(cache.entry(m_font, device), line).advance;
}

void Surface::drawText(int px, int py, const QString& text, const QFont& font, double angle, QRgb rgb)
{
    if (m_image.isNull() || text.isEmpty())
        return;
    surface_detail::TextCache& cache = textCache();
    surface_detail::FontEntry& e = cache.entry(font, m_image);
    surface_detail::LabelEntry& label = cache.label(e, text);
    if (m_textRecord) {
        QTransform turn;
        turn.translate(px, py);
        turn.rotate(-angle);
        const QRectF letters = e.metrics.tightBoundingRect(text).translated(0, e.ascent);
        m_textRecord->push_back({text, turn.mapRect(letters).toAlignedRect()});
    }
    if (angle == 0.0) {
        std::int32_t count = 0;
        QRect box;
        const surface_detail::LabelRun* runs = cache.shape(e, label, text, !m_fontTransparent, count, box);
        if (runs) {
            const QRgb back = toQRgb(m_backColor);
            const int w = m_image.width(), h = m_image.height();
            auto* bits = reinterpret_cast<QRgb*>(m_image.bits());
            const qsizetype stride = m_image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
            const std::span all(runs, static_cast<std::size_t>(count));
            const qint64 x = px, y = py;
            if (x + box.left() >= 0 && x + box.right() < w && y + box.top() >= 0 && y + box.bottom() < h) {
                // The whole label on the picture, as it mostly is: no run is cut.
                const qsizetype at = static_cast<qsizetype>(y) * stride + static_cast<qsizetype>(x);
                for (const surface_detail::LabelRun& run : all) {
                    QRgb* from = bits + (at + run.dy * stride + run.x0);
                    std::fill(from, from + (run.x1 - run.x0 + 1), run.back ? back : rgb);
                }
                return;
            }
            for (const surface_detail::LabelRun& run : all) {
                const qint64 ry = y + run.dy;
                if (ry < 0 || ry >= h)
                    continue;
                const qint64 x0 = std::max<qint64>(x + run.x0, 0);
                const qint64 x1 = std::min<qint64>(x + run.x1, w - 1);
                if (x0 <= x1)
                    std::fill(bits + ry * stride + x0, bits + ry * stride + x1 + 1, run.back ? back : rgb);
            }
            return;
        }
    }
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(e.drawn);
    painter.translate(px, py);
    if (angle != 0.0)
        painter.rotate(-angle);
    if (!m_fontTransparent)
        painter.fillRect(QRectF(0, 0, label.advance, e.height), QColor(toQRgb(m_backColor)));
    painter.setPen(QColor(rgb));
    painter.drawText(QPointF(0, e.ascent), text);
}

void Surface::PrintNoNewline(const QString& text)
{
    sync();
    auto printLine = [this](const QString& line) {
        drawText(pixelX(m_currentX), pixelY(m_currentY), line, m_font, 0.0, penRgb(-1));
        m_currentX += userWidth(lineAdvance(line));
    };
    if (isOneLine(text)) {
        printLine(text);
    } else {
        const QStringList lines = textLines(text);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                m_currentX = ScaleLeft();
                m_currentY += TextHeight(QString());
            }
            printLine(lines[i]);
        }
    }
    touched();
}

void Surface::Print(const QString& text)
{
    PrintNoNewline(text);
    m_currentX = ScaleLeft();
    m_currentY += TextHeight(QString());
}

double Surface::TextWidth(const QString& text) const
{
    sync();
    if (isOneLine(text))
        return userWidth(lineAdvance(text));
    double widest = 0.0;
    for (const QString& line : textLines(text))
        widest = std::max(widest, lineAdvance(line));
    return userWidth(widest);
}

double Surface::TextHeight(const QString& text) const
{
    sync();
    const QFontMetricsF& fm = metricsOf(m_font);
    const auto lines = isOneLine(text) ? 1.0 : static_cast<double>(textLines(text).size());
    return userHeight(lines * fm.lineSpacing());
}

void Surface::TextOutPixels(int px, int py, const QString& text, const QFont& font, double angleDegrees,
                            Color c)
{
    sync();
    drawText(px, py, text, font, angleDegrees, penRgb(c));
    touched();
}

} // namespace vb
