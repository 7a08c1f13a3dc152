#pragma once

// The drawing surface: a persistent RGB32 picture plus the drawing state of a
// picture box (user scale, colours, pen, fill, raster mode, font, current
// position). Every coordinate taken or given is in the current user scale.
//
// One rule maps a user coordinate to a pixel everywhere: the continuous pixel
// position (x - ScaleLeft) * pixels / ScaleWidth rounded to the nearest
// integer, halves to even; a point on the far edge of the area (right or
// bottom) belongs to the last pixel, so the scale's four corners are the four
// corner pixels. Nothing is antialiased; raster modes act on exact channels.

#include "platform/numeric/Numeric.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace vb {

namespace surface_detail {
class TextCache;
}

// Raster modes of the pen (the sixteen binary raster operations).
enum DrawModeValue : int {
    vbBlackness = 1,
    vbNotMergePen = 2,
    vbMaskNotPen = 3,
    vbNotCopyPen = 4,
    vbMaskPenNot = 5,
    vbInvert = 6,
    vbXorPen = 7,
    vbNotMaskPen = 8,
    vbMaskPen = 9,
    vbNotXorPen = 10,
    vbNop = 11,
    vbMergeNotPen = 12,
    vbCopyPen = 13,
    vbMergePenNot = 14,
    vbMergePen = 15,
    vbWhiteness = 16,
};

// Pen styles.
enum DrawStyleValue : int {
    vbSolid = 0,
    vbDash = 1,
    vbDot = 2,
    vbDashDot = 3,
    vbDashDotDot = 4,
    vbInvisible = 5,
    vbInsideSolid = 6,
};

// Fill styles: solid, none, or a hatch pattern.
enum FillStyleValue : int {
    vbFSSolid = 0,
    vbFSTransparent = 1,
    vbHorizontalLine = 2,
    vbVerticalLine = 3,
    vbUpwardDiagonal = 4,
    vbDownwardDiagonal = 5,
    vbCross = 6,
    vbDiagonalCross = 7,
};

// Units of the scale.
enum ScaleModeValue : int {
    vbUser = 0,
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbCharacters = 4,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
};

class Surface {
public:
    explicit Surface(int widthPx = 0, int heightPx = 0);
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // ---- Size of the drawing area in pixels ------------------------------------
    int pixelsWide() const;
    int pixelsHigh() const;
    // Keeps the drawing anchored at the top left, paints new area in BackColor
    // and keeps a user scale in user units (pixel-based scales follow the size).
    void setSurfaceSize(int widthPx, int heightPx);

