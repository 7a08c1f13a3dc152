#pragma once

// Measuring and drawing of the owner-drawn menu items. The routines answer the
// two questions a menu asks (how big is an item, paint it) as plain data: a size,
// and a list of drawing steps that `executeOps` carries out on a QPainter. So the
// look of every item can be checked without a menu on screen.

#include "app/menus/CoolMenuData.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QPainter;

namespace coolmenu {

// ---- Values of the menu records ---------------------------------------------------

inline constexpr quint32 MFT_OWNERDRAW = 0x100;
inline constexpr quint32 MFT_SEPARATOR = 0x800;
inline constexpr int ODT_MENU = 1;
inline constexpr int ODS_SELECTED = 1;
inline constexpr int ODS_GRAYED = 2;
inline constexpr int ODS_CHECKED = 8;
inline constexpr int ODA_DRAWENTIRE = 1;
inline constexpr int ODA_SELECT = 2;

inline constexpr int DT_LEFT = 0;
inline constexpr int DT_CENTER = 1;
inline constexpr int DT_RIGHT = 2;
inline constexpr int DT_VCENTER = 4;
inline constexpr int DT_SINGLELINE = 0x20;

inline constexpr int BDR_SUNKENOUTER = 2;
inline constexpr int BDR_RAISEDINNER = 4;
inline constexpr int EDGE_ETCHED = 6;
inline constexpr int BF_TOP = 2;
inline constexpr int BF_RECT = 0x0F;
inline constexpr int BF_FLAT = 0x4000;

// ---- System colours and sizes -----------------------------------------------------

enum SysColour {
    COLOR_MENU = 4,
    COLOR_MENUTEXT = 7,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
};
// The classic desktop scheme, so that menus look the same on every machine.
vb::Color GetSysColor(int index);

inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXMENUCHECK = 71;
// The height of a menu-bar line and the width of the system's check mark.
int GetSystemMetrics(int index);

// The contrast ratio of two colours, from 1 (the same) to 21 (black on white):
// their relative luminances, each plus 0.05, the lighter over the darker.
double ContrastRatio(vb::Color a, vb::Color b);
// The text colour of an item on a selection bar of colour `bar`: black or
// white, whichever stands out more. The selection colour is drawn at random,
// so one fixed text colour would be unreadable on some bars.
vb::Color SelectedTextColour(vb::Color bar);

// ---- Records -----------------------------------------------------------------------

// A rectangle with its right and bottom edges excluded, as the menu records give it.
struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    Rect moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
    QRect toQRect() const { return QRect(left, top, right - left, bottom - top); }
    static Rect fromQRect(const QRect& r)
    {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    bool operator==(const Rect&) const = default;
};
// A copy of the rectangle moved by dx and dy.
inline Rect OffsetRectCopy(const Rect& r, int dx, int dy)
{
    return r.moved(dx, dy);
}

struct MeasureItemStruct {
    int CtlType = ODT_MENU;
    int CtlID = 0;
    int itemID = 0;
    int itemWidth = 0;
    int itemHeight = 0;
    quintptr itemData = 0;
};

struct DrawItemStruct {
    int CtlType = ODT_MENU;
    int CtlID = 0;
    int itemID = 0;
    int itemAction = ODA_DRAWENTIRE;
    int itemState = 0;
    MenuHandle hwndItem = nullptr;
    Rect rcItem;
    quintptr itemData = 0;
    // The item's own check-mark pictures, when its menu gives it some.
    bool ownUncheckedBitmap = false;
    bool ownCheckedBitmap = false;
};

// Text extents in a font; the real one asks the font, tests give a fixed one.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The size a single line of text takes, "&" prefixes left out.
    virtual QSize textSize(const QFont& font, const QString& text) const = 0;
};
class FontTextMeasurer : public TextMeasurer {
public:
    QSize textSize(const QFont& font, const QString& text) const override;
};

// ---- Drawing steps -----------------------------------------------------------------

enum class FontRole { Menu, Separator };

struct DrawOp {
    enum class Kind {
        FillRect,    // rect, colour
        Edge,        // rect, edge, flags
        Text,        // rect, text, colour, format, font; opaque on background
        CheckBox,    // mark picture at `at`, atlas column atlasX (row 0)
        RadioButton, // corners mask then mark picture at `at`, atlas column atlasX (row 13)
        Checker,     // rect filled with the 8x8 checker of colour on background
        Glyph,       // rect, symbol character, colour, format
        Icon,        // image of the image list at `at`; embossed, in colour or not
        ExcludeClip, // rect taken out of what later steps may paint
    };
    Kind kind = Kind::FillRect;
    Rect rect;
    vb::Color colour = 0;
    vb::Color background = 0;
    int edge = 0;
    int flags = 0;
    QString text;
    FontRole font = FontRole::Menu;
    bool opaque = false;
    QPoint at;
    int atlasX = 0;
    int image = -1;
    bool embossed = false;
    bool colourEmboss = false;
    bool operator==(const DrawOp&) const = default;
};
using DrawOps = std::vector<DrawOp>;

// ---- The routines --------------------------------------------------------------------

// Fills the record's width and height for an item of the engine; false when the
// item is not one (no data word, not a menu). Data that the shared item list does
// not hold raises MissingItemError, and the item keeps the size proposed.
bool OnMeasureItem(CoolMenu& menu, MeasureItemStruct& record, const TextMeasurer& measurer);

// The steps that paint one item; false (and no steps) when the item is not one of
// the engine's or its data is missing.
bool OnDrawItem(CoolMenu& menu, const DrawItemStruct& record, DrawOps& ops);

void DrawMenuText(const CoolMenu& menu, DrawOps& ops, const Rect& rect, const QString& text, vb::Color colour,
                  bool popup, bool rightToLeft);
bool Draw3DMark(const CoolMenu& menu, DrawOps& ops, const Rect& M, bool checked, bool selected, bool disabled,
                bool ownBitmap, bool checkBox);
void DrawMarlettGlyph(DrawOps& ops, QChar character, vb::Color colour, const Rect& rect, int format);
void FillRectColor(DrawOps& ops, const Rect& rect, vb::Color colour);

// The menu font of the window, built on first use or when asked to rebuild.
const QFont& GetMenuFont(CoolMenu& menu, bool rebuild);
const QFont& GetSeparatorFont(CoolMenu& menu);
// The image for a caption: the first image whose non-empty tag and the caption
// agree over the shorter of their lengths, case aside; -1 for none.
qint16 FindImageIndex(const CoolMenu& menu, const QString& text);

// The system's 52 x 26 check-box and radio-button pictures (row 0 check boxes,
// row 1 radio buttons; columns unchecked, checked, unchecked disabled, checked
// disabled) and the 13 x 13 mask of a radio button (white around the circle).
QImage checkBoxesPicture();
QImage buttonCornersPicture();

// Carries out the steps on a painter, with the window's fonts and image list.
void executeOps(QPainter& painter, CoolMenu& menu, const DrawOps& ops);

} // namespace coolmenu
