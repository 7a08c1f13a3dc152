#include "platform/controls/Buttons.h"

#include "platform/controls/PictureIcon.h"
#include "platform/numeric/HandlerRun.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace vb {

namespace {

// A Qt button whose next state on a user click is decided by its owner: the
// owner keeps the value and shows it, Qt only reports the click afterwards.
template <class Base> class OwnedToggle : public Base {
public:
    OwnedToggle(QWidget* parent, std::function<void()> next) : Base(parent), m_next(std::move(next))
    {
        this->setCheckable(true);
        this->setAutoExclusive(false);
    }

protected:
    void nextCheckState() override { m_next(); }

private:
    std::function<void()> m_next;
};

template <class Button> void replaceButton(QWidget* owner, QAbstractButton*& slot, Button* button)
{
    delete slot;
    slot = button;
    owner->setFocusProxy(button);
    button->setGeometry(owner->rect());
    button->show();
}

// The largest size of `base`, in half points down to 6, at which the button's
// caption fits `width` pixels.
double fittingPoints(QAbstractButton* button, const QFont& base, int width)
{
    button->setFont(QFont()); // the control's own font, inherited
    if (button->sizeHint().width() <= width)
        return base.pointSizeF();
    QFont font = base;
    double points = base.pointSizeF();
    while (points > 6 && button->sizeHint().width() > width) {
        points -= 0.5;
        font.setPointSizeF(points);
        button->setFont(font);
    }
    return points;
}

// The button's caption in `base` at `points`: the control's own font,
// inherited, unless that is smaller.
void showInPoints(QAbstractButton* button, const QFont& base, double points)
{
    if (points >= base.pointSizeF()) {
        button->setFont(QFont());
        return;
    }
    QFont smaller = base;
    smaller.setPointSizeF(points);
    button->setFont(smaller);
}

// The caption broken between words into lines no wider than `room` pixels;
// blanks inside a line stay as written.
QString wrappedCaption(const QString& caption, const QFontMetrics& fm, int room)
{
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(QLatin1Char(' '))) {
        const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// ---- Captions of check boxes and option buttons ----------------------------------

namespace detail {

namespace {

// Set while captions are being fitted: the boxes it resizes come back through
// their resize events, which must not start it again.
bool fittingCaptions = false;

// A frame's etched border, which a widened box stays inside. Next to another
// control no gap is kept: the box's own width already ends a few pixels after
// its caption.
constexpr int kFrameBorder = 2;

} // namespace

void CaptionedButton::fitCaption()
{
    QWidget* container = parentWidget();
    if (!container) {
        // Alone: only a smaller size, in its own box.
        QAbstractButton* button = captionButton();
        if (!button || !fitsCaption() || !testAttribute(Qt::WA_Resized))
            return;
        showInPoints(button, font(), fittingPoints(button, font(), width()));
        return;
    }
    fitCaptions(container);
    // Controls placed after this one may change its room: once more when the
    // events in hand have run, once for the whole container.
    static const char* const queued = "vbCaptionFitQueued";
    if (container->property(queued).toBool())
        return;
    container->setProperty(queued, true);
    QTimer::singleShot(0, container, [container] {
        container->setProperty(queued, false);
        fitCaptions(container);
    });
}

CaptionedButton::CaptionedButton(const QString& caption, QWidget* parent)
    : QWidget(parent), m_caption(caption)
{
}

void CaptionedButton::setCaption(const QString& caption)
{
    m_caption = caption;
    showCaption();
}

void CaptionedButton::setWordWrap(bool on)
{
    m_wordWrap = on;
    showCaption();
}

QSize CaptionedButton::sizeHint() const
{
    return captionButton()->sizeHint();
}

void CaptionedButton::showCaption()
{
    QAbstractButton* button = captionButton();
    if (!m_wordWrap || onButtonFace()) {
        // One line, in a smaller size when it is too wide.
        button->setText(m_caption);
        fitCaption();
        return;
    }
    fitCaption(); // gives back the box the window set, had it been widened
    const int room = width() - markWidth() - 4;
    button->setText(wrappedCaption(m_caption, QFontMetrics(button->font()), room));
}

void CaptionedButton::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    fitCaption();
}

void CaptionedButton::resizeEvent(QResizeEvent*)
{
    captionButton()->setGeometry(rect());
    showCaption();
}

void CaptionedButton::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        showCaption();
}

void CaptionedButton::fitCaptions(QWidget* container)
{
    if (fittingCaptions || !container)
        return;
    const QScopedValueRollback<bool> busy(fittingCaptions, true);

    struct Member {
        CaptionedButton* control;
        QAbstractButton* button;
        QRect design; // the box as the window placed it
        double points = 0;
    };
    std::vector<Member> members;
    for (QObject* child : container->children()) {
        auto* control = dynamic_cast<CaptionedButton*>(child);
        if (!control || !control->captionButton())
            continue;
        QAbstractButton* button = control->captionButton();
        if (!control->fitsCaption()) {
            // A wrapped or pushed caption is not fitted: its own font, and the
            // box the window gave it.
            if (control->m_fittedWidth >= 0 && control->width() == control->m_fittedWidth &&
                control->m_designWidth > 0)
                control->resize(control->m_designWidth, control->height());
            control->m_fittedWidth = -1;
            button->setFont(QFont());
            continue;
        }
        // A control not sized yet has no width to fit into.
        if (!control->testAttribute(Qt::WA_Resized) || control->width() <= 0) {
            button->setFont(QFont());
            continue;
        }
        // A width other than the one fitting gave is the window's.
        if (control->width() != control->m_fittedWidth)
            control->m_designWidth = control->width();
        QRect design = control->geometry();
        design.setWidth(control->m_designWidth);
        members.push_back({control, button, design});
    }

    // The right edge a box may grow to: the container's inside, short of the
    // first control to its right; none when a control already reaches into
    // the strip just right of it (one lying behind it, or overlapping it).
    // (A frame's contents margins keep room for its caption, not its border.)
    QRect inside = container->contentsRect();
    if (qobject_cast<QGroupBox*>(container))
        inside = container->rect().adjusted(0, 0, -kFrameBorder, 0);
    auto roomOf = [&](const Member& m) {
        int limit = inside.right() + 1;
        const QRect r = m.design;
        for (QObject* child : container->children()) {
            auto* other = qobject_cast<QWidget*>(child);
            if (!other || other == m.control || other->isWindow())
                continue;
            QRect g = other->geometry();
            const auto same = std::find_if(members.begin(), members.end(),
                                           [other](const Member& x) { return x.control == other; });
            if (same != members.end())
                g = same->design;
            else if (!other->testAttribute(Qt::WA_Resized) && !other->testAttribute(Qt::WA_Moved))
                continue; // never placed
            if (g.isEmpty() || g.bottom() < r.top() || g.top() > r.bottom() || g.right() <= r.right())
                continue;
            if (g.left() <= r.right())
                return r.width();
            limit = std::min(limit, g.left());
        }
        return std::max(r.width(), limit - r.left());
    };

    for (Member& m : members) {
        m.button->setFont(QFont());
        const int natural = m.button->sizeHint().width();
        int width = m.design.width();
        if (natural > width)
            width = std::min(natural, roomOf(m));
        if (width != m.control->width()) {
            m.control->m_fittedWidth = width;
            m.control->resize(width, m.control->height());
        }
        m.button->setGeometry(m.control->rect());
        m.points = fittingPoints(m.button, m.control->font(), width);
    }

    // One size for each group: the same kind of control in the same face.
    for (const Member& m : members) {
        double points = m.points;
        for (const Member& other : members)
            if (typeid(*other.control) == typeid(*m.control) && other.control->font() == m.control->font())
                points = std::min(points, other.points);
        showInPoints(m.button, m.control->font(), points);
    }
}

} // namespace detail

