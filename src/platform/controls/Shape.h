#pragma once

// Shapes and lines drawn over their container: they paint on top of what the
// container (and the controls created before them) drew, through a raster
// mode, so a merge pen ORs its colour into a picture beneath and an invert
// shape shows the negative of what it covers. They never take the mouse: a
// click or a move over them goes to the control beneath.
//
// Raster modes (the `DrawMode` numbers of the drawing surface): 1 blackness,
// 2 not merge pen, 3 mask not pen, 4 not copy pen, 5 mask pen not, 6 invert,
// 7 xor pen, 8 not mask pen, 9 mask pen (AND), 10 not xor pen, 11 no operation,
// 12 merge not pen, 13 copy pen (default), 14 merge pen not, 15 merge pen (OR),
// 16 whiteness.

#include "platform/numeric/Numeric.h"

#include <QPainter>
#include <QWidget>

#include <optional>

namespace vb {

// The raster operation for a DrawMode number; nullopt for 11 (draw nothing).
// The copy pen gives CompositionMode_Source.
std::optional<QPainter::CompositionMode> compositionForDrawMode(int drawMode);

class Shape : public QWidget {
    Q_OBJECT
public:
    // 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
    enum ShapeKind : int {
        Rectangle = 0,
        Square = 1,
        Oval = 2,
        Circle = 3,
        RoundedRectangle = 4,
        RoundedSquare = 5
    };

    explicit Shape(QWidget* parent);

    int ShapeType() const { return m_shape; }
    void setShape(int shape);
    // Interior: BackStyle 0 transparent (default) or 1 opaque in BackColor,
    // then FillStyle (0 solid, 1 transparent = default, 2-7 hatches) in FillColor.
    Color BackColor() const { return m_backColor; }
    void setBackColor(Color color);
    int BackStyle() const { return m_backStyle; }
    void setBackStyle(int style);
    Color FillColor() const { return m_fillColor; }
    void setFillColor(Color color);
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    // Outline: BorderStyle 0 none, 1 solid (default), 2 dash, 3 dot, 4 dash-dot,
    // 5 dash-dot-dot, 6 inside solid; BorderWidth in pixels.
    Color BorderColor() const { return m_borderColor; }
    void setBorderColor(Color color);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    int DrawMode() const { return m_drawMode; }
    void setDrawMode(int mode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_shape = Rectangle;
    Color m_backColor = vbWindowBackground;
    int m_backStyle = 0;
    Color m_fillColor = vbBlack;
    int m_fillStyle = 1;
    Color m_borderColor = vbWindowText;
    int m_borderStyle = 1;
    int m_borderWidth = 1;
    int m_drawMode = 13;
};

// A straight line from (X1, Y1) to (X2, Y2) in its container's pixels, both
// ends included.
class LineControl : public QWidget {
    Q_OBJECT
public:
    explicit LineControl(QWidget* parent);

    void setLine(int x1, int y1, int x2, int y2);
    // The same in twips.
    void setTwipsLine(double x1, double y1, double x2, double y2);
    int X1() const { return m_p1.x(); }
    int Y1() const { return m_p1.y(); }
    int X2() const { return m_p2.x(); }
    int Y2() const { return m_p2.y(); }

    Color BorderColor() const { return m_borderColor; }
    void setBorderColor(Color color);
    // 0 none, 1 solid (default), 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);
    int DrawMode() const { return m_drawMode; }
    void setDrawMode(int mode);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void place();

    QPoint m_p1;
    QPoint m_p2;
    Color m_borderColor = vbWindowText;
    int m_borderStyle = 1;
    int m_borderWidth = 1;
    int m_drawMode = 13;
};

} // namespace vb
