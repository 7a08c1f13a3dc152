#pragma once

// The owner-drawn menu engine: installed on a window, it draws the window's menu
// bar and popup menus itself (a chosen font, a coloured selection bar,
// three-dimensional marks, titled separators), converts each popup's items when
// it opens and back when the menu closes, tells a help object which item the
// user is on, answers access keys and raises the menu-bar item under the mouse.
//
// A window's menu bar and menus must be OwnerDrawMenuBar and OwnerDrawMenu, which
// tell the drawing which item it is asked about.

#include "app/menus/CoolMenuData.h"
#include "app/menus/CoolMenuDraw.h"

#include <QMenu>
#include <QMenuBar>
#include <QVariant>

#include <optional>

namespace coolmenu {

// A menu bar and a popup menu whose style options carry the item they describe.
class OwnerDrawMenuBar : public QMenuBar {
    Q_OBJECT
public:
    using QMenuBar::QMenuBar;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

class OwnerDrawMenu : public QMenu {
    Q_OBJECT
public:
    using QMenu::QMenu;

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
};

// ---- The menu records of one item ------------------------------------------------------

inline constexpr quint32 MIIM_STATE = 0x01;
inline constexpr quint32 MIIM_ID = 0x02;
inline constexpr quint32 MIIM_SUBMENU = 0x04;
inline constexpr quint32 MIIM_TYPE = 0x10;
inline constexpr quint32 MIIM_DATA = 0x20;
inline constexpr quint32 MFS_GRAYED = 0x03;
inline constexpr quint32 MFS_CHECKED = 0x08;
inline constexpr quint32 MFS_HILITE = 0x80;
inline constexpr int MF_POPUP = 0x10;
inline constexpr int MNC_EXECUTE = 2;
inline constexpr int MNC_SELECT = 3;
inline constexpr int HTMENU = 5;

struct MenuItemInfo {
    quint32 fMask = 0;
    quint32 fType = 0;
    quint32 fState = 0;
    QWidget* hSubMenu = nullptr;
    quintptr dwItemData = 0;
    QString dwTypeData; // the caption
};

// The items of a menu (a QMenuBar or a QMenu) by position; -1 for no menu.
int GetMenuItemCount(MenuHandle menu);
bool GetMenuItemInfo(MenuHandle menu, int position, MenuItemInfo& info);
bool SetMenuItemInfo(MenuHandle menu, int position, const MenuItemInfo& info);
// The menu bar of a window, or none.
QMenuBar* GetMenu(QWidget* hWnd);

inline qint16 LoWord(qint32 x)
{
    return static_cast<qint16>(x & 0xFFFF);
}
inline qint16 HiWord(qint32 x)
{
    return static_cast<qint16>((x >> 16) & 0xFFFF);
}
inline qint32 MakeLong(qint16 low, qint16 high)
{
    return static_cast<qint32>((static_cast<quint32>(static_cast<quint16>(high)) << 16) |
                               static_cast<quint16>(low));
}

// ---- The engine -------------------------------------------------------------------------

// Installs the engine on a window (always true; the handle 0 installs nothing, a
// window already installed is left as it is).
bool InstallCoolMenu(QWidget* hWnd, InfosContextuelles* help, MenuImageList* imageList);
// Gives the window its own drawing back; false when nothing is installed.
bool RemoveCoolMenu(QWidget* hWnd);
// The window's settings, or none.
CoolMenu* coolMenuOf(QWidget* hWnd);

void ConvertMenu(QWidget* hWnd, MenuHandle menu, bool windowMenu, bool toOwnerDrawn, bool menuBar);
void InitPopup(QWidget* hWnd, MenuHandle menu, bool windowMenu);
// The selection moved onto `item` of `menu`, or (flags 0xFFFF, no menu) the menu closed.
void OnMenuSelect(QWidget* hWnd, QAction* item, int flags, MenuHandle menu);
// The reply to a typed character in an open menu: 0, or MakeLong(position, 2 or 3).
qint32 OnMenuChar(QChar character, MenuHandle menu);
// Raises the menu-bar item under a screen point (hit-test code 0 or less) or
// lowers it; true when it raised a new item.
bool HotTrackMenuBar(QWidget* hWnd, const QPoint& point, int hitTest);

// Read (no value) or set one setting of a window's menus; a setter returns the
// value given, converted.
vb::Color MenuSelectColor(QWidget* hWnd, const std::optional<QVariant>& value = std::nullopt);
int MenuFontSize(QWidget* hWnd, const std::optional<QVariant>& value = std::nullopt);
QString MenuFontName(QWidget* hWnd, const std::optional<QVariant>& value = std::nullopt);
// Lays out and repaints a window's menu bar; counts the calls for the tests.
void DrawMenuBar(QWidget* hWnd);
int drawMenuBarCount();

} // namespace coolmenu