// ---- CheckBox -----------------------------------------------------------------

CheckBox::CheckBox(const QString& caption, QWidget* parent) : CaptionedButton(caption, parent)
{
    rebuild();
    resize(m_button->sizeHint());
}

void CheckBox::rebuild()
{
    QAbstractButton* button = nullptr;
    if (m_pushButton)
        button = new OwnedToggle<QPushButton>(this, [this] { userClicked(); });
    else
        button = new OwnedToggle<QCheckBox>(this, [this] { userClicked(); });
    connect(button, &QAbstractButton::clicked, this, [this] {
        const HandlerRun run(this);
        emit Click();
    });
    replaceButton(this, m_button, button);
    showCaption();
    showValue();
}

int CheckBox::markWidth() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_button) +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, m_button);
}

void CheckBox::showValue()
{
    if (auto* box = qobject_cast<QCheckBox*>(m_button)) {
        box->setCheckState(m_value == 1 ? Qt::Checked : m_value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    } else {
        m_button->setChecked(m_value != 0);
    }
}

void CheckBox::userClicked()
{
    m_value = m_value == 0 ? 1 : 0;
    showValue();
}

void CheckBox::setValue(int value)
{
    value = std::clamp(value, 0, 2);
    if (value == m_value)
        return;
    m_value = value;
    showValue();
    const HandlerRun run(this);
    emit Click();
}

void CheckBox::setPushButtonStyle(bool on)
{
    if (on == m_pushButton)
        return;
    m_pushButton = on;
    rebuild();
}

// ---- OptionButton -------------------------------------------------------------

OptionButton::OptionButton(const QString& caption, QWidget* parent) : CaptionedButton(caption, parent)
{
    rebuild();
    resize(m_button->sizeHint());
}

void OptionButton::rebuild()
{
    QAbstractButton* button = nullptr;
    if (m_graphical) {
        auto* tool = new OwnedToggle<QToolButton>(this, [this] { userClicked(); });
        tool->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        if (!m_picture.isNull()) {
            tool->setIcon(pictureIcon(m_picture));
            tool->setIconSize(m_picture.size());
        }
        button = tool;
    } else {
        button = new OwnedToggle<QRadioButton>(this, [this] { userClicked(); });
    }
    connect(button, &QAbstractButton::clicked, this, [this] {
        const HandlerRun run(this);
        emit Click();
    });
    replaceButton(this, m_button, button);
    showCaption();
    showValue();
}

void OptionButton::showValue()
{
    m_button->setChecked(m_value);
}

void OptionButton::select()
{
    if (QWidget* container = parentWidget()) {
        const auto group = container->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly);
        for (OptionButton* other : group) {
            if (other != this && other->m_value) {
                other->m_value = false;
                other->showValue();
            }
        }
    }
    m_value = true;
    showValue();
}

