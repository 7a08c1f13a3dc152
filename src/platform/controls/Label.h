#pragma once

// Labels and frames. A label shows plain text only (never rich text, whatever
// its content); in its caption "&&" writes one "&" and a single "&" is dropped,
// as it marked an access key.

#include "platform/numeric/Numeric.h"

#include <QGroupBox>
#include <QLabel>

namespace vb {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent);
    Label(const QString& caption, QWidget* parent);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // Horizontal alignment; the text always starts at the top unless a
    // vertical alignment is given too.
    void setAlignment(Qt::Alignment alignment);
    // Sized to its text on every caption change: the width and height of the
    // text on one line, or, with word wrap, the height of the text wrapped at
    // the current width.
    void setAutoSize(bool on);
    bool AutoSize() const { return m_autoSize; }
    void setWordWrap(bool on);
    // When false, "&" is shown as it stands.
    void setUseMnemonic(bool on);

    Color BackColor() const { return m_backColor; }
    void setBackColor(Color color);
    Color ForeColor() const { return m_foreColor; }
    void setForeColor(Color color);
    // A transparent label draws only its text over what lies beneath it.
    void setTransparent(bool on);
    bool Transparent() const { return m_transparent; }

    // Sizes the label to its text now (what AutoSize does on each change).
    void fitToText();

signals:
    void Click();
    void DblClick();
    // Buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and y
    // in twips from the label's top-left corner.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showCaption();
    void applyColours();

    QString m_caption;
    bool m_autoSize = false;
    bool m_useMnemonic = true;
    bool m_transparent = false;
    Color m_backColor = vbButtonFace;
    Color m_foreColor = vbButtonText;
};

// The caption as a label shows it: "&&" -> "&", a single "&" dropped.
QString captionText(const QString& caption);

// A frame: a titled group of controls. Child controls are placed from its
// top-left corner.
class Frame : public QGroupBox {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent);
    Frame(const QString& caption, QWidget* parent);

    QString Caption() const { return title(); }
    void setCaption(const QString& caption) { setTitle(caption); }
    // The room the caption is drawn in, on the top line, a few pixels in from
    // either side; a longer caption is cut at its right end.
    QRect captionRect() const;
    Color BackColor() const { return m_backColor; }
    void setBackColor(Color color);
    Color ForeColor() const { return m_foreColor; }
    void setForeColor(Color color);

protected:
    // The inside of a frame is its container's ground (or its own BackColor),
    // flat, inside an etched line: the style's frame would shade it, and the
    // labels and pictures laid on it would show as lighter boxes.
    void paintEvent(QPaintEvent* event) override;

private:
    Color m_backColor = vbButtonFace;
    Color m_foreColor = vbButtonText;
};

} // namespace vb
