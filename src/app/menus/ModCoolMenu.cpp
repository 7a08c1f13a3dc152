/*
 * Puts a window's menu bar and its popups under the engine, so that owner-drawn items are measured
 * and painted by the CoolMenuDraw routines. InstallCoolMenu registers a CoolMenu in the shared map
 * under the window's key and turns the bar's items into owner-drawn ones, each with a data word
 * that keys its stored data in MenuItems. It then attaches a CoolMenuHook, which gives the bar and
 * every popup a CoolMenuStyle and turns their signals into the menu messages. aboutToShow runs
 * InitPopup, hovered runs OnMenuSelect, and aboutToHide ends, once no popup is open, in the
 * closing call that converts the popups back. The shared map, item list, fonts and pictures live
 * only while at least one window is installed.
 */
#include "app/menus/ModCoolMenu.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QSet>
#include <QStyleOptionMenuItem>
#include <QTimer>

namespace coolmenu {

namespace {

// Dynamic properties on each QAction: whether the engine draws the item, and the item's data word.
const char* const kOwnerDrawProperty = "coolMenuOwnerDraw";
const char* const kDataProperty = "coolMenuItemData";

// The key of a window in the shared CoolMenus map: the widget's address as a decimal string.
QString handleKey(QWidget* hWnd)
{
    return QString::number(reinterpret_cast<quintptr>(hWnd));
}

// Item keys only grow, for the whole life of the program: a key freed out of
// order, or left on a menu-bar item by an earlier installation of the engine,
// is never handed out again.
quintptr g_nextItemKey = 0;
// Counts DrawMenuBar calls, read back through drawMenuBarCount.
int g_drawMenuBarCount = 0;

// Null for a null menu or an out-of-range position, so callers can treat a bad position as a
// failed lookup.
QAction* actionAt(MenuHandle menu, int position)
{
    if (!menu)
        return nullptr;
    const QList<QAction*> actions = menu->actions();
    if (position < 0 || position >= actions.size())
        return nullptr;
    return actions.at(position);
}

quintptr dataWordOf(const QAction* action)
{
    // A missing property converts to 0, and 0 is the word of an item with no stored data.
    return action ? action->property(kDataProperty).value<qulonglong>() : 0;
}

bool isOwnerDrawn(const QAction* action)
{
    return action && action->property(kOwnerDrawProperty).toBool();
}

// Looks the item up under the decimal string of its data word, the same key ConvertMenu stores it
// under.
ElémentsDonnées1* dataOf(const QAction* action)
{
    const quintptr word = dataWordOf(action);
    if (word == 0 || !ModCoolMenu::MenuItems)
        return nullptr;
    return ModCoolMenu::MenuItems->Item(QString::number(word));
}

// Parses a caption into a new item's data; a first "|" without a second one fails.
void parseCaption(const QString& caption, ElémentsDonnées1& data, quint32& type)
{
    // Markers are read from the caption's first character, before any help part. "#|Opens a
    // file|&Open" gives a check mark, help "Opens a file" and text "&Open". "-Line" gives a
    // separator with text "Line".
    bool helpPart = false;
    const qsizetype first = caption.indexOf(QLatin1Char('|'));
    if (first >= 0) {
        const qsizetype second = caption.indexOf(QLatin1Char('|'), first + 1);
        if (second < 0)
            throw std::runtime_error("caption without its second '|'");
        // The help text lies between the two bars, and the item text is everything after the
        // second one.
        data.sMenuHelp = caption.mid(first + 1, second - first - 1);
        data.sMenuText = caption.mid(second + 1);
        helpPart = true;
    } else {
        data.sMenuText = caption;
        data.sMenuHelp.clear();
    }
    // An empty caption is treated as one starting with a space, so it gets no marker.
    const QChar lead = caption.isEmpty() ? QLatin1Char(' ') : caption.front();
    const auto dropLead = [&] {
        // With a help part the text has already been cut after the second bar, so the marker is
        // not removed a second time.
        if (!helpPart)
            data.sMenuText = caption.mid(1);
    };
    if (lead == QLatin1Char('-')) {
        type |= MFT_SEPARATOR;
        dropLead();
    } else if (lead == QLatin1Char('#')) {
        data.bAsMark = true;
        data.bAsCheck = true;
        dropLead();
    } else if (lead == QLatin1Char('*')) {
        data.bAsMark = true;
        data.bAsCheck = false;
        dropLead();
    } else if (caption.size() >= 3 && caption[0] == QLatin1Char('&') &&
               QStringLiteral("123456789").contains(caption[1]) && caption[2] == QLatin1Char(' ')) {
        data.bAsMark = true;
        data.bAsCheck = false;
    }
}

class CoolMenuStyle;

// What the engine attaches to an installed window: the drawing style and the
// connections that stand for the window's menu messages.
class CoolMenuHook : public QObject {
public:
    // Parented to the window, so it is destroyed with the window if RemoveCoolMenu is never
    // called.
    CoolMenuHook(QWidget* window, QMenuBar* bar);
    ~CoolMenuHook() override;

