#pragma once

// Text entry controls and lists.

#include <QComboBox>
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

namespace vb {

// A text box, on one line or on several (MultiLine). Change is raised whenever
// its text changes, by the user or by code.
class TextBox : public QWidget {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);

    QString Text() const;
    void setText(const QString& text);
    void setMultiLine(bool on);
    bool MultiLine() const { return m_multiLine; }
    // A locked box shows its text but takes no typing.
    void setLocked(bool on);
    bool Locked() const { return m_locked; }

    // The Qt editor inside (a QLineEdit, or a QPlainTextEdit when multi-line).
    QWidget* qtEditor() const { return m_editor; }
    QSize sizeHint() const override;

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    void editorTextChanged();

    QWidget* m_editor = nullptr;
    QString m_text;
    bool m_multiLine = false;
    bool m_locked = false;
};

// A drop-down list. ListIndex is -1 while nothing is selected (also after the
// first items are added). Click is raised when the user picks an entry and when
// code changes ListIndex; adding, sorting and clearing raise nothing.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent);

    // A sorted list keeps its entries in alphabetical order (case ignored) as
    // they are added.
    void setSorted(bool on);
    bool Sorted() const { return m_sorted; }

    // Adds an entry at the end (or in its sorted place); returns its index.
    int AddItem(const QString& text);
    void AddItem(const QString& text, int index);
    void RemoveItem(int index);
    void Clear();
    int ListCount() const { return count(); }
    QString List(int index) const { return itemText(index); }
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index);
    QString Text() const { return currentText(); }

signals:
    void Click();

private:
    template <class F> void quietly(F&& f);

    bool m_sorted = false;
    bool m_updating = false;
};

} // namespace vb
