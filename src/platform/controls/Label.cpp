/*
 * Adapts QLabel and QGroupBox to the program's label and frame controls. A Label keeps its caption
 * apart from the text it shows: showCaption strips access-key marks when mnemonics are on, keeps
 * French signs attached when wrapping, and refits the box under AutoSize; the caption, word-wrap
 * and mnemonic setters all go back through it. Colours are held as program colour values and
 * pushed into the palette together by applyColours. A Frame paints its own etched outline and
 * caption in place of the style's group box.
 */
#include "platform/controls/Label.h"

#include "platform/controls/MouseArgs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace vb {

// Drops each single "&" and turns each "&&" into one "&": "Sa&ve && Quit" gives "Save & Quit". A
// lone "&" at the end is dropped too.
QString captionText(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption.at(i);
    }
    return out;
}

Label::Label(QWidget* parent) : Label(QString(), parent) {}

Label::Label(const QString& caption, QWidget* parent) : QLabel(parent), m_caption(caption)
{
    // Plain text, so a caption is never read as rich text, and it cannot be selected.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setMargin(0);
    setIndent(0);
    setMouseTracking(true);
    QLabel::setAlignment(Qt::AlignLeft | Qt::AlignTop);
    applyColours();
    showCaption();
}

void Label::setCaption(const QString& caption)
{
    m_caption = caption;
    showCaption();
}

// French puts a space before ":", ";", "!" and "?"; a wrapped caption must not
// break there and leave the sign alone on the next line.
QString keepFrenchSignsAttached(QString text)
{
    // Starts at 1 because each sign looks at the character before it: "Nom :" becomes "Nom", a
    // no-break space, then ":".
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (text.at(i - 1) == QLatin1Char(' ') && (c == QLatin1Char(':') || c == QLatin1Char(';') ||
                                                   c == QLatin1Char('!') || c == QLatin1Char('?')))
            text[i - 1] = QChar(0x00A0);
    }
    return text;
}

void Label::showCaption()
{
    // Access-key marks are stripped first; the no-break spaces are added only when wrapping, as
    // only a wrapped line can break at that space.
    const QString shown = m_useMnemonic ? captionText(m_caption) : m_caption;
    setText(wordWrap() ? keepFrenchSignsAttached(shown) : shown);
    if (m_autoSize)
        fitToText();
}

void Label::setAlignment(Qt::Alignment alignment)
{
    // A horizontal-only alignment gets AlignTop: AlignRight becomes AlignRight | AlignTop.
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignTop;
    QLabel::setAlignment(alignment);
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    // Turning AutoSize off keeps the size the label has.
    if (on)
        fitToText();
}

void Label::setWordWrap(bool on)
{
    // Set before showCaption, which reads wordWrap() to choose the text.
    QLabel::setWordWrap(on);
    showCaption();
}

void Label::setUseMnemonic(bool on)
{
    m_useMnemonic = on;
    showCaption();
}

void Label::fitToText()
{
    if (wordWrap()) {
        // A wrapped label keeps its width, at least 1 pixel, and takes the height the wrapped text
        // needs at it; unwrapped, it takes its size hint.
        const int w = std::max(1, width());
        resize(w, std::max(0, heightForWidth(w)));
    } else {
        resize(sizeHint());
    }
}

void Label::setBackColor(Color color)
{
    m_backColor = color;
    applyColours();
}

void Label::setForeColor(Color color)
{
    m_foreColor = color;
    applyColours();
}

void Label::setTransparent(bool on)
{
    m_transparent = on;
    applyColours();
}

void Label::applyColours()
{
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(m_backColor));
    // A disabled label shows its text greyed, whatever its own colour.
    p.setColor(QPalette::Active, QPalette::WindowText, toQColor(m_foreColor));
    p.setColor(QPalette::Inactive, QPalette::WindowText, toQColor(m_foreColor));
    p.setColor(QPalette::Disabled, QPalette::WindowText, toQColor(vbGrayText));
    setPalette(p);
    // A transparent label fills nothing, so its container's ground shows through.
    setAutoFillBackground(!m_transparent);
    update();
}