    void hookMenu(QMenu* menu);
    void unhook();
    CoolMenuStyle* style() const { return m_style; }
    QMenuBar* bar() const { return qobject_cast<QMenuBar*>(m_bar.data()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void menuHidden();

    // The window whose CoolMenu this hook serves; its key in the hooks() map.
    QWidget* m_window;
    // Kept as a plain widget: events still reach the filter while the bar is
    // being destroyed, when it is no longer a menu bar.
    QPointer<QWidget> m_bar;
    // Owned by the hook through Qt parenting, and shared by the bar and every hooked popup.
    CoolMenuStyle* m_style;
    // Popups already given the style. Guarded pointers let unhook skip menus that have been
    // deleted since.
    QList<QPointer<QMenu>> m_menus;
    // Every signal connection made by hookMenu, so that unhook can cut them all.
    QList<QMetaObject::Connection> m_connections;
};

// Unregisters a window's settings; with the last window go the shared objects.
void forgetWindow(QWidget* hWnd)
{
    // Once the last window is gone, the map, the fonts, the pictures and the item list are all
    // released. The next InstallCoolMenu then builds the map and the item list afresh.
    if (!ModCoolMenu::CoolMenus)
        return;
    ModCoolMenu::CoolMenus->erase(handleKey(hWnd));
    if (ModCoolMenu::CoolMenus->empty()) {
        ModCoolMenu::CoolMenus.reset();
        ModCoolMenu::MarlettFont.reset();
        ModCoolMenu::CheckBoxesBitmap.reset();
        ModCoolMenu::ButtonCornersBitmap.reset();
        ModCoolMenu::MenuItems.reset();
    }
}

QHash<QWidget*, CoolMenuHook*>& hooks()
{
    // The hook of each installed window; entries are removed by RemoveCoolMenu or by the hook's
    // destructor.
    static QHash<QWidget*, CoolMenuHook*> map;
    return map;
}

// Calls `f` with the option as the ordinary style expects it, without the item
// it carries.
template <class F> auto withPlainOption(const QStyleOption* option, const QWidget* widget, F&& f)
{
    // The engine's menus put the QAction into styleObject; this copy puts the widget back there
    // for the base style.
    if (const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option)) {
        QStyleOptionMenuItem copy(*item);
        copy.styleObject = const_cast<QWidget*>(widget);
        return f(static_cast<const QStyleOption*>(&copy));
    }
    return f(option);
}

// Draws the items of the engine from its measuring and drawing routines and
// hands every other item to the ordinary style.
class CoolMenuStyle : public QProxyStyle {
public:
    // One style per window, because it looks up that window's CoolMenu on every call.
    explicit CoolMenuStyle(QWidget* window) : m_window(window) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        // Only items that are owner-drawn, have a data word and belong to an installed window are
        // measured by the engine.
        if (type == CT_MenuItem || type == CT_MenuBarItem) {
            const QAction* action = actionOf(option);
            CoolMenu* menu = coolMenuOf(m_window);
            if (menu && isOwnerDrawn(action) && dataWordOf(action) != 0) {
                MeasureItemStruct record;
                record.itemData = dataWordOf(action);
                try {
                    // Example of the width: a menu-bar item measured at 80 wide becomes 80 + 12 =
                    // 92. A popup item instead gets GetSystemMetrics(SM_CXMENUCHECK) added.
                    if (OnMeasureItem(*menu, record, FontTextMeasurer())) {
                        // The system adds the room of its own check mark to a popup
                        // item, and a margin on each side of a menu-bar item.
                        const int extra = type == CT_MenuItem ? GetSystemMetrics(SM_CXMENUCHECK) : 12;
                        int width = record.itemWidth + (record.itemWidth > 0 ? extra : 0);
                        // A separator is measured without a width: its row spans
                        // the menu's column whatever it is. A menu gives no row to
                        // an empty size, so it gets the least width; an item
                        // measured without a height still takes no room.
                        if (width == 0 && record.itemHeight > 0)
                            width = 1;
                        return {width, record.itemHeight};
                    }
                } catch (const std::exception&) {
                    // The item keeps the size proposed.
                }
            }
        }
        // Any item the engine does not measure gets the base style's size, computed from an option
        // carrying the widget.
        return withPlainOption(option, widget, [&](const QStyleOption* plain) {
            return QProxyStyle::sizeFromContents(type, plain, size, widget);
        });
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        // drawItem returns false for items the engine does not own, and those are then drawn
        // normally.
        if (element == CE_MenuItem || element == CE_MenuBarItem) {
            if (drawItem(element == CE_MenuBarItem, option, painter, widget))
                return;
        } else if (element == CE_MenuBarEmptyArea || element == CE_MenuEmptyArea) {
            // Empty parts of the bar and of popups take the scheme's menu colour, but only while
            // the window is installed.
            if (coolMenuOf(m_window)) {
                painter->fillRect(option->rect, QColor(vb::toQRgb(GetSysColor(COLOR_MENU))));
                return;
            }
        }
        withPlainOption(option, widget, [&](const QStyleOption* plain) {
            QProxyStyle::drawControl(element, plain, painter, widget);
        });
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (coolMenuOf(m_window)) {
            if (element == PE_PanelMenu || element == PE_PanelMenuBar) {
                painter->fillRect(option->rect, QColor(vb::toQRgb(GetSysColor(COLOR_MENU))));
                return;
            }
            if (element == PE_FrameMenu) {
                // The raised frame of a popup menu.
                DrawOps ops;
                DrawOp edge;
                edge.kind = DrawOp::Kind::Edge;
                edge.rect = Rect::fromQRect(option->rect);
                // A value of 1 together with BDR_RAISEDINNER asks for a raised outer and a raised
                // inner border: a two-step raised frame around the popup.
                edge.edge = 1 | BDR_RAISEDINNER; // raised outer and inner
                edge.flags = BF_RECT;
                ops.push_back(edge);
                executeOps(*painter, *coolMenuOf(m_window), ops);
                return;
            }
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // These metrics apply whether or not the window is installed. A three-pixel panel leaves room
    // for the two-step frame, and zero margins let items reach the panel's edge.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        switch (metric) {
        case PM_MenuPanelWidth:
            return 3;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuBarPanelWidth:
        case PM_MenuBarItemSpacing:
        case PM_MenuBarHMargin:
        case PM_MenuBarVMargin:
        case PM_MenuDesktopFrameWidth:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // A lone Alt key takes the keyboard to the menu bar, as on every desktop
        // whose menus look like these.
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    static const QAction* actionOf(const QStyleOption* option)
    {
        // Only the engine's menus put the action into styleObject. For any other menu the cast
        // yields null, and the item is drawn by the ordinary style.
        return option ? qobject_cast<const QAction*>(option->styleObject) : nullptr;
    }

    bool drawItem(bool onBar, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
    {
        const QAction* action = actionOf(option);
        CoolMenu* menu = coolMenuOf(m_window);
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (!menu || !item || !isOwnerDrawn(action) || dataWordOf(action) == 0)
            return false;
        DrawItemStruct record;
        record.itemData = dataWordOf(action);
        record.rcItem = Rect::fromQRect(option->rect);
        record.hwndItem = const_cast<QWidget*>(widget);
        // A disabled item is never shown as selected, whatever state the menu reports.
        const bool enabled = option->state & State_Enabled;
        bool selected = enabled && (option->state & State_Selected);
        if (onBar) {
            // A menu-bar item is selected while its menu is open or the keyboard
            // is on the bar; the mouse passing over it only raises it.
            selected = enabled && ((option->state & State_Sunken) ||
                                   ((option->state & State_Selected) && widget && widget->hasFocus()));
        }
        // The checked bit is set only for checkable actions, so a stale checked flag on a plain
        // action is ignored.
        record.itemState =
            (selected ? ODS_SELECTED : 0) | (enabled ? 0 : ODS_GRAYED) |
            (item->checkType != QStyleOptionMenuItem::NotCheckable && item->checked ? ODS_CHECKED : 0);
        DrawOps ops;
        // No steps (unknown or missing data) means the ordinary style draws the item instead.
        if (!OnDrawItem(*menu, record, ops))
            return false;
        // The painter state is saved around the steps, because the steps can narrow the clip
        // region.
        painter->save();
        executeOps(*painter, *menu, ops);
        // The bar item under the mouse, recorded by HotTrackMenuBar as mainPopedIndexValue, gets a
        // raised edge over its normal drawing.
        if (onBar && menu->mainPopedIndexValue() >= 0 && widget &&
            widget->actions().indexOf(const_cast<QAction*>(action)) == menu->mainPopedIndexValue()) {
            DrawOps edge;
            DrawOp op;
            op.kind = DrawOp::Kind::Edge;
            op.rect = record.rcItem;
            op.edge = BDR_RAISEDINNER;
            op.flags = BF_RECT;
            edge.push_back(op);
            executeOps(*painter, *menu, edge);
        }
        painter->restore();
        return true;
    }

    QWidget* m_window;
};

// A StyleChange event makes the menu recompute its geometry, and so measure each item again
// through sizeFromContents.
void relayout(QWidget* menu)
{
    if (!menu)
        return;
    QEvent styleChange(QEvent::StyleChange);
    // Sent synchronously, so the new sizes are in place before update repaints.
    QCoreApplication::sendEvent(menu, &styleChange);
    menu->update();
}

CoolMenuHook::CoolMenuHook(QWidget* window, QMenuBar* bar)
    : QObject(window), m_window(window), m_bar(bar), m_style(new CoolMenuStyle(window))
{
    m_style->setParent(this);
    hooks().insert(window, this);
    if (bar) {
        // Without mouse tracking, the bar would receive MouseMove only while a button is held, and
        // hot-tracking would not follow the pointer.
        bar->setMouseTracking(true);
        bar->installEventFilter(this);
        bar->setStyle(m_style);
        // The bar's menus are hooked now; submenus are hooked by InitPopup just before they open.
        for (QAction* action : bar->actions())
            if (QMenu* menu = action->menu())
                hookMenu(menu);
    }
}

CoolMenuHook::~CoolMenuHook()
{
    // A window destroyed without its closing steps leaves no settings behind.
    if (hooks().value(m_window) == this) {
        // RemoveCoolMenu takes the hook out of the map first, so this cleanup runs only when the
        // window dies without that call.
        hooks().remove(m_window);
        unhook();
        forgetWindow(m_window);
    }
}

void CoolMenuHook::hookMenu(QMenu* menu)
{
    // A menu already in the list is left alone, so repeated InitPopup calls never connect its
    // signals twice.
    for (const QPointer<QMenu>& known : std::as_const(m_menus))
        if (known == menu)
            return;
    m_menus.append(menu);
    menu->setStyle(m_style);
    menu->installEventFilter(this);
    QWidget* window = m_window;
    // Converts the popup's items before it shows them, so the first layout already uses the
    // engine's sizes.
    m_connections << connect(menu, &QMenu::aboutToShow, this,
                             [window, menu] { InitPopup(window, menu, false); });
    m_connections << connect(menu, &QMenu::hovered, this, [window, menu](QAction* action) {
        OnMenuSelect(window, action, action && action->menu() ? MF_POPUP : 0, menu);
    });
    m_connections << connect(menu, &QMenu::aboutToHide, this, [this] { menuHidden(); });
}

// Cuts the connections and hands the bar and popups back to the application's style by setting a
// null style.
void CoolMenuHook::unhook()
{
    for (const QMetaObject::Connection& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    for (const QPointer<QMenu>& menu : std::as_const(m_menus))
        if (menu) {
            menu->removeEventFilter(this);
            menu->setStyle(nullptr);
        }
    m_menus.clear();
    if (m_bar) {
        m_bar->removeEventFilter(this);
        m_bar->setStyle(nullptr);
    }
}

void CoolMenuHook::menuHidden()
{
    // The whole menu has closed when, once the hiding is over, none of the
    // window's popups is still open (moving along the bar opens the next one).
    QPointer<CoolMenuHook> self(this);
    // Deferred by one turn of the event loop. When the mouse moves along the bar, the next popup
    // is already visible by then, so the menu does not count as closed. The guarded pointer stops
    // the call once the hook has been deleted.
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        for (const QPointer<QMenu>& menu : std::as_const(self->m_menus))
            if (menu && menu->isVisible())
                return;
        // A flags value of 0xFFFF with a null menu is the closing call: OnMenuSelect then converts
        // the popups back.
        OnMenuSelect(self->m_window, nullptr, 0xFFFF, nullptr);
    });
}

// Bar events are only watched and never consumed; Leave clears the hot-tracked item.
bool CoolMenuHook::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_bar.data()) {
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            HotTrackMenuBar(m_window, mouse->globalPosition().toPoint(), -1);
        } else if (event->type() == QEvent::Leave) {
            HotTrackMenuBar(m_window, QPoint(), 1);
        }
        return false;
    }
    // Only a single printable character typed without Ctrl or Alt is offered to the engine's
    // mnemonic matching.
    if (event->type() == QEvent::KeyPress) {
        auto* menu = qobject_cast<QMenu*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        if (menu && key->text().size() == 1 && key->text().front().isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const qint32 reply = OnMenuChar(key->text().front(), menu);
            if (reply == 0)
                return false;
            // The reply's low word is the item position and its high word the action to take, as
            // OnMenuChar builds it.
            QAction* action = actionAt(menu, LoWord(reply));
            if (!action)
                return false;
            menu->setActiveAction(action);
            if (HiWord(reply) == MNC_EXECUTE) {
                // Executing is done by sending Return to the menu once the item is active, so the
                // menu triggers it as it would for a key press.
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(menu, &enter);
            }
            // Consumed, so the menu's own mnemonic handling does not act on the same key.
            return true;
        }
    }
    return false;
}

} // namespace

