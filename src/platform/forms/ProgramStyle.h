#pragma once

// The application's style: the desktop's own, with the pictures of the
// title-bar buttons made once.

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

namespace vb {

// The desktop's style makes a new icon each time it draws a button of a title
// bar: of a restored lesson window, and of the maximised one at the right of the
// menu bar. Qt keeps the picture it draws of an icon in its process-wide pixmap
// cache, under that icon's own key, so every lesson window opened (and every
// redraw of those buttons) added pictures there that nothing would ask for
// again. One icon per button, made on first use, is drawn from one cached
// picture.
class ProgramStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    // Whether `pixmap` is the picture of a button of a title bar, made once here.
    static bool isTitleBarButton(StandardPixmap pixmap);

private:
    mutable QHash<int, QIcon> m_titleBarIcons;
};

// Gives the application the program's style, once.
void useProgramStyle();

} // namespace vb
