#include "platform/surface/Surface.h"

#include "platform/surface/SurfaceDetail.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

FontEntry::FontEntry(const QFont& askedFont, const QFont& drawnFont, QSize resolution,
                     const QPaintDevice* device, std::uint64_t number)
    : asked(askedFont), drawn(drawnFont), dpi(resolution), metrics(drawnFont, device), serial(number)
{
}

TextCache::~TextCache()
{
    m_painter.reset();
}

FontEntry& TextCache::entry(const QFont& font, const QPaintDevice* device)
{
    // Building metrics looks the font up again: labels drawn one after the
    // other in one font share them, and so does a graph going back and forth
    // between a few fonts.
    const QSize dpi(device->logicalDpiX(), device->logicalDpiY());
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        FontEntry& e = *m_fonts[i];
        if (e.dpi == dpi && e.asked == font) {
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
    m_fonts.insert(m_fonts.begin(), std::make_unique<FontEntry>(font, drawn, dpi, device, ++m_serial));
    return *m_fonts.front();
}

double TextCache::advance(FontEntry& e, const QString& text)
{
    const auto found = e.advances.constFind(text);
    if (found != e.advances.cend())
        return *found;
    if (e.advances.size() >= kLabelsKept)
        e.advances.clear();
    const double w = e.metrics.horizontalAdvance(text);
    e.advances.insert(text, w);
    return w;
}

const LabelShape& TextCache::shape(FontEntry& e, const QString& text, bool opaque)
{
    QHash<QString, LabelShape>& shapes = e.shapes[opaque ? 1 : 0];
    const auto found = shapes.constFind(text);
    if (found != shapes.cend())
        return *found;
    if (shapes.size() >= kLabelsKept)
        shapes.clear();
    return *shapes.insert(text, render(e, text, opaque));
}

LabelShape TextCache::render(FontEntry& e, const QString& text, bool opaque)
{
    // The label is drawn as the surface would draw it, at a whole-pixel offset
    // inside a clear margin, and read back; a whole-pixel move of unantialiased
    // text moves its pixels and changes nothing else.
    const QFontMetricsF& fm = e.metrics;
    const double width = advance(e, text);
    const double height = fm.height();
    if (!std::isfinite(width) || !std::isfinite(height))
        return {};
    // The margin takes in the ink the font's glyph boxes say may stray
    // outside the cell, and a quarter line more; ink read on the margin's
    // edge still refuses the shape.
    const QRectF ink = fm.boundingRect(text).translated(0, fm.ascent());
    const double stray =
        std::max({0.0, -ink.left(), ink.right() - width, -ink.top(), ink.bottom() - height}) + height / 4;
    if (!std::isfinite(stray))
        return {};
    const int margin = static_cast<int>(std::ceil(std::min(stray, double(kLargestShape)))) + 2;
    const double wide = std::ceil(std::max(width, 0.0)) + 2.0 * margin;
    const double high = std::ceil(std::max(height, 0.0)) + 2.0 * margin;
    if (wide > kLargestShape || high > kLargestShape)
        return {};
    const int w = static_cast<int>(wide), h = static_cast<int>(high);
    if (m_scratch.width() < w || m_scratch.height() < h || m_scratch.logicalDpiX() != e.dpi.width() ||
        m_scratch.logicalDpiY() != e.dpi.height()) {
        m_painter.reset();
        const int dpmX = static_cast<int>(std::lround(e.dpi.width() / 0.0254));
        const int dpmY = static_cast<int>(std::lround(e.dpi.height() / 0.0254));
        m_scratch =
            QImage(std::max(w, m_scratch.width()), std::max(h, m_scratch.height()), QImage::Format_RGB32);
        if (m_scratch.isNull())
            return {};
        m_scratch.setDotsPerMeterX(dpmX);
        m_scratch.setDotsPerMeterY(dpmY);
        if (m_scratch.logicalDpiX() != e.dpi.width() || m_scratch.logicalDpiY() != e.dpi.height())
            return {};
    }
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_scratch);
        m_painter->setRenderHint(QPainter::Antialiasing, false);
        m_painter->setRenderHint(QPainter::TextAntialiasing, false);
        m_painterFont = 0;
    }
    if (!m_painter->isActive())
        return {};
    QPainter& painter = *m_painter;
    if (m_painterFont != e.serial) {
        painter.setFont(e.drawn);
        m_painterFont = e.serial;
    }
    painter.resetTransform();
    painter.fillRect(QRect(0, 0, w, h), QColor(kClear));
    painter.translate(margin, margin);
    if (opaque)
        painter.fillRect(QRectF(0, 0, width, height), QColor(kCell));
    painter.setPen(QColor(kInk));
    painter.drawText(QPointF(0, fm.ascent()), text);

    LabelShape shape;
    shape.exact = true;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(m_scratch.constScanLine(y));
        for (int x = 0; x < w;) {
            if ((row[x] & 0xFFFFFFu) == 0) {
                ++x;
                continue;
            }
            const QRgb v = row[x] | 0xFF000000u;
            if ((v != kInk && v != kCell) || x == 0 || y == 0 || y == h - 1)
                return {};
            int end = x;
            while (end + 1 < w && (row[end + 1] | 0xFF000000u) == v)
                ++end;
            if (end == w - 1)
                return {};
            shape.runs.push_back({y - margin, x - margin, end - margin, v == kCell});
            x = end + 1;
        }
    }
    return shape;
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
    return !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'));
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
    const QPaintDevice* device = m_image.isNull() ? &metricsDevice() : &m_image;
    return textCache().entry(font, device).metrics;
}

double Surface::lineAdvance(const QString& line) const
{
    const QPaintDevice* device = m_image.isNull() ? &metricsDevice() : &m_image;
    surface_detail::TextCache& cache = textCache();
    return cache.advance(cache.entry(m_font, device), line);
}

void Surface::drawText(int px, int py, const QString& text, const QFont& font, double angle, QRgb rgb)
{
    if (m_image.isNull() || text.isEmpty())
        return;
    surface_detail::TextCache& cache = textCache();
    surface_detail::FontEntry& e = cache.entry(font, &m_image);
    if (angle == 0.0) {
        const surface_detail::LabelShape& shape = cache.shape(e, text, !m_fontTransparent);
        if (shape.exact) {
            const QRgb back = toQRgb(m_backColor);
            const int w = m_image.width(), h = m_image.height();
            auto* bits = reinterpret_cast<QRgb*>(m_image.bits());
            const qsizetype stride = m_image.bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
            for (const surface_detail::LabelRun& run : shape.runs) {
                const qint64 y = static_cast<qint64>(py) + run.dy;
                if (y < 0 || y >= h)
                    continue;
                const qint64 x0 = std::max<qint64>(static_cast<qint64>(px) + run.x0, 0);
                const qint64 x1 = std::min<qint64>(static_cast<qint64>(px) + run.x1, w - 1);
                if (x0 <= x1)
                    std::fill(bits + y * stride + x0, bits + y * stride + x1 + 1, run.back ? back : rgb);
            }
            return;
        }
    }
    const QFontMetricsF& fm = e.metrics;
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(e.drawn);
    painter.translate(px, py);
    if (angle != 0.0)
        painter.rotate(-angle);
    if (!m_fontTransparent)
        painter.fillRect(QRectF(0, 0, cache.advance(e, text), fm.height()), QColor(toQRgb(m_backColor)));
    painter.setPen(QColor(rgb));
    painter.drawText(QPointF(0, fm.ascent()), text);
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
