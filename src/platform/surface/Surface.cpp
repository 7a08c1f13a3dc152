/*
 * Keeps an RGB32 drawing image plus the scale, drawing state, font and stored picture. Queries
 * reach the view's size lazily: sync(), map() and the pixel-size getters go through syncedSize(),
 * which compares viewSize() with the image and resizes through applySurfaceSize(), keeping the old
 * top-left pixels. map() takes a snapshot of the scale at that size, and each coordinate
 * conversion goes through it. Resizes, picture changes and PaintPicture end in touched(), which
 * calls the virtual drawingChanged().
 */
#include "platform/surface/Surface.h"

#include "platform/surface/Raster.h"
#include "platform/surface/SurfaceDetail.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

// Size, scale, state and pictures of the surface.

namespace vb {

using surface_detail::FarAway;
using surface_detail::roundPixel;

namespace {

// 8.25 points with kTextStrategy, so the default font is drawn without antialiasing or shaping,
// like any font given to setDrawFont.
QFont defaultFont()
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setStyleStrategy(Surface::kTextStrategy);
    return f;
}

} // namespace

Surface::Surface(int widthPx, int heightPx) : m_font(defaultFont())
{
    // During construction touched() reaches only Surface's own empty drawingChanged(); a zero
    // width or height leaves the image null.
    applySurfaceSize(widthPx, heightPx);
}

Surface::~Surface() = default;

// ---- Size -----------------------------------------------------------------------

void Surface::sync() const
{
    syncedSize();
}

QSize Surface::syncedSize() const
{
    const QSize want = viewSize();
    const QSize have = m_image.size();
    if (want == have)
        return have;
    // The const_cast lets const queries catch up with the view. If allocation was refused, the old
    // size is returned rather than the wanted one, e.g. view 200x100 with image 160x100 gives a
    // 200x100 image whose left 160 columns are kept.
    const_cast<Surface*>(this)->applySurfaceSize(want.width(), want.height());
    return m_image.size();
}

int Surface::pixelsWide() const
{
    sync();
    return m_image.width();
}

int Surface::pixelsHigh() const
{
    sync();
    return m_image.height();
}

void Surface::setSurfaceSize(int widthPx, int heightPx)
{
    // Negative sizes become 0 here. A view may override requestSurfaceSize; the default applies
    // the size at once.
    requestSurfaceSize(std::max(widthPx, 0), std::max(heightPx, 0));
}

void Surface::applySurfaceSize(int widthPx, int heightPx)
{
    widthPx = std::max(widthPx, 0);
    heightPx = std::max(heightPx, 0);
    // An unchanged size returns without touched(), so repeated syncs do not report a change.
    if (m_image.width() == widthPx && m_image.height() == heightPx)
        return;
    // Either dimension zero drops the image entirely, so a later growth starts from the back
    // colour only.
    if (widthPx == 0 || heightPx == 0) {
        m_image = QImage();
    } else {
        // Qt gives a null image when it can't hold that many pixels: the
        // surface then keeps its old image and size, and does not try that
        // size again at every drawing call.
        if (QSize(widthPx, heightPx) == m_refusedSize)
            return;
        QImage grown(widthPx, heightPx, QImage::Format_RGB32);
        if (grown.isNull()) {
            m_refusedSize = QSize(widthPx, heightPx);
            return;
        }
        // Filling first paints the new area in the back colour. With old 100x50 and new 80x70, 80
        // columns of the first 50 rows are copied and rows 50..69 stay back colour; a null old
        // image copies nothing.
        grown.fill(toQRgb(m_backColor));
        const int w = std::min(widthPx, m_image.width());
        const int h = std::min(heightPx, m_image.height());
        for (int y = 0; y < h; ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(m_image.constScanLine(y)), w,
                        reinterpret_cast<QRgb*>(grown.scanLine(y)));
        m_image = std::move(grown);
    }
    touched();
}

void Surface::setAutoSize(bool on)
{
    m_autoSize = on;
    // Turning auto size on with a picture resizes at once; turning it off leaves the size as it
    // is.
    if (on && hasPicture())
        requestSurfaceSize(m_picture.width(), m_picture.height());
}

