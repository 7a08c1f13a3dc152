#pragma once

// The data of the owner-drawn menu engine: the settings of one window whose
// menus the engine draws (CoolMenu), the data of one converted menu item
// (ElémentsDonnées1), their keyed collection (ElémentsDonnées2), the object that
// tells the window's owner which item the user is on (InfosContextuelles), and
// the values every window shares (ModCoolMenu).

#include "platform/numeric/Numeric.h"

#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

class QWidget;

namespace coolmenu {

class MenuImageList;
class InfosContextuelles;

// Errors the collection raises to its caller, as a keyed collection does.
struct DuplicateKeyError : std::runtime_error {
    DuplicateKeyError() : std::runtime_error("Cette clé est déjà associée à un élément de cette collection")
    {
    }
};
struct MissingItemError : std::runtime_error {
    MissingItemError() : std::runtime_error("Argument ou appel de procédure incorrect") {}
};
struct ConversionError : std::runtime_error {
    ConversionError() : std::runtime_error("Dépassement de capacité") {}
};

// A menu: the menu bar or a popup menu (a QMenuBar or a QMenu).
using MenuHandle = QWidget*;

class CoolMenu {
public:
    CoolMenu() = default;
    CoolMenu(const CoolMenu&) = delete;
    CoolMenu& operator=(const CoolMenu&) = delete;
    ~CoolMenu() = default; // fonts are values; the image list and help object are the owner's

    QWidget* hWnd() const { return m_hWnd; }
    void setHWnd(QWidget* w) { m_hWnd = w; }

    int CountMenuHeads() const { return static_cast<int>(m_menuHeads.size()); }
    void AddMenuHead(MenuHandle hMenu);
    MenuHandle GetMenuHead(int HeadIndex) const;

    MenuImageList* ilHandle() const { return m_ilHandle; }
    void setIlHandle(MenuImageList* list) { m_ilHandle = list; }
    InfosContextuelles* HelpObj() const;
    void setHelpObj(InfosContextuelles* help);

    bool ComplexChecks() const { return m_complexChecks; }
    void setComplexChecks(bool v) { m_complexChecks = v; }
    bool ColorEmbossed() const { return m_colorEmbossed; }
    void setColorEmbossed(bool v) { m_colorEmbossed = v; }
    bool RightToLeft() const { return m_rightToLeft; }
    void setRightToLeft(bool v) { m_rightToLeft = v; }
    vb::Color SelectColor() const { return m_selectColor; }
    void setSelectColor(vb::Color c) { m_selectColor = c; }
    bool FullSelect() const { return m_fullSelect; }
    void setFullSelect(bool v) { m_fullSelect = v; }

    int FontSize() const { return m_fontSize; }
    // Setting the size or the face rebuilds the menu font at once, even to the
    // value it already holds.
    void setFontSize(int size);
    vb::Color ForeColor() const { return m_foreColor; }
    void setForeColor(vb::Color c) { m_foreColor = c; }
    QString FontName() const { return m_fontName; }
    void setFontName(const QString& name);
    // Stores the face name without rebuilding the font (the font builder's own use).
    void storeFontName(const QString& name) { m_fontName = name; }

    // Read and written as decimal text; a text that is not a 16-bit number
    // raises a ConversionError.
    QString MainPopedIndex() const { return QString::number(m_mainPopedIndex); }
    void setMainPopedIndex(const QString& text);
    qint16 mainPopedIndexValue() const { return m_mainPopedIndex; }
    void setMainPopedIndexValue(qint16 v) { m_mainPopedIndex = v; }

    // The cached fonts; a null optional is "not built yet" (the handle 0).
    const QFont* MenuFont() const { return m_menuFont.get(); }
    void setMenuFont(std::unique_ptr<QFont> f) { m_menuFont = std::move(f); }
    const QFont* MenuFontSep() const { return m_menuFontSep.get(); }
    void setMenuFontSep(std::unique_ptr<QFont> f) { m_menuFontSep = std::move(f); }
    // How many times the menu font was built, so that a rebuild can be seen.
    int menuFontBuilds() const { return m_menuFontBuilds; }
    int SCMainMenu() const { return m_scMainMenu; }
    void setSCMainMenu(int v) { m_scMainMenu = v; }

private:
    QWidget* m_hWnd = nullptr;
    int m_scMainMenu = 0;
    std::vector<QPointer<QWidget>> m_menuHeads;
    MenuImageList* m_ilHandle = nullptr;
    QPointer<InfosContextuelles> m_helpObj;
    std::unique_ptr<QFont> m_menuFont;
    std::unique_ptr<QFont> m_menuFontSep;
    int m_menuFontBuilds = 0;
    QString m_fontName;
    int m_fontSize = 8;
    vb::Color m_foreColor = 0;
    bool m_colorEmbossed = true;
    bool m_rightToLeft = false;
    bool m_fullSelect = true;
    vb::Color m_selectColor = 0;
    bool m_complexChecks = true;
    qint16 m_mainPopedIndex = -1;
};

class ElémentsDonnées1 {
public:
    bool bTrueSub = false;
    QString sMenuHelp;
    bool bAsMark = false;
    bool bAsCheck = false;
    bool bMainMenu = false;
    qint16 iButton = 0; // "Indexe de l'image"
    quint32 fType = 0;  // "Type d'élément (item type) original"
    QString sMenuText;  // "Le texte du menu"
};

// A collection of item data in insertion order, keyed by text.
class ElémentsDonnées2 {
public:
    // Creates an item under `sKey`; a key already present raises DuplicateKeyError.
    ElémentsDonnées1& Add(const QString& sKey);
    // The item under a text key, or at a 1-based position; none when there is none.
    ElémentsDonnées1* Item(const QString& key, const QString& Source = QString()) const;
    ElémentsDonnées1* Item(int position) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    // Removes by key or position; a key or position not stored raises MissingItemError.
    void Remove(const QString& key);
    void Remove(int position);
    // The items in order.
    QVector<ElémentsDonnées1*> NewEnum() const;

private:
    struct Entry {
        QString key;
        std::unique_ptr<ElémentsDonnées1> item;
    };
    std::vector<Entry> m_items;
};

class InfosContextuelles : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void RaiseHelpEvent(const QString& menuText, const QString& menuHelp, bool enabled)
    {
        emit MenuHelp(menuText, menuHelp, enabled);
    }

signals:
    void MenuHelp(const QString& menuText, const QString& menuHelp, bool enabled);
};

// Pictures by position, each with a tag; the menu icons come from one.
class MenuImageList {
public:
    struct Image {
        QImage picture;
        QString Tag;
    };
    QVector<Image> ListImages;
    int Count() const { return static_cast<int>(ListImages.size()); }
};

// Shared by every window whose menus the engine draws.
namespace ModCoolMenu {
// One entry per window, under the decimal text of its handle; exists from the
// first installation until the last window is removed.
extern std::unique_ptr<std::map<QString, std::unique_ptr<CoolMenu>>> CoolMenus;
extern std::unique_ptr<ElémentsDonnées2> MenuItems;
extern qint16 IconSize;
// The shared pictures and symbol font, made on first use; null once freed.
extern std::unique_ptr<QImage> CheckBoxesBitmap;
extern std::unique_ptr<QImage> ButtonCornersBitmap;
extern std::unique_ptr<QFont> MarlettFont;
} // namespace ModCoolMenu

} // namespace coolmenu
