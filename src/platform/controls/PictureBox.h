#pragma once

// The picture box: a widget showing a Surface. paintEvent only copies the
// drawing to the screen; the drawing itself lives in the Surface and is kept
// while the widget is hidden. Mouse events come in the surface's user scale,
// MouseMove also with no button pressed.

#include "platform/surface/Surface.h"

#include <QCursor>
#include <QWidget>

namespace vb {

class PictureBox : public QWidget, public Surface {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    ~PictureBox() override;

    // 0 none (default), 1 a sunken 3-D border of 2 pixels inside the widget's
    // geometry; the drawing area (and the scale) is the inside.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);

    // The pointer shown over this box only.
    void setMousePointer(const QCursor& cursor);
    void resetMousePointer();

    void Refresh() override;
    QSize sizeHint() const override;

signals:
    // button: 1 left, 2 right, 4 middle (MouseMove: the buttons held, 0 for none);
    // shift: 1 Shift, 2 Ctrl, 4 Alt; x, y in user units.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    QSize viewSize() const override;
    void requestSurfaceSize(int widthPx, int heightPx) override;
    void drawingChanged() override;

private:
    int border() const { return m_borderStyle == 1 ? 2 : 0; }
    void userPosition(const QMouseEvent* event, double& x, double& y) const;

    int m_borderStyle = 0;
    bool m_updatePending = false;
    bool m_pressed = false;
    bool m_afterDoubleClick = false;
};

} // namespace vb
