#include "platform/forms/ProgramStyle.h"

#include <QApplication>

namespace vb {

bool ProgramStyle::isTitleBarButton(StandardPixmap pixmap)
{
    // The buttons of a title bar come first among the standard pictures.
    return pixmap <= SP_TitleBarContextHelpButton;
}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const
{
    if (!isTitleBarButton(standardIcon))
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // The buttons' pictures are the style's own, whatever the window.
    auto it = m_titleBarIcons.find(standardIcon);
    if (it == m_titleBarIcons.end())
        it = m_titleBarIcons.insert(standardIcon, QProxyStyle::standardIcon(standardIcon, option, widget));
    return *it;
}

void useProgramStyle()
{
    if (!dynamic_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle);
}

} // namespace vb