// ---- Menus that tell the style which item it draws --------------------------------------

void OwnerDrawMenuBar::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    // Puts the action into styleObject, where CoolMenuStyle::actionOf finds it.
    QMenuBar::initStyleOption(option, action);
    option->styleObject = const_cast<QAction*>(action);
}

void OwnerDrawMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    option->styleObject = const_cast<QAction*>(action);
}

// ---- Menu records ---------------------------------------------------------------------------

int GetMenuItemCount(MenuHandle menu)
{
    // -1 stands for "no menu", which ConvertMenu tests for.
    return menu ? static_cast<int>(menu->actions().size()) : -1;
}

// Builds a menu record from the action. The highlight state is reported only for a popup's active
// action, never for a bar item.
bool GetMenuItemInfo(MenuHandle menu, int position, MenuItemInfo& info)
{
    const QAction* action = actionAt(menu, position);
    if (!action)
        return false;
    // Owner-drawn is whatever the property says, and a non-separator action without the property
    // counts as a plain item.
    info.fType = (action->isSeparator() ? MFT_SEPARATOR : 0) | (isOwnerDrawn(action) ? MFT_OWNERDRAW : 0);
    const auto* qmenu = qobject_cast<const QMenu*>(menu);
    info.fState = (action->isEnabled() ? 0 : MFS_GRAYED) | (action->isChecked() ? MFS_CHECKED : 0) |
                  (qmenu && qmenu->activeAction() == action ? MFS_HILITE : 0);
    info.hSubMenu = action->menu();
    info.dwItemData = dataWordOf(action);
    // Separators report no text.
    info.dwTypeData = action->isSeparator() ? QString() : action->text();
    return true;
}

