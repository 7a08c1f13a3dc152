#pragma once

// Buttons with the program's event rules. A caption's "&" marks an access key
// ("&&" writes one "&").

#include "platform/numeric/Numeric.h"

#include <QImage>
#include <QPushButton>
#include <QWidget>

class QAbstractButton;

namespace vb {

namespace detail {

// What check boxes and option buttons share: the caption, one line or wrapped,
// and its fitting. A one-line caption too wide for its box is fitted, not cut. The box first grows to the
// right into free room of its container (its place, and every other control's, stay as laid out); what still
// does not fit is drawn in a smaller size of the control's face, and then every control of the same kind and
// face in that container takes that same size, so that the captions of a group read alike.
class CaptionedButton : public QWidget {
public:
    // Fits the captions of every such control in `container` (all of them, as
    // one control's room and size depend on the others).
    static void fitCaptions(QWidget* container);

    QString Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // With word wrap the caption breaks between words onto further lines when
    // it is wider than the room beside the mark (Caption() keeps it whole). A
    // caption on a button face stays on one line.
    void setWordWrap(bool on);
    bool WordWrap() const { return m_wordWrap; }

    QSize sizeHint() const override;

protected:
    CaptionedButton(const QString& caption, QWidget* parent);

    // The Qt button that shows the caption.
    virtual QAbstractButton* captionButton() const = 0;
    // True when the caption is drawn on a button face (a push button or a
    // picture button) rather than beside a mark.
    virtual bool onButtonFace() const = 0;
    // The width of the mark beside a plain caption, with the space after it.
    virtual int markWidth() const = 0;

    // True when the caption is one line that may be fitted (not wrapped, not
    // on a button face).
    bool fitsCaption() const { return !m_wordWrap && !onButtonFace(); }
    // Puts the caption on the button: on one line, fitted, or wrapped.
    void showCaption();
    // Fits this control's caption among its siblings' (now, and again once
    // the events in hand have run, when every sibling has its place).
    void fitCaption();
    // A control moved changes its neighbours' room.
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString m_caption;
    bool m_wordWrap = false;
    int m_designWidth = -1; // the width the window gave the box
    int m_fittedWidth = -1; // the width fitting gave it, when it changed it
};

} // namespace detail

// A check box: Value 0 unchecked, 1 checked, 2 grayed. Click is raised when the
// user clicks it (0 -> 1, 1 -> 0, 2 -> 0) and when code changes the value.
class CheckBox : public detail::CaptionedButton {
    Q_OBJECT
public:
    CheckBox(const QString& caption, QWidget* parent);

    int Value() const { return m_value; }
    void setValue(int value);

    // Drawn as a push button that stays down while the value is 1.
    void setPushButtonStyle(bool on);
    bool pushButtonStyle() const { return m_pushButton; }

    // The Qt button inside, for tests and styling; replaced when the style changes.
    QAbstractButton* qtButton() const { return m_button; }

signals:
    void Click();

protected:
    QAbstractButton* captionButton() const override { return m_button; }
    bool onButtonFace() const override { return m_pushButton; }
    int markWidth() const override;

private:
    void rebuild();
    void showValue();
    void userClicked();

    QAbstractButton* m_button = nullptr;
    int m_value = 0;
    bool m_pushButton = false;
};

// An option button. Option buttons with the same parent widget form a group:
// selecting one clears the others. Click is raised when the user clicks it
// (also when it was already selected, so that a choice can be made again) and
// when code selects it while it was not selected. Clearing raises nothing.
class OptionButton : public detail::CaptionedButton {
    Q_OBJECT
public:
    OptionButton(const QString& caption, QWidget* parent);

    bool Value() const { return m_value; }
    void setValue(bool selected);

    // Drawn as a button showing a picture above its caption, down while selected.
    void setGraphicalStyle(bool on);
    bool graphicalStyle() const { return m_graphical; }
    void setPicture(const QImage& picture);
    QImage Picture() const { return m_picture; }

    // The Qt button inside; replaced when the style changes.
    QAbstractButton* qtButton() const { return m_button; }

signals:
    void Click();

protected:
    QAbstractButton* captionButton() const override { return m_button; }
    bool onButtonFace() const override { return m_graphical; }
    int markWidth() const override;

private:
    void rebuild();
    void showValue();
    void select();
    void userClicked();

    QAbstractButton* m_button = nullptr;
    QImage m_picture;
    bool m_value = false;
    bool m_graphical = false;
};

// Clears every option button whose parent is `container` (no Click is raised).
void clearOptionGroup(QWidget* container);

// A push button; Click on a user click (or a key press on it) only.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    CommandButton(const QString& caption, QWidget* parent);

    QString Caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    // The face colour (a colour value; -1 gives the default face back). A
    // button with a colour of its own is filled flat with exactly that colour
    // inside a raised edge, and its caption is etched in grey when disabled.
    void setBackColor(Color color);
    Color BackColor() const { return m_backColor; }
    // A picture shown on the face, at its own size.
    void setPicture(const QImage& picture);
    // The room inside the edge where the picture and the caption are drawn,
    // centred; what is wider is cut.
    QRect contentRect() const;

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintColouredFace();

    Color m_backColor = -1;
};

} // namespace vb
