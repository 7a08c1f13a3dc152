#include "platform/controls/Label.h"

#include "platform/controls/MouseArgs.h"

#include <QMouseEvent>

namespace vb {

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
    const QString shown = m_useMnemonic ? captionText(m_caption) : m_caption;
    setText(wordWrap() ? keepFrenchSignsAttached(shown) : shown);
    if (m_autoSize)
        fitToText();
}

void Label::setAlignment(Qt::Alignment alignment)
{
    if (!(alignment & Qt::AlignVertical_Mask))
        alignment |= Qt::AlignTop;
    QLabel::setAlignment(alignment);
}

void Label::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        fitToText();
}

void Label::setWordWrap(bool on)
{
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

void Frame::setForeColor(Color color)
{
    m_foreColor = color;
    QPalette p = palette();
    p.setColor(QPalette::WindowText, toQColor(color));
    setPalette(p);
}

} // namespace vb