    // ---- Scale ----------------------------------------------------------------
    void Scale(double x1, double y1, double x2, double y2);
    void ScalePixels();
    int ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode);
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    void setScaleLeft(double v);
    void setScaleTop(double v);
    void setScaleWidth(double v);
    void setScaleHeight(double v);
    // Converts a width or height between scale modes (vbUser = this surface's
    // user scale).
    double ScaleX(double value, int fromMode, int toMode) const;
    double ScaleY(double value, int fromMode, int toMode) const;

    // Continuous mappings (no rounding): user -> pixel position and back.
    double toPixelX(double x) const;
    double toPixelY(double y) const;
    double toUserX(double px) const;
    double toUserY(double py) const;
    // Signed extents: pixels -> user units and back.
    double userWidth(double px) const;
    double userHeight(double py) const;
    double pixelWidth(double userW) const;
    double pixelHeight(double userH) const;
    // The pixel a user coordinate falls on, by the one rounding rule above.
    int pixelX(double x) const;
    int pixelY(double y) const;

    // ---- State ------------------------------------------------------------------
    double CurrentX() const { return m_currentX; }
    double CurrentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }
    Color ForeColor() const { return m_foreColor; }
    void setForeColor(Color c) { m_foreColor = c; }
    Color BackColor() const { return m_backColor; }
    // Setting the back colour clears the drawing (as Cls does).
    void setBackColor(Color c);
    Color FillColor() const { return m_fillColor; }
    void setFillColor(Color c) { m_fillColor = c; }
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    int DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int width);
    int DrawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style);
    int DrawMode() const { return m_drawMode; }
    void setDrawMode(int mode);
    bool FontTransparent() const { return m_fontTransparent; }
    void setFontTransparent(bool transparent) { m_fontTransparent = transparent; }

    // ---- Font ---------------------------------------------------------------------
    QString FontName() const { return m_font.family(); }
    double FontSize() const { return m_font.pointSizeF(); }
    bool FontBold() const { return m_font.bold(); }
    bool FontItalic() const { return m_font.italic(); }
    bool FontUnderline() const { return m_font.underline(); }
    bool FontStrikethrough() const { return m_font.strikeOut(); }
    void setFontName(const QString& name);
    void setFontSize(double points);
    void setFontBold(bool on);
    void setFontItalic(bool on);
    void setFontUnderline(bool on);
    void setFontStrikethrough(bool on);
    // Text is drawn letter by letter, never antialiased: no ligature joins
    // letters (an "fi" pair would lose the dot of its i at small sizes).
    static constexpr QFont::StyleStrategy kTextStrategy =
        static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::PreferNoShaping);
    // The font text is drawn with.
    const QFont& drawFont() const { return m_font; }
    void setDrawFont(const QFont& font);

    // ---- Drawing --------------------------------------------------------------------
    // Fills with BackColor, draws the stored picture at the top left, CurrentX/Y = 0.
    void Cls();
    // c = -1: ForeColor. Leaves CurrentX/Y at (x2, y2). Both end pixels are drawn.
    void Line(double x1, double y1, double x2, double y2, Color c = -1);
    void LineTo(double x2, double y2, Color c = -1);
    // The ends of a line, for Lines.
    struct LineEnds {
        double x1, y1, x2, y2;
    };
    // Line for each in turn, in one colour. The many short wide lines of a
    // curve share the work of their shapes.
    void Lines(const std::vector<LineEnds>& lines, Color c = -1);
    // Outline (filled inside with FillColor when FillStyle is not transparent).
    void Box(double x1, double y1, double x2, double y2, Color c = -1);
    // Filled box in the colour c, corners included.
    void BoxFill(double x1, double y1, double x2, double y2, Color c = -1);
    // One point (a dot DrawWidth pixels across). Leaves CurrentX/Y there.
    void PSet(double x, double y, Color c = -1);
    // The colour of the pixel under (x, y), -1 outside the drawing.
    Color Point(double x, double y) const;
    // Radius in x units; angles in radians counter-clockwise from 3 o'clock on the
    // screen; a negative angle also draws the radius to that end. aspect =
    // height / width: below 1 the radius is the horizontal one, above 1 the
    // vertical one. Circles, pies and ellipses are filled (FillStyle) when closed.
    void Circle(double x, double y, double radius, Color c = -1, std::optional<double> start = {},
                std::optional<double> end = {}, double aspect = 1.0);
    // Border fill from (x, y): paints with FillColor/FillStyle the 4-connected
    // area around the point up to pixels of exactly the colour `border` (-1 =
    // ForeColor). A start pixel of the border colour paints nothing.
    void FloodFill(double x, double y, Color border = -1);
    void FloodFillPixel(int px, int py, Color border);

    // Text: the cell's top-left corner at CurrentX/Y, in ForeColor. Print then
    // moves one line down and back to ScaleLeft; PrintNoNewline moves CurrentX
    // to the end of the text.
    void Print(const QString& text = QString());
    void PrintNoNewline(const QString& text);
    double TextWidth(const QString& text) const;
    // Negative on a scale whose y axis points up.
    double TextHeight(const QString& text) const;
    // Text in a given font at a pixel position (the cell's top-left corner in
    // the turned frame), turned by `angleDegrees` counter-clockwise, in colour
    // c (-1 = ForeColor), background as FontTransparent says.
    void TextOutPixels(int px, int py, const QString& text, const QFont& font, double angleDegrees = 0.0,
                       Color c = -1);

    // ---- Pictures -----------------------------------------------------------------------
    // Stores the picture and redraws the surface with it (drawing erased); the
    // user scale stays. A null image removes the picture.
    void setPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }
    QImage Image() const;
    // Stretched copy (nearest neighbour) with the top-left corner at (x, y); w, h in
    // user units, natural size when absent, a negative extent flips.
    void PaintPicture(const QImage& source, double x, double y, std::optional<double> w = {},
                      std::optional<double> h = {});
    void PaintPicture(const QImage& source, double x, double y, std::optional<double> w,
                      std::optional<double> h, const QRect& sourcePixels);
    // The drawing itself, for row passes; call Refresh() after writing.
    QImage& image();
    const QImage& image() const;

    // When on, a new picture gives the surface the picture's size.
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    // Tells a view that the drawing changed (a widget repaints).
    virtual void Refresh() {}

    // ---- Texts drawn, for the tests ---------------------------------------------------
    // Records each text drawn from now on with the box of its letters, in
    // pixels; the record empties whenever the drawing is erased. Null stops it.
    struct DrawnText {
        QString text;
        QRect box;
    };
    void recordTexts(std::vector<DrawnText>* record) { m_textRecord = record; }

