/*
 * Holds the menu engine's data: each CoolMenu's menu heads, help object, font settings and a
 * popped index parsed from text; a keyed, 1-based collection of ElémentsDonnées1 items; and the
 * engine-wide values in ModCoolMenu. The font setters rebuild the menu font at once through
 * GetMenuFont and count each rebuild. The collection reports a duplicate key or a missing item by
 * throwing.
 */
#include "app/menus/CoolMenuData.h"

#include "app/menus/CoolMenuDraw.h"

#include <algorithm>
#include <limits>

namespace coolmenu {

// ---- CoolMenu ---------------------------------------------------------------------

void CoolMenu::AddMenuHead(MenuHandle hMenu)
{
    // Heads are compared by pointer, so adding the same widget twice keeps a single entry.
    const bool known = std::any_of(m_menuHeads.cbegin(), m_menuHeads.cend(),
                                   [hMenu](const QPointer<QWidget>& m) { return m.data() == hMenu; });
    if (!known)
        m_menuHeads.emplace_back(hMenu);
}

MenuHandle CoolMenu::GetMenuHead(int HeadIndex) const
{
    if (HeadIndex < 0 || HeadIndex >= CountMenuHeads())
        return nullptr;
    // A valid index can still yield null once that head's widget has been destroyed, since each
    // head is held by a QPointer.
    return m_menuHeads[static_cast<size_t>(HeadIndex)].data();
}

InfosContextuelles* CoolMenu::HelpObj() const
{
    return m_helpObj.data();
}

void CoolMenu::setHelpObj(InfosContextuelles* help)
{
    m_helpObj = help;
}

void CoolMenu::setFontSize(int size)
{
    m_fontSize = size;
    // The font is rebuilt on every change, so setting the size and then the name builds it twice
    // and m_menuFontBuilds ends two higher.
    GetMenuFont(*this, true);
    ++m_menuFontBuilds;
}

void CoolMenu::setFontName(const QString& name)
{
    m_fontName = name;
    GetMenuFont(*this, true);
    ++m_menuFontBuilds;
}

void CoolMenu::setMainPopedIndex(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // After trimming, the text must parse as a whole integer within qint16: "  12 " gives 12,
    // while "40000" and "abc" throw ConversionError.
    if (!ok || value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        throw ConversionError();
    m_mainPopedIndex = static_cast<qint16>(value);
}

// ---- ElémentsDonnées2 ---------------------------------------------------------------

ElémentsDonnées1& ElémentsDonnées2::Add(const QString& sKey)
{
    // Keys must be unique and match exactly, case included; the lookup is a linear scan.
    if (Item(sKey))
        throw DuplicateKeyError();
    m_items.push_back({sKey, std::make_unique<ElémentsDonnées1>()});
    return *m_items.back().item;
}

ElémentsDonnées1* ElémentsDonnées2::Item(const QString& key, const QString&) const
{
    for (const Entry& e : m_items)
        if (e.key == key)
            return e.item.get();
    return nullptr;
}

ElémentsDonnées1* ElémentsDonnées2::Item(int position) const
{
    // Positions count from 1: with three items, 1 to 3 are valid, and 0 or 4 give null.
    if (position < 1 || position > Count())
        return nullptr;
    return m_items[static_cast<size_t>(position - 1)].item.get();
}

void ElémentsDonnées2::Remove(const QString& key)
{
    const auto it =
        std::find_if(m_items.begin(), m_items.end(), [&key](const Entry& e) { return e.key == key; });
    // Unlike Item, which returns null, Remove throws MissingItemError for an unknown key or
    // position.
    if (it == m_items.end())
        throw MissingItemError();
    m_items.erase(it);
}

void ElémentsDonnées2::Remove(int position)
{
    if (position < 1 || position > Count())
        throw MissingItemError();
    m_items.erase(m_items.begin() + (position - 1));
}

QVector<ElémentsDonnées1*> ElémentsDonnées2::NewEnum() const
{
    QVector<ElémentsDonnées1*> out;
    out.reserve(Count());
    for (const Entry& e : m_items)
        out.append(e.item.get());
    return out;
}

// ---- Shared values ----------------------------------------------------------------

namespace ModCoolMenu {
std::unique_ptr<std::map<QString, std::unique_ptr<CoolMenu>>> CoolMenus;
std::unique_ptr<ElémentsDonnées2> MenuItems;
qint16 IconSize = 16;
std::unique_ptr<QImage> CheckBoxesBitmap;
std::unique_ptr<QImage> ButtonCornersBitmap;
std::unique_ptr<QFont> MarlettFont;
} // namespace ModCoolMenu

} // namespace coolmenu