// Only the parts named in fMask change. A separator, or a null dwTypeData, leaves the action's
// text as it is.
bool SetMenuItemInfo(MenuHandle menu, int position, const MenuItemInfo& info)
{
    QAction* action = actionAt(menu, position);
    if (!action)
        return false;
    if (info.fMask & MIIM_TYPE) {
        action->setProperty(kOwnerDrawProperty, bool(info.fType & MFT_OWNERDRAW));
        const bool separator = info.fType & MFT_SEPARATOR;
        if (!separator && !info.dwTypeData.isNull())
            action->setText(info.dwTypeData);
        action->setSeparator(separator);
    }
    if (info.fMask & MIIM_DATA)
        action->setProperty(kDataProperty, QVariant::fromValue<qulonglong>(info.dwItemData));
    return true;
}

// Uses a main window's menu bar, otherwise a direct child bar of the widget; null when neither
// exists.
QMenuBar* GetMenu(QWidget* hWnd)
{
    if (auto* main = qobject_cast<QMainWindow*>(hWnd))
        return main->menuBar();
    return hWnd ? hWnd->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// ---- The engine ------------------------------------------------------------------------------

CoolMenu* coolMenuOf(QWidget* hWnd)
{
    // Null when nothing is installed, for a null window, or for a window that was never installed.
    if (!ModCoolMenu::CoolMenus || !hWnd)
        return nullptr;
    const auto it = ModCoolMenu::CoolMenus->find(handleKey(hWnd));
    return it == ModCoolMenu::CoolMenus->end() ? nullptr : it->second.get();
}

bool InstallCoolMenu(QWidget* hWnd, InfosContextuelles* help, MenuImageList* imageList)
{
    // The icon size is set even when no window is given.
    ModCoolMenu::IconSize = 16;
    if (!hWnd)
        return true;
    if (!ModCoolMenu::CoolMenus) {
        // The map and the item list are created together with the first installed window and
        // released together by forgetWindow.
        ModCoolMenu::CoolMenus = std::make_unique<std::map<QString, std::unique_ptr<CoolMenu>>>();
        ModCoolMenu::MenuItems = std::make_unique<ElémentsDonnées2>();
    }
    if (coolMenuOf(hWnd))
        return true; // installed already: a second hook would draw through itself
    auto menu = std::make_unique<CoolMenu>();
    menu->setHWnd(hWnd);
    menu->setSelectColor(GetSysColor(COLOR_HIGHLIGHT));
    if (imageList)
        menu->setIlHandle(imageList);
    if (help)
        menu->setHelpObj(help);
    // -1 means no bar item is hot-tracked; InitPopup sets -2 while a popup is open.
    menu->setSCMainMenu(-1);
    ModCoolMenu::CoolMenus->emplace(handleKey(hWnd), std::move(menu));
    QMenuBar* bar = GetMenu(hWnd);
    // Bar items become owner-drawn with stored data, but they get no image and are not recorded as
    // menu heads.
    ConvertMenu(hWnd, bar, false, true, true);
    // The hook registers itself in hooks() and is owned by the window.
    new CoolMenuHook(hWnd, bar);
    return true;
}

bool RemoveCoolMenu(QWidget* hWnd)
{
    if (!ModCoolMenu::CoolMenus || !hWnd)
        return false;
    // The hook is taken out of the map before its deferred deletion, so its destructor does not
    // forget the window a second time.
    if (CoolMenuHook* hook = hooks().take(hWnd)) {
        hook->unhook();
        hook->deleteLater();
    }
    forgetWindow(hWnd);
    return true;
}

// With toOwnerDrawn set, gives each item stored data parsed from its caption; without it, rebuilds
// captions from the stored data and drops that data.
void ConvertMenu(QWidget* hWnd, MenuHandle menu, bool windowMenu, bool toOwnerDrawn, bool menuBar)
{
    Q_UNUSED(windowMenu); // no menu of this platform holds system commands
    const int count = GetMenuItemCount(menu);
    if (count == -1)
        return;
    CoolMenu* cool = coolMenuOf(hWnd);
    try {
        for (int position = 0; position < count; ++position) {
            MenuItemInfo info;
            if (!GetMenuItemInfo(menu, position, info))
                continue;
            MenuItemInfo change;
            // The record starts from the current type and word, so a write with MIIM_TYPE or
            // MIIM_DATA keeps what is not being changed.
            change.fType = info.fType;
            change.dwItemData = info.dwItemData;
            if (toOwnerDrawn) {
                if (!(info.fType & MFT_OWNERDRAW)) {
                    change.fType |= MFT_OWNERDRAW;
                    change.fMask |= MIIM_TYPE;
                }
                // A data word that names no stored item was left by an earlier
                // installation (the menu-bar items keep theirs when the engine is
                // removed): the item is converted afresh under a new key.
                ElémentsDonnées1* data = info.dwItemData != 0 && ModCoolMenu::MenuItems
                                             ? ModCoolMenu::MenuItems->Item(QString::number(info.dwItemData))
                                             : nullptr;
                if (!data) {
                    if (!ModCoolMenu::MenuItems)
                        throw MissingItemError();
                    // Keys start at 1, so 0 keeps its meaning of "no data". The first converted
                    // item is stored under "1".
                    const quintptr key = ++g_nextItemKey;
                    data = &ModCoolMenu::MenuItems->Add(QString::number(key));
                    change.dwItemData = key;
                    change.fMask |= MIIM_DATA;
                    quint32 type = change.fType;
                    parseCaption(info.dwTypeData, *data, type);
                    change.fType = type;
                    // A caption starting with "-" turns the action into a real separator, so the
                    // type has to be written back.
                    if (type & MFT_SEPARATOR)
                        change.fMask |= MIIM_TYPE;
                    data->fType = type;
                    // Popup items take the image whose tag matches their text; bar items, and
                    // items of windows without an engine, get -1.
                    data->iButton = menuBar || !cool ? -1 : FindImageIndex(*cool, data->sMenuText);
                    data->bTrueSub = info.hSubMenu && !menuBar;
                }
                data->bMainMenu = menuBar;
                // The popup is recorded as a menu head, so that the closing call in OnMenuSelect
                // converts it back.
                if (!menuBar && cool)
                    cool->AddMenuHead(menu);
            } else if (info.fType & MFT_OWNERDRAW) {
                change.fType &= ~MFT_OWNERDRAW;
                change.fMask |= MIIM_TYPE;
                const ElémentsDonnées1* data =
                    ModCoolMenu::MenuItems && info.dwItemData != 0
                        ? ModCoolMenu::MenuItems->Item(QString::number(info.dwItemData))
                        : nullptr;
                if (data) {
                    // Rebuilds a caption that parseCaption reads back the same way. A check mark
                    // with help "Save file" and text "&Save" gives "#|Save file|&Save".
                    QString caption;
                    if (data->fType & MFT_SEPARATOR) {
                        caption = QStringLiteral("-");
                        // The separator bit is cleared so that SetMenuItemInfo writes the caption
                        // back as text; the action stops being a separator.
                        change.fType &= ~MFT_SEPARATOR;
                    } else if (data->bAsMark) {
                        caption = data->bAsCheck ? QStringLiteral("#") : QStringLiteral("*");
                    }
                    if (!data->sMenuHelp.isEmpty())
                        caption += QLatin1Char('|') + data->sMenuHelp + QLatin1Char('|');
                    caption += data->sMenuText;
                    change.dwTypeData = caption;
                }
                // The word is cleared and the stored item removed, so the next opening converts
                // the item afresh under a new key.
                if (info.dwItemData != 0) {
                    change.dwItemData = 0;
                    change.fMask |= MIIM_DATA;
                    if (data)
                        ModCoolMenu::MenuItems->Remove(QString::number(info.dwItemData));
                }
            }
            // Items that need no change are not written.
            if (change.fMask != 0)
                SetMenuItemInfo(menu, position, change);
        }
    } catch (const std::exception&) {
        // The items before the failing one keep their new state.
    }
    // The menu is laid out again even when conversion stopped partway.
    relayout(menu);
}

void InitPopup(QWidget* hWnd, MenuHandle menu, bool windowMenu)
{
    CoolMenu* cool = coolMenuOf(hWnd);
    if (!cool)
        return;
    // -2 marks an open popup, during which HotTrackMenuBar does nothing.
    cool->setMainPopedIndexValue(-2);
    ConvertMenu(hWnd, menu, windowMenu, true, false);
    // Submenus get the engine's drawing before they open.
    if (CoolMenuHook* hook = hooks().value(hWnd))
        for (QAction* action : menu->actions())
            if (QMenu* sub = action->menu())
                hook->hookMenu(sub);
}

// Passes the hovered item's text and help to the help object, and handles the closing call.
void OnMenuSelect(QWidget* hWnd, QAction* item, int flags, MenuHandle menu)
{
    CoolMenu* cool = coolMenuOf(hWnd);
    if (!cool)
        return;
    if (InfosContextuelles* help = cool->HelpObj()) {
        const ElémentsDonnées1* data = dataOf(item);
        // A submenu item, or an item without stored data, raises an empty help event.
        if ((flags & MF_POPUP) || !data)
            help->RaiseHelpEvent(QString(), QString(), true);
        else
            help->RaiseHelpEvent(data->sMenuText, data->sMenuHelp, item->isEnabled());
    }
    // On closing, every recorded popup goes back to plain items and hot-tracking is allowed again
    // (-1).
    if (flags == 0xFFFF && menu == nullptr) {
        for (int i = 0; i < cool->CountMenuHeads(); ++i)
            ConvertMenu(hWnd, cool->GetMenuHead(i), false, false, false);
        cool->setMainPopedIndexValue(-1);
    }
}

// Matches the character against the letter after the first "&" in each owner-drawn item's stored
// text, ignoring case. Example: with "&Open", "&Options" and "&Save" and the key "o", if Options
// is highlighted it is chosen, otherwise Open. Two matches only select; a single match executes.
// No match returns 0.
qint32 OnMenuChar(QChar character, MenuHandle menu)
{
    const int count = GetMenuItemCount(menu);
    QList<int> matches;
    int highlighted = -1;
    const QChar wanted = character.toUpper();
    for (int position = 0; position < count; ++position) {
        MenuItemInfo info;
        if (!GetMenuItemInfo(menu, position, info))
            continue;
        if (info.fState & MFS_HILITE)
            highlighted = position;
        if (!(info.fType & MFT_OWNERDRAW) || info.dwItemData == 0 || !ModCoolMenu::MenuItems)
            continue;
        const ElémentsDonnées1* data = ModCoolMenu::MenuItems->Item(QString::number(info.dwItemData));
        if (!data)
            continue;
        const QString& text = data->sMenuText;
        const qsizetype amp = text.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < text.size() && text[amp + 1].toUpper() == wanted)
            matches.append(position);
    }
    if (matches.isEmpty())
        return 0;
    // MakeLong puts the position in the low word and the action in the high word.
    if (matches.size() == 1)
        return MakeLong(static_cast<qint16>(matches.front()), MNC_EXECUTE);
    const int chosen = matches.contains(highlighted) ? highlighted : matches.front();
    return MakeLong(static_cast<qint16>(chosen), MNC_SELECT);
}

