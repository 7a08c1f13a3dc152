#pragma once

// A picture control: shows a picture at its own size, or stretched over the
// control (nearest neighbour, so flat colours stay exact).

#include <QImage>
#include <QWidget>

namespace vb {

class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent);

    // Without Stretch the control takes the picture's size.
    void setPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }
    void setStretch(bool on);
    bool Stretch() const { return m_stretch; }

    QSize sizeHint() const override;

signals:
    void Click();
    void DblClick();
    // As a label reports them: buttons 1/2/4, shift 1/2/4, twips.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    bool m_stretch = false;
};

} // namespace vb