void OptionButton::userClicked()
{
    select();
}

void OptionButton::setValue(bool selected)
{
    if (selected == m_value)
        return;
    if (!selected) {
        m_value = false;
        showValue();
        return;
    }
    select();
    const HandlerRun run(this);
    emit Click();
}

int OptionButton::markWidth() const
{
    return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, m_button) +
           style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, m_button);
}

void OptionButton::setGraphicalStyle(bool on)
{
    if (on == m_graphical)
        return;
    m_graphical = on;
    rebuild();
}

void OptionButton::setPicture(const QImage& picture)
{
    m_picture = picture;
    if (auto* tool = qobject_cast<QToolButton*>(m_button)) {
        tool->setIcon(pictureIcon(picture));
        tool->setIconSize(picture.size());
    }
}

void clearOptionGroup(QWidget* container)
{
    if (!container)
        return;
    const auto group = container->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly);
    for (OptionButton* option : group)
        option->setValue(false);
}

// ---- CommandButton ------------------------------------------------------------

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        const HandlerRun run(this);
        emit Click();
    });
}

void CommandButton::setBackColor(Color color)
{
    m_backColor = color;
    QPalette p = palette();
    if (color == -1)
        p.setColor(QPalette::Button, QPalette().color(QPalette::Button));
    else
        p.setColor(QPalette::Button, toQColor(color));
    setPalette(p);
}