// ---- Scale ------------------------------------------------------------------------

double Surface::unitsPerPixelX(int mode) const
{
    // User units per pixel. Fixed modes assume 96 pixels per inch: 15 twips or 0.75 points per
    // pixel, so 25.4/96 mm. vbUser divides the user width by the pixel width and gives 0 for an
    // empty image; vbPixels and unknown modes give 1.
    switch (mode) {
    case vbUser:
        return m_image.width() > 0 ? m_width / m_image.width() : 0.0;
    case vbTwips:
        return 15.0;
    case vbPoints:
        return 0.75;
    case vbCharacters:
        return 1.0 / 8.0;
    case vbInches:
        return 1.0 / 96.0;
    case vbMillimeters:
        return 25.4 / 96.0;
    case vbCentimeters:
        return 2.54 / 96.0;
    default:
        return 1.0;
    }
}

double Surface::unitsPerPixelY(int mode) const
{
    // Only characters differ vertically (16 pixels a row against 8 across); every other mode
    // shares the X ratio.
    switch (mode) {
    case vbUser:
        return m_image.height() > 0 ? m_height / m_image.height() : 0.0;
    case vbCharacters:
        return 1.0 / 16.0;
    default:
        return unitsPerPixelX(mode);
    }
}

void Surface::refreshNonUserScale()
{
    // A user scale keeps its own origin and extents. Otherwise the origin is 0,0 and the extents
    // follow the size, e.g. 300 pixels in twips give a width of 4500.
    if (m_scaleMode == vbUser)
        return;
    m_left = 0.0;
    m_top = 0.0;
    m_width = m_image.width() * unitsPerPixelX(m_scaleMode);
    m_height = m_image.height() * unitsPerPixelY(m_scaleMode);
}

void Surface::Scale(double x1, double y1, double x2, double y2)
{
    // x2 below x1 stores a negative width, which flips that axis; the scale is kept in user units
    // whatever the pixel size.
    m_scaleMode = vbUser;
    m_left = x1;
    m_top = y1;
    m_width = x2 - x1;
    m_height = y2 - y1;
}

void Surface::ScalePixels()
{
    setScaleMode(vbPixels);
}

void Surface::setScaleMode(int mode)
{
    // Out-of-range modes are ignored. sync() first so the derived extents use the current size;
    // choosing vbUser keeps the last stored left, top, width and height.
    if (mode < vbUser || mode > vbCentimeters)
        return;
    sync();
    m_scaleMode = mode;
    refreshNonUserScale();
}

Surface::Map Surface::map() const
{
    const QSize size = syncedSize();
    Map m;
    m.w = size.width();
    m.h = size.height();
    // A non-user scale is recomputed from the current size on each call, so it follows resizes
    // without refreshNonUserScale(); its left and top stay 0.
    if (m_scaleMode == vbUser) {
        m.left = m_left;
        m.top = m_top;
        m.width = m_width;
        m.height = m_height;
    } else {
        m.width = m.w * unitsPerPixelX(m_scaleMode);
        m.height = m.h * unitsPerPixelY(m_scaleMode);
    }
    return m;
}

double Surface::ScaleLeft() const
{
    return map().left;
}

double Surface::ScaleTop() const
{
    return map().top;
}

double Surface::ScaleWidth() const
{
    return map().width;
}

double Surface::ScaleHeight() const
{
    return map().height;
}

// Setting one value of the scale turns it into a user scale holding the others.
void Surface::setScaleLeft(double v)
{
    Scale(v, ScaleTop(), v + ScaleWidth(), ScaleTop() + ScaleHeight());
}

void Surface::setScaleTop(double v)
{
    Scale(ScaleLeft(), v, ScaleLeft() + ScaleWidth(), v + ScaleHeight());
}

void Surface::setScaleWidth(double v)
{
    // e.g. a 300-pixel pixel scale with setScaleWidth(100) becomes a user scale from 0 to 100,
    // three pixels per unit.
    Scale(ScaleLeft(), ScaleTop(), ScaleLeft() + v, ScaleTop() + ScaleHeight());
}

void Surface::setScaleHeight(double v)
{
    Scale(ScaleLeft(), ScaleTop(), ScaleLeft() + ScaleWidth(), ScaleTop() + v);
}