void Label::mousePressEvent(QMouseEvent* event)
{
    reportMouse(*this, event);
}

void Label::mouseReleaseEvent(QMouseEvent* event)
{
    reportMouse(*this, event);
}

void Label::mouseDoubleClickEvent(QMouseEvent* event)
{
    reportMouse(*this, event);
}

void Label::mouseMoveEvent(QMouseEvent* event)
{
    reportMouse(*this, event);
}

void Label::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    // A new font changes the text's extent, so an AutoSize label refits.
    if (event->type() == QEvent::FontChange && m_autoSize)
        fitToText();
}

// ---- Frame --------------------------------------------------------------------

Frame::Frame(QWidget* parent) : Frame(QString(), parent) {}

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void Frame::setBackColor(Color color)
{
    m_backColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, toQColor(color));
    setPalette(p);
    setAutoFillBackground(true);
}

QRect Frame::captionRect() const
{
    constexpr int kCaptionLeft = 7;
    // The caption's room: 7 pixels in from each side and one text line high; in a 100-pixel frame
    // it spans x 7 to 92.
    return QRect(kCaptionLeft, 0, std::max(0, width() - 2 * kCaptionLeft), QFontMetrics(font()).height());
}

void Frame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QString caption = title();
    const QFontMetrics fm(font());
    const int flags =
        Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine |
        (style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) ? Qt::TextShowMnemonic
                                                                         : Qt::TextHideMnemonic);
    // The caption sits on the top line a few pixels in from the left, and
    // the line runs through its middle, broken under it. Nothing else is
    // painted: the frame's ground is its container's, or its own BackColor.
    QRect text;
    if (!caption.isEmpty()) {
        const QRect room = captionRect();
        text = fm.boundingRect(room, flags, caption);
        // A caption wider than the room is cut to it.
        text.setWidth(std::min(text.width(), room.width()));
    }
    const int top = caption.isEmpty() ? 0 : fm.height() / 2;
    const int right = width() - 1;
    const int bottom = height() - 1;
    // A frame too small for the two outlines gets only its caption.
    if (right > 2 && bottom - top > 2) {
        // Etched: a shadow rectangle and a light one a pixel down and right.
        const int gapLeft = text.isNull() ? right : text.left() - 2;
        // The top line stops 2 pixels before the caption and resumes 2 after it; with no caption
        // gapLeft is right, so the first segment is the whole line and the second is skipped.
        const int gapRight = text.isNull() ? right : text.right() + 2;
        auto outline = [&](int d, const QColor& colour) {
            painter.setPen(colour);
            // d shifts the whole rectangle: at 0 it runs from 0 to right - 1, at 1 from 1 to
            // right.
            const int r = right - 1 + d;
            const int b = bottom - 1 + d;
            const int t = top + d;
            painter.drawLine(d, t, std::min(gapLeft, r), t);
            if (gapRight < r)
                painter.drawLine(gapRight, t, r, t);
            painter.drawLine(d, t, d, b);
            painter.drawLine(d, b, r, b);
            painter.drawLine(r, t, r, b);
        };
        // Light first, then dark, so where the two cross the dark line shows.
        outline(1, palette().color(QPalette::Active, QPalette::Light));
        outline(0, palette().color(QPalette::Active, QPalette::Dark));
    }
    if (caption.isEmpty())
        return;
    painter.setFont(font());
    // Enabled captions use the Active colour, so an inactive window does not change them.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(text, flags, caption);
}

void Frame::setForeColor(Color color)
{
    m_foreColor = color;
    QPalette p = palette();
    // Setting a role without a group sets it in every group, so a disabled frame's caption takes
    // this colour too.
    p.setColor(QPalette::WindowText, toQColor(color));
    setPalette(p);
}

} // namespace vb