// Returns true only when the pointer moves onto a new bar item, which is then raised. Nothing
// happens while a popup is open (-2) or for HTMENU.
bool HotTrackMenuBar(QWidget* hWnd, const QPoint& point, int hitTest)
{
    CoolMenu* cool = coolMenuOf(hWnd);
    if (!cool || cool->mainPopedIndexValue() == -2 || hitTest == HTMENU)
        return false;
    QMenuBar* bar = GetMenu(hWnd);
    // A hitTest of 0 or below means "look up the point"; a positive one, as sent on Leave, only
    // clears the raised item.
    if (hitTest <= 0 && bar) {
        QAction* under = bar->actionAt(bar->mapFromGlobal(point));
        const int position = under ? static_cast<int>(bar->actions().indexOf(under)) : -1;
        if (position != -1) {
            if (position == cool->mainPopedIndexValue())
                return false;
            MenuItemInfo info;
            // Only plain or owner-drawn items are raised; any other type bit, a separator for
            // example, is skipped.
            if (GetMenuItemInfo(bar, position, info) && !(info.fType & ~MFT_OWNERDRAW)) {
                cool->setMainPopedIndexValue(static_cast<qint16>(position));
                bar->update(); // the old edge goes and the new one is drawn
                return true;
            }
        }
    }
    if (cool->mainPopedIndexValue() > -1) {
        cool->setMainPopedIndexValue(-1);
        if (bar)
            bar->update();
    }
    return false;
}

