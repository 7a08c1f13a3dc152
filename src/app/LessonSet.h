#pragma once

// The lesson windows of the frame as the user has arranged them: whether they
// are maximised or restored, which of them are icons and which one is in
// front. The user's actions are its inputs; the frame shows the lesson windows
// as it says, and tells it what the user did.
//
// The rule:
// - Every lesson opens maximised, and the lessons already open follow it: the
//   set is maximised until the user restores a lesson (its restore button or
//   its system menu), then restored until the user maximises one or opens
//   another lesson. A lesson that is not an icon has the set's shape.
// - Only the user makes an icon of a lesson (minimise), and restoring an icon
//   gives it back the set's shape: that is no restore of the set. Maximising
//   an icon maximises the set.
// - The lessons keep the order they were opened in. Next (Ctrl+F6, Ctrl+Tab)
//   brings forward the lesson opened after the one in front, the first after
//   the last; previous (Ctrl+Shift+F6, Ctrl+Shift+Tab) the one opened before
//   it, the last before the first. A lesson reached so while an icon is shown
//   again, with the set's shape: the user went to it to use it.
// - The lesson in front is an icon only when the user chose that icon or when
//   every lesson is one: an icon takes no keys but those that restore it.
//   When the lesson in front is minimised, the lesson visited most recently
//   that is not an icon comes to the front (with none, the new icon stays in
//   front); when it is closed, that lesson too, or when every lesson left is
//   an icon, the icon visited most recently.

#include <QString>
#include <QStringList>

namespace app {

class LessonSet {
public:
    enum class Shape { Maximised, Restored, Icon };

    // The user's actions, each naming the lesson it acts on (a form name).
    // Opens a lesson, or shows again a lesson already open (an icon gets the
    // set's shape); it comes to the front.
    void open(const QString& lesson);
    void close(const QString& lesson);
    void next();
    void previous();
    // Restores a maximised lesson: the whole set is restored.
    void restore(const QString& lesson);
    void maximise(const QString& lesson);
    void minimise(const QString& lesson);
    void restoreIcon(const QString& lesson);
    // The user (a click), or the program, brings a lesson forward as it is.
    void bringToFront(const QString& lesson);

    bool isOpen(const QString& lesson) const { return m_opened.contains(lesson); }
    // The lessons in the order they were opened.
    const QStringList& lessons() const { return m_opened; }
    // The lesson in front; empty when none is open.
    QString front() const { return m_visits.isEmpty() ? QString() : m_visits.constLast(); }
    bool maximised() const { return m_maximised; }
    bool isIcon(const QString& lesson) const { return m_icons.contains(lesson); }
    Shape shape(const QString& lesson) const;

private:
    // The lesson comes to the front.
    void visit(const QString& lesson);
    // The lesson visited most recently, other than `leaving`, that is not an
    // icon; else the icon visited most recently; `leaving` when there is none.
    QString nextFront(const QString& leaving) const;
    // Brings forward the lesson `step` places from the front in the opening order.
    void cycle(int step);

    QStringList m_opened;
    QStringList m_icons;
    // The open lessons, the one visited longest ago first: the front is last.
    QStringList m_visits;
    bool m_maximised = true;
};

} // namespace app