QRect CommandButton::contentRect() const
{
    if (m_backColor != -1)
        return rect().adjusted(3, 3, -3, -3); // inside the two-pixel edge drawn here
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

void CommandButton::paintEvent(QPaintEvent* event)
{
    if (m_backColor == -1) {
        QPushButton::paintEvent(event);
        return;
    }
    paintColouredFace();
}

// The style's button shades the face with a gradient lighter than the colour
// asked for; a coloured button is drawn here instead: the face in exactly its
// colour, a two-pixel raised edge (sunken while pressed), the picture and the
// caption centred, a focus rectangle inside the edge.
void CommandButton::paintColouredFace()
{
    QPainter p(this);
    // The edge and the etched caption keep their shades when the button is
    // disabled: only the caption changes.
    const QPalette& pal = palette();
    auto shade = [&pal](QPalette::ColorRole role) { return pal.color(QPalette::Active, role); };
    const int w = width();
    const int h = height();
    p.fillRect(rect(), toQColor(m_backColor));
    const bool down = isDown() || isChecked();
    auto frame = [&p](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        if (r.width() <= 0 || r.height() <= 0)
            return;
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    };
    if (down) {
        frame(rect(), shade(QPalette::Shadow), shade(QPalette::Shadow));
        frame(rect().adjusted(1, 1, -1, -1), shade(QPalette::Dark), shade(QPalette::Dark));
    } else {
        frame(rect(), shade(QPalette::Light), shade(QPalette::Shadow));
        frame(rect().adjusted(1, 1, -1, -1), shade(QPalette::Midlight), shade(QPalette::Dark));
    }

    // The content, moved one pixel down and right while pressed.
    const QRect content = contentRect().translated(down ? 1 : 0, down ? 1 : 0);
    const bool enabled = isEnabled();
    QPixmap picture;
    if (!icon().isNull())
        picture = icon().pixmap(iconSize(), devicePixelRatio(), enabled ? QIcon::Normal : QIcon::Disabled);
    const QString caption = text();
    const int flags =
        Qt::AlignCenter | Qt::TextSingleLine |
        (style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this) ? Qt::TextShowMnemonic
                                                                         : Qt::TextHideMnemonic);
    const QFontMetrics fm(font());
    const int textWidth = caption.isEmpty() ? 0 : fm.size(flags, caption).width();
    const QSize pictureSize = picture.isNull() ? QSize() : picture.deviceIndependentSize().toSize();
    const int gap = !picture.isNull() && textWidth > 0 ? 4 : 0;
    const int total = pictureSize.width() + gap + textWidth;
    int x = content.left() + (content.width() - total) / 2;
    if (!picture.isNull()) {
        p.drawPixmap(QPoint(x, content.top() + (content.height() - pictureSize.height()) / 2), picture);
        x += pictureSize.width() + gap;
    }
    if (textWidth > 0) {
        // Alone, the caption is centred in the whole face (and cut evenly at
        // both ends when it is wider); beside a picture it follows it.
        const QRect cell = picture.isNull() ? content : QRect(x, content.top(), textWidth, content.height());
        p.setFont(font());
        if (enabled) {
            p.setPen(shade(QPalette::ButtonText));
            p.drawText(cell, flags, caption);
        } else {
            // Etched: a light copy one pixel down and right under a grey one,
            // both with crisp edges, so that the caption reads on any face.
            QFont crisp = font();
            crisp.setStyleStrategy(QFont::NoAntialias);
            p.setFont(crisp);
            p.setPen(shade(QPalette::Light));
            p.drawText(cell.translated(1, 1), flags, caption);
            p.setPen(shade(QPalette::Shadow));
            p.drawText(cell, flags, caption);
        }
    }
    if (hasFocus() && w > 8 && h > 8) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        focus.backgroundColor = toQColor(m_backColor);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void CommandButton::setPicture(const QImage& picture)
{
    setIcon(pictureIcon(picture));
    if (!picture.isNull())
        setIconSize(picture.size());
}

} // namespace vb