double Surface::ScaleX(double value, int fromMode, int toMode) const
{
    sync();
    // Converts through pixels: value / from gives pixels, times to gives the target units, e.g.
    // 1440 twips / 15 = 96 pixels, * 1/96 = 1 inch. A zero ratio (user scale on an empty image)
    // gives 0.
    const double from = unitsPerPixelX(fromMode);
    const double to = unitsPerPixelX(toMode);
    if (from == 0.0 || to == 0.0)
        return 0.0;
    return value / from * to;
}

double Surface::ScaleY(double value, int fromMode, int toMode) const
{
    sync();
    const double from = unitsPerPixelY(fromMode);
    const double to = unitsPerPixelY(toMode);
    if (from == 0.0 || to == 0.0)
        return 0.0;
    return value / from * to;
}

double Surface::toPixelX(double x) const
{
    return map().toPixelX(x);
}

double Surface::toPixelY(double y) const
{
    return map().toPixelY(y);
}

double Surface::toUserX(double px) const
{
    const Map m = map();
    // userWidth is an extent; adding the origin turns it into a position.
    return m.left + m.userWidth(px);
}

double Surface::toUserY(double py) const
{
    const Map m = map();
    return m.top + m.userHeight(py);
}

double Surface::userWidth(double px) const
{
    return map().userWidth(px);
}

double Surface::userHeight(double py) const
{
    return map().userHeight(py);
}

double Surface::pixelWidth(double userW) const
{
    return map().pixelWidth(userW);
}

double Surface::pixelHeight(double userH) const
{
    return map().pixelHeight(userH);
}

int Surface::pixelX(double x) const
{
    return map().pixelX(x);
}

int Surface::pixelY(double y) const
{
    return map().pixelY(y);
}

// ---- State ----------------------------------------------------------------------------

void Surface::setBackColor(Color c)
{
    m_backColor = c;
    Cls();
}

void Surface::setFillStyle(int style)
{
    // Out-of-range styles snap to the nearest end, e.g. 9 becomes 7.
    m_fillStyle = std::clamp(style, 0, 7);
}

void Surface::setDrawWidth(int width)
{
    // A width of 0 or less draws one pixel wide.
    m_drawWidth = std::max(width, 1);
}

void Surface::setDrawStyle(int style)
{
    m_drawStyle = std::clamp(style, 0, 6);
}

void Surface::setDrawMode(int mode)
{
    // Keeps the mode within the sixteen raster operations, 1 to 16.
    m_drawMode = std::clamp(mode, 1, 16);
}

void Surface::setFontName(const QString& name)
{
    m_font.setFamily(name);
}

void Surface::setFontSize(double points)
{
    // A size of zero or below is ignored and the font keeps its size.
    if (points > 0.0)
        m_font.setPointSizeF(points);
}

void Surface::setFontBold(bool on)
{
    m_font.setBold(on);
}

void Surface::setFontItalic(bool on)
{
    m_font.setItalic(on);
}

void Surface::setFontUnderline(bool on)
{
    m_font.setUnderline(on);
}

void Surface::setFontStrikethrough(bool on)
{
    m_font.setStrikeOut(on);
}

void Surface::setDrawFont(const QFont& font)
{
    m_font = font;
    // Reapplied so a caller's font cannot bring back antialiasing or shaping.
    m_font.setStyleStrategy(kTextStrategy);
}

QRgb Surface::penRgb(Color c) const
{
    // -1 stands for ForeColor.
    return toQRgb(c == -1 ? m_foreColor : c);
}

void Surface::touched()
{
    drawingChanged();
}

// ---- Pictures ---------------------------------------------------------------------------

