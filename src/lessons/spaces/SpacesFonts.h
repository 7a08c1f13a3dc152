#pragma once

#include <QFont>
#include <QString>

// A font by face name, size in points and weight, as the windows name theirs.
inline QFont namedFont(const QString& family, double points, bool bold = false)
{
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}
