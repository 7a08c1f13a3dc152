/*
 * Keeps three lists: m_opened in opening order for next and previous, m_icons for minimised
 * lessons, and m_visits in order of recency with the front last. Each user action updates them,
 * and the frame then reads shape() and front() to lay the windows out.
 */
#include "app/LessonSet.h"

namespace app {

void LessonSet::open(const QString& lesson)
{
    if (!isOpen(lesson)) {
        m_opened.append(lesson);
        // Opening a new lesson maximises the whole set again, even after the user restored it.
        m_maximised = true;
    }
    restoreIcon(lesson);
}

void LessonSet::close(const QString& lesson)
{
    if (!isOpen(lesson))
        return;
    const bool wasFront = front() == lesson;
    // Worked out before the removals, because nextFront reads m_visits and m_icons as they stand.
    const QString after = nextFront(lesson);
    m_opened.removeAll(lesson);
    m_icons.removeAll(lesson);
    m_visits.removeAll(lesson);
    // When after equals lesson there was no other lesson, so the set is now empty and front() is
    // empty.
    if (wasFront && after != lesson)
        visit(after);
}

void LessonSet::next()
{
    cycle(1);
}

void LessonSet::previous()
{
    cycle(-1);
}

void LessonSet::cycle(int step)
{
    const qsizetype count = m_opened.size();
    if (count < 2)
        return;
    const qsizetype at = m_opened.indexOf(front());
    // The double modulo keeps a step of -1 in range. For example, at = 0 and count = 3 give (-1 %
    // 3 + 3) % 3 = 2, the last lesson.
    restoreIcon(m_opened.at(((at + step) % count + count) % count));
}

void LessonSet::restore(const QString& lesson)
{
    if (isOpen(lesson))
        m_maximised = false;
    restoreIcon(lesson);
}

void LessonSet::maximise(const QString& lesson)
{
    if (isOpen(lesson))
        m_maximised = true;
    restoreIcon(lesson);
}

void LessonSet::minimise(const QString& lesson)
{
    if (!isOpen(lesson) || isIcon(lesson))
        return;
    m_icons.append(lesson);
    // With no other lesson shown, the new icon stays in front.
    if (const QString shown = nextFront(lesson); front() == lesson && !isIcon(shown))
        visit(shown);
}

void LessonSet::restoreIcon(const QString& lesson)
{
    if (!isOpen(lesson))
        return;
    m_icons.removeAll(lesson);
    visit(lesson);
}

void LessonSet::bringToFront(const QString& lesson)
{
    if (isOpen(lesson))
        visit(lesson);
}

LessonSet::Shape LessonSet::shape(const QString& lesson) const
{
    if (isIcon(lesson))
        return Shape::Icon;
    return m_maximised ? Shape::Maximised : Shape::Restored;
}

void LessonSet::visit(const QString& lesson)
{
    m_visits.removeAll(lesson);
    m_visits.append(lesson);
}

QString LessonSet::nextFront(const QString& leaving) const
{
    QString icon;
    for (auto it = m_visits.crbegin(); it != m_visits.crend(); ++it) {
        if (*it == leaving)
            continue;
        if (!isIcon(*it))
            return *it;
        if (icon.isEmpty())
            icon = *it;
    }
    // With no other lesson at all, leaving is returned, which callers treat as having nothing to
    // visit.
    return icon.isEmpty() ? leaving : icon;
}

} // namespace app