void Surface::setPicture(const QImage& picture)
{
    // The surface keeps pixels of its own: a picture sharing the buffer of an
    // image that is drawn on afterwards (another surface's Image(), say) would
    // make that drawing copy its whole frame. A picture of the same size
    // reuses the buffer held.
    if (picture.isNull()) {
        m_picture = QImage();
    } else if (picture.format() != QImage::Format_RGB32) {
        m_picture = picture.convertToFormat(QImage::Format_RGB32);
    } else if (m_picture.size() == picture.size() && m_picture.format() == QImage::Format_RGB32 &&
               m_picture.isDetached() && m_picture.constBits() != picture.constBits()) {
        // Rows are copied into the held buffer only when it is unshared and distinct from the
        // picture's; a picture sharing that very buffer falls through to copy().
        for (int y = 0; y < picture.height(); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(picture.constScanLine(y)), picture.width(),
                        reinterpret_cast<QRgb*>(m_picture.scanLine(y)));
    } else {
        m_picture = picture.copy();
    }
    // The auto-size request comes before sync() so the background is painted at the size the view
    // settles on.
    if (m_autoSize && hasPicture())
        requestSurfaceSize(m_picture.width(), m_picture.height());
    sync();
    paintBackground();
    touched();
}

void Surface::paintBackground()
{
    // The text record empties even when there is no image to paint.
    if (m_textRecord)
        m_textRecord->clear();
    if (m_image.isNull())
        return;
    const QRgb back = toQRgb(m_backColor);
    if (!hasPicture()) {
        m_image.fill(back);
        return;
    }
    // The picture from the top-left corner, the background colour only where
    // the picture does not reach.
    const int w = std::min(m_image.width(), m_picture.width());
    const int h = std::min(m_image.height(), m_picture.height());
    // The overlap of picture and drawing is copied pixel for pixel.
    raster::stretchCopy(m_image, 0, 0, w, h, m_picture, QRect(0, 0, w, h));
    raster::Plotter plot(m_image, back, vbCopyPen);
    for (int y = 0; y < m_image.height(); ++y)
        plot.span(y, y < h ? w : 0, m_image.width() - 1);
}

QImage Surface::Image() const
{
    sync();
    return m_image;
}

QImage& Surface::image()
{
    sync();
    return m_image;
}

const QImage& Surface::image() const
{
    sync();
    return m_image;
}

void Surface::PaintPicture(const QImage& source, double x, double y, std::optional<double> w,
                           std::optional<double> h)
{
    PaintPicture(source, x, y, w, h, source.rect());
}

void Surface::PaintPicture(const QImage& source, double x, double y, std::optional<double> w,
                           std::optional<double> h, const QRect& sourcePixels)
{
    const Map m = map();
    // Clipping to the source keeps the rectangle within its pixels; an empty result draws nothing.
    const QRect from = sourcePixels.intersected(source.rect());
    if (m_image.isNull() || source.isNull() || from.isEmpty())
        return;
    const int dx = m.pixelX(x), dy = m.pixelY(y);
    // A positive extent runs right and down whatever the scale's direction.
    auto extent = [](std::optional<double> userExtent, double pixels, int natural) {
        if (!userExtent)
            return natural;
        const double p = std::fabs(pixels);
        if (!std::isfinite(p))
            return 0;
        const int n = static_cast<int>(std::nearbyint(std::min(p, FarAway)));
        return *userExtent < 0 ? -n : n;
    };
    const int dw = extent(w, w ? m.pixelWidth(*w) : 0.0, from.width());
    const int dh = extent(h, h ? m.pixelHeight(*h) : 0.0, from.height());
    if (source.hasAlphaChannel()) {
        // See-through pictures (pointers, icons) go over the drawing.
        QPainter painter(&m_image);
        // Without smoothing the painter scales by nearest neighbour, matching stretchCopy.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        // A negative extent ends at the corner pixel: dx = 100, dw = -20 gives left 81,
        // translation 101 and mirroring, so columns 81..100 hold the flipped picture.
        const int left = dw > 0 ? dx : dx + dw + 1, top = dh > 0 ? dy : dy + dh + 1;
        painter.translate(left + (dw < 0 ? -dw : 0), top + (dh < 0 ? -dh : 0));
        painter.scale(dw < 0 ? -1 : 1, dh < 0 ? -1 : 1);
        painter.drawImage(QRect(0, 0, std::abs(dw), std::abs(dh)), source, from);
    } else {
        const QImage rgb =
            source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_RGB32);
        raster::stretchCopy(m_image, dx, dy, dw, dh, rgb, from);
    }
    touched();
}

} // namespace vb
