/*
 * A text box keeps its own copy of the text in m_text, and a Qt line or plain-text editor inside
 * shows it. Every change, whether typed or from setText, reaches editorTextChanged through the
 * editor's textChanged; that method updates m_text and raises Change only when the text differs.
 * The drop-down list makes its own edits inside quietly, so only the user's picks and setListIndex
 * raise Click.
 */
#include "platform/controls/TextBox.h"

#include "platform/numeric/HandlerRun.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace vb {

// ---- TextBox --------------------------------------------------------------------

TextBox::TextBox(QWidget* parent) : QWidget(parent)
{
    rebuild();
    resize(m_editor->sizeHint());
}

void TextBox::rebuild()
{
    // Switching MultiLine replaces the editor with the other kind and carries over the text and
    // Locked. The text is set before the connection, so building the editor raises no Change.
    delete m_editor;
    if (m_multiLine) {
        auto* edit = new QPlainTextEdit(this);
        edit->setPlainText(m_text);
        edit->setReadOnly(m_locked);
        connect(edit, &QPlainTextEdit::textChanged, this, &TextBox::editorTextChanged);
        m_editor = edit;
    } else {
        auto* edit = new QLineEdit(this);
        edit->setText(m_text);
        edit->setReadOnly(m_locked);
        connect(edit, &QLineEdit::textChanged, this, &TextBox::editorTextChanged);
        m_editor = edit;
    }
    setFocusProxy(m_editor);
    m_editor->setGeometry(rect());
    m_editor->show();
}

QString TextBox::Text() const
{
    return m_text;
}

void TextBox::editorTextChanged()
{
    QString now;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_editor))
        now = edit->toPlainText();
    else if (auto* line = qobject_cast<QLineEdit*>(m_editor))
        now = line->text();
    if (now == m_text)
        return;
    m_text = now;
    const HandlerRun run(this);
    emit Change();
}

void TextBox::setText(const QString& text)
{
    // setText only hands the text to the editor; m_text and Change follow through
    // editorTextChanged.
    if (text == m_text)
        return;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_editor))
        edit->setPlainText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(m_editor))
        line->setText(text);
}

void TextBox::setMultiLine(bool on)
{
    if (on == m_multiLine)
        return;
    m_multiLine = on;
    rebuild();
}

void TextBox::setLocked(bool on)
{
    m_locked = on;
    if (auto* edit = qobject_cast<QPlainTextEdit*>(m_editor))
        edit->setReadOnly(on);
    else if (auto* line = qobject_cast<QLineEdit*>(m_editor))
        line->setReadOnly(on);
}

QSize TextBox::sizeHint() const
{
    return m_editor->sizeHint();
}

void TextBox::resizeEvent(QResizeEvent*)
{
    m_editor->setGeometry(rect());
}

// ---- ComboBox -------------------------------------------------------------------

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (m_updating)
            return;
        const HandlerRun run(this);
        emit Click();
    });
}

template <class F> void ComboBox::quietly(F&& f)
{
    // The old flag is restored rather than cleared, so a nested quietly call keeps the outer one
    // quiet.
    const bool was = m_updating;
    m_updating = true;
    f();
    m_updating = was;
}

void ComboBox::setSorted(bool on)
{
    m_sorted = on;
    if (!on || count() < 2)
        return;
    quietly([this] {
        // Entries b, A, c with b selected become A, b, c with index 1, so the selection follows
        // its text. When texts are equal, the first match gets the selection.
        const QString current = currentIndex() >= 0 ? currentText() : QString();
        const int index = currentIndex();
        QStringList items;
        for (int i = 0; i < count(); ++i)
            items << itemText(i);
        std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        clear();
        addItems(items);
        setCurrentIndex(index < 0 ? -1 : static_cast<int>(items.indexOf(current)));
    });
}

int ComboBox::AddItem(const QString& text)
{
    int index = count();
    if (m_sorted) {
        index = 0;
        // The search stops after every entry that compares equal or lower, so equal entries keep
        // the order they were added in. Adding banana to apple, Cherry gives index 1.
        while (index < count() && itemText(index).compare(text, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    AddItem(text, index);
    return index;
}

void ComboBox::AddItem(const QString& text, int index)
{
    quietly([&] {
        const int before = currentIndex();
        insertItem(index, text);
        // Qt selects the first entry of an empty list; the list keeps no
        // selection until one is made.
        if (before < 0)
            setCurrentIndex(-1);
    });
}

void ComboBox::RemoveItem(int index)
{
    quietly([&] { removeItem(index); });
}

void ComboBox::Clear()
{
    quietly([this] { clear(); });
}

void ComboBox::setListIndex(int index)
{
    // -1 clears the selection, and other out-of-range indexes are ignored. This call is not quiet,
    // so an actual change raises Click.
    if (index < -1 || index >= count())
        return;
    setCurrentIndex(index);
}

} // namespace vb