protected:
    // A view calls this when its drawing area has a new pixel size.
    void applySurfaceSize(int widthPx, int heightPx);
    // The pixel size the view's area has now; the surface catches up lazily
    // because a hidden widget learns of its new size only when shown.
    virtual QSize viewSize() const { return m_image.size(); }
    // Asks the view for a new pixel size (auto size); the default resizes the image.
    virtual void requestSurfaceSize(int widthPx, int heightPx) { applySurfaceSize(widthPx, heightPx); }
    // Called after every drawing operation.
    virtual void drawingChanged() {}

private:
    // The scale as it stands, after catching up with the view's size.
    struct Map {
        double left = 0.0;
        double top = 0.0;
        double width = 0.0;
        double height = 0.0;
        int w = 0;
        int h = 0;
        double toPixelX(double x) const { return width != 0.0 ? (x - left) * w / width : 0.0; }
        double toPixelY(double y) const { return height != 0.0 ? (y - top) * h / height : 0.0; }
        double userWidth(double px) const { return w > 0 ? px * width / w : 0.0; }
        double userHeight(double py) const { return h > 0 ? py * height / h : 0.0; }
        double pixelWidth(double u) const { return width != 0.0 ? u * w / width : 0.0; }
        double pixelHeight(double u) const { return height != 0.0 ? u * h / height : 0.0; }
        // Defined beside the rounding they share, for the surface's own files.
        inline int pixelX(double x) const;
        inline int pixelY(double y) const;
    };
    Map map() const;
    void sync() const;
    // The image's size once it follows the view's (what sync() leaves).
    QSize syncedSize() const;
    void touched();
    double unitsPerPixelX(int mode) const;
    double unitsPerPixelY(int mode) const;
    void refreshNonUserScale();
    // Fills the drawing with BackColor and lays the stored picture at the top
    // left, erasing what was drawn (and the record of its texts).
    void paintBackground();
    QRgb penRgb(Color c) const;
    void drawThinOrWideLine(int x1, int y1, int x2, int y2, QRgb pen);
    // The rounded pixel ends of a line; false when it is not to be drawn.
    static bool lineEnds(const Map& m, double x1, double y1, double x2, double y2, int (&at)[4]);
    void fillRows(int x1, int y1, int x2, int y2, QRgb rgb, int pattern, int mode);
    void drawText(int px, int py, const QString& text, const QFont& font, double angle, QRgb rgb);
    // Metrics of `font` on the surface, kept for the fonts used lately.
    const QFontMetricsF& metricsOf(const QFont& font) const;
    surface_detail::TextCache& textCache() const;
    // Width in pixels of one line of text in the surface's font.
    double lineAdvance(const QString& line) const;

    QImage m_image;
    QImage m_picture;
    QSize m_refusedSize; // the last size whose image could not be allocated
    int m_scaleMode = vbPixels;
    double m_left = 0.0;
    double m_top = 0.0;
    double m_width = 0.0;
    double m_height = 0.0;
    double m_currentX = 0.0;
    double m_currentY = 0.0;
    Color m_foreColor = vbButtonText;
    Color m_backColor = vbButtonFace;
    Color m_fillColor = vbBlack;
    int m_fillStyle = vbFSTransparent;
    int m_drawWidth = 1;
    int m_drawStyle = vbSolid;
    int m_drawMode = vbCopyPen;
    bool m_fontTransparent = true;
    bool m_autoSize = false;
    QFont m_font;
    mutable std::unique_ptr<surface_detail::TextCache> m_text;
    std::vector<DrawnText>* m_textRecord = nullptr;
};

} // namespace vb