// Reads the selection colour when no value is given; otherwise stores it and repaints the bar. The
// given colour is returned even when the window has no engine.
vb::Color MenuSelectColor(QWidget* hWnd, const std::optional<QVariant>& value)
{
    CoolMenu* cool = coolMenuOf(hWnd);
    if (!value)
        return cool ? cool->SelectColor() : 0;
    const vb::Color colour = static_cast<vb::Color>(value->toLongLong());
    if (cool) {
        cool->setSelectColor(colour);
        if (QMenuBar* bar = GetMenu(hWnd))
            bar->update();
    }
    return colour;
}

// Reads or sets the font size; setting always lays the bar out again, even without an engine.
int MenuFontSize(QWidget* hWnd, const std::optional<QVariant>& value)
{
    CoolMenu* cool = coolMenuOf(hWnd);
    if (!value)
        return cool ? cool->FontSize() : 0;
    const int size = value->toInt();
    if (cool)
        cool->setFontSize(size);
    DrawMenuBar(hWnd);
    return size;
}

// Works like MenuFontSize, for the font name.
QString MenuFontName(QWidget* hWnd, const std::optional<QVariant>& value)
{
    CoolMenu* cool = coolMenuOf(hWnd);
    if (!value)
        return cool ? cool->FontName() : QString();
    const QString name = value->toString();
    if (cool)
        cool->setFontName(name);
    DrawMenuBar(hWnd);
    return name;
}

// Counts the call, then makes the bar measure its items again.
void DrawMenuBar(QWidget* hWnd)
{
    ++g_drawMenuBarCount;
    relayout(GetMenu(hWnd));
}

int drawMenuBarCount()
{
    return g_drawMenuBarCount;
}

} // namespace coolmenu
