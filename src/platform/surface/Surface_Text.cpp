#include "platform/surface/Surface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

// Text at the current point and text measures in user units.

namespace vb {

namespace {

// A device with the surface's own resolution (96 dots per inch) for text
// metrics when the surface has no pixels yet.
const QImage& metricsDevice()
{
    static const QImage device(1, 1, QImage::Format_RGB32);
    return device;
}

QStringList textLines(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('\r'));
    return t.split(QLatin1Char('\n'));
}

} // namespace

// ---- Text -----------------------------------------------------------------------------

const QFontMetricsF& Surface::metricsOf(const QFont& font) const
{
    // Building metrics looks the font up again: labels drawn one after the
    // other in one font share them.
    const QPaintDevice* device = m_image.isNull() ? &metricsDevice() : &m_image;
    const QSize dpi(device->logicalDpiX(), device->logicalDpiY());
    if (!m_metrics || m_metricsDpi != dpi || !(m_metricsFont == font)) {
        m_metricsFont = font;
        m_metricsDpi = dpi;
        m_metrics.emplace(font, device);
    }
    return *m_metrics;
}

void Surface::drawText(int px, int py, const QString& text, const QFont& font, double angle, QRgb rgb)
{
    if (m_image.isNull() || text.isEmpty())
        return;
    QFont aliased;
    const bool plain = font.styleStrategy() == kTextStrategy;
    if (!plain) {
        aliased = font;
        aliased.setStyleStrategy(kTextStrategy);
    }
    const QFont& f = plain ? font : aliased;
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(f);
    const QFontMetricsF& fm = metricsOf(f);
    painter.translate(px, py);
    if (angle != 0.0)
        painter.rotate(-angle);
    if (!m_fontTransparent)
        painter.fillRect(QRectF(0, 0, fm.horizontalAdvance(text), fm.height()), QColor(toQRgb(m_backColor)));
    painter.setPen(QColor(rgb));
    painter.drawText(QPointF(0, fm.ascent()), text);
}

void Surface::PrintNoNewline(const QString& text)
{
    sync();
    const QStringList lines = textLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) {
            m_currentX = ScaleLeft();
            m_currentY += TextHeight(QString());
        }
        drawText(pixelX(m_currentX), pixelY(m_currentY), lines[i], m_font, 0.0, penRgb(-1));
        m_currentX += TextWidth(lines[i]);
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
    const QFontMetricsF& fm = metricsOf(m_font);
    double widest = 0.0;
    for (const QString& line : textLines(text))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return userWidth(widest);
}

double Surface::TextHeight(const QString& text) const
{
    sync();
    const QFontMetricsF& fm = metricsOf(m_font);
    const auto lines = static_cast<double>(textLines(text).size());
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
