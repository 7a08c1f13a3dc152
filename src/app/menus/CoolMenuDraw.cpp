/*
 * Turns converted menu items into a list of drawing steps (DrawOp) and then paints those steps
 * with a QPainter. OnMeasureItem and OnDrawItem find an item's ElémentsDonnées1 in the shared
 * ModCoolMenu::MenuItems, keyed by the decimal text of the record's data word. OnDrawItem clears
 * the step list and appends fills, edges, text, glyphs, an icon and a clip exclusion in painting
 * order. executeOps then carries the steps out, taking fonts from the window's CoolMenu and icons
 * from its image list. The check-box atlas, its round mask and the symbol font are shared and made
 * on first use. System colours and metrics are fixed values, not read from the platform.
 */
#include "app/menus/CoolMenuDraw.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace coolmenu {

namespace {

int iconSize()
{
    // Read on every call, so a new shared icon size applies at the next measure or draw.
    return ModCoolMenu::IconSize;
}

// Integer division toward zero, as the geometry is stated.
int divTrunc(int a, int b)
{
    // C++ integer division drops the fraction toward zero, so -3 / 2 gives -1, not -2, and the
    // menu height 19 halves to 9.
    return a / b;
}

// a * b / c rounded to the nearest, halves away from zero.
int mulDiv(int a, int b, int c)
{
    // Computed in double, so the product cannot overflow int. For example, 8 points at 96 dpi is 8
    // * 96 / 72 = 10.67, which rounds to 11 pixels.
    return static_cast<int>(std::lround(static_cast<double>(a) * b / c));
}

ElémentsDonnées1* itemData(quintptr word)
{
    // Returns null both before the shared collection exists and when no item is stored under the
    // word's decimal text.
    if (!ModCoolMenu::MenuItems)
        return nullptr;
    return ModCoolMenu::MenuItems->Item(QString::number(word));
}

DrawOp textOp(const Rect& rect, const QString& text, vb::Color colour, int format, FontRole font)
{
    // The font is stored as a role and resolved only at execution time, so a font rebuilt between
    // the two calls is the one used. The flags hold DT_ bits that alignmentOf maps to Qt
    // alignment.
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.rect = rect;
    op.text = text;
    op.colour = colour;
    op.flags = format;
    op.font = font;
    return op;
}

DrawOp edgeOp(const Rect& rect, int edge, int flags)
{
    DrawOp op;
    op.kind = DrawOp::Kind::Edge;
    op.rect = rect;
    op.edge = edge;
    op.flags = flags;
    return op;
}

} // namespace

// ---- System values ------------------------------------------------------------------

vb::Color GetSysColor(int index)
{
    // Fixed classic colours stand in for a platform lookup. An unknown index gives 0, the same
    // value the foreground checks treat as "no colour set".
    switch (index) {
    case COLOR_MENU:
    case COLOR_3DLIGHT:
        return vb::RGB(212, 208, 200);
    case COLOR_MENUTEXT:
        return vb::RGB(0, 0, 0);
    case COLOR_HIGHLIGHT:
        return vb::RGB(10, 36, 106);
    case COLOR_HIGHLIGHTTEXT:
    case COLOR_BTNHIGHLIGHT:
        return vb::RGB(255, 255, 255);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
        return vb::RGB(128, 128, 128);
    case COLOR_3DDKSHADOW:
        return vb::RGB(64, 64, 64);
    default:
        return 0;
    }
}

int GetSystemMetrics(int index)
{
    // Only the menu bar height (19) and the check mark width (13) are known; every other index
    // gives 0.
    switch (index) {
    case SM_CYMENU:
        return 19;
    case SM_CXMENUCHECK:
        return 13;
    default:
        return 0;
    }
}

namespace {

double relativeLuminance(vb::Color c)
{
    // Standard sRGB linearisation. The low byte is weighted as red, the middle byte as green and
    // the high byte as blue, so white gives 1.0 and black gives 0.0.
    const auto linear = [](unsigned byte) {
        const double v = byte / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c & 0xFF) + 0.7152 * linear((c >> 8) & 0xFF) + 0.0722 * linear((c >> 16) & 0xFF);
}

} // namespace

double ContrastRatio(vb::Color a, vb::Color b)
{
    const double la = relativeLuminance(a) + 0.05;
    const double lb = relativeLuminance(b) + 0.05;
    // The larger value is divided by the smaller, so the ratio runs from 1 to 21. White against
    // black gives 1.05 / 0.05 = 21.
    return la > lb ? la / lb : lb / la;
}

vb::Color SelectedTextColour(vb::Color bar)
{
    const vb::Color black = vb::RGB(0, 0, 0);
    const vb::Color white = vb::RGB(255, 255, 255);
    // A tie goes to white. For a bar of RGB(10,36,106), the luminance is about 0.024, the ratio to
    // black about 1.5 and to white about 14.3, so the text is white.
    return ContrastRatio(bar, black) > ContrastRatio(bar, white) ? black : white;
}

QSize FontTextMeasurer::textSize(const QFont& font, const QString& text) const
{
    QString shown = text;
    // Counting a tab as four spaces keeps room between the caption and its shortcut in the
    // measured width.
    shown.replace(QLatin1Char('\t'), QStringLiteral("    "));
    const QFontMetrics metrics(font);
    const QSize size = metrics.size(Qt::TextSingleLine | Qt::TextShowMnemonic, shown);
    // TextShowMnemonic keeps '&' out of the width. The height is the font's line height rather
    // than the measured box, so every item in one font gets the same height.
    return {size.width(), metrics.height()};
}

// ---- Fonts ------------------------------------------------------------------------------

const QFont& GetMenuFont(CoolMenu& menu, bool rebuild)
{
    // The font is rebuilt when none is cached or when rebuild is asked. A named face is sized from
    // FontSize in points; with no name, the window's or the application's font is copied as it is.
    if (!menu.MenuFont() || rebuild) {
        QWidget* window = menu.hWnd();
        auto font = std::make_unique<QFont>();
        if (!menu.FontName().isEmpty()) {
            // Without a window, 96 dpi is assumed. At 120 dpi, 10 points becomes 10 * 120 / 72 =
            // 16.67, which rounds to 17 pixels.
            const int dpiY = window ? window->logicalDpiY() : 96;
            font->setFamily(menu.FontName());
            // A size of 0 or less would give 0 pixels or fewer, so the result is held at 1.
            font->setPixelSize(std::max(1, mulDiv(menu.FontSize(), dpiY, 72)));
            font->setWeight(QFont::Normal);
        } else {
            *font = window ? window->font() : QApplication::font();
            // Recording the family means a later rebuild takes the named branch and applies
            // FontSize to this face.
            menu.storeFontName(font->family());
            // A foreground of 0 counts as unset and is filled from the window text colour; any
            // other colour is kept.
            if (menu.ForeColor() == 0)
                menu.setForeColor(vb::fromQColor(window
                                                     ? window->palette().color(QPalette::WindowText)
                                                     : QApplication::palette().color(QPalette::WindowText)));
        }
        menu.setMenuFont(std::move(font));
    }
    // The reference is valid until the next setMenuFont, because replacing the unique_ptr deletes
    // the old font.
    return *menu.MenuFont();
}

const QFont& GetSeparatorFont(CoolMenu& menu)
{
    // Built once per window and never rebuilt here, so FontName and FontSize do not affect
    // separator titles.
    if (!menu.MenuFontSep()) {
        auto font = std::make_unique<QFont>(QStringLiteral("Small Fonts"));
        // A cell 11 pixels high.
        font->setPixelSize(9);
        font->setWeight(QFont::Normal);
        menu.setMenuFontSep(std::move(font));
    }
    return *menu.MenuFontSep();
}

qint16 FindImageIndex(const CoolMenu& menu, const QString& text)
{
    const MenuImageList* list = menu.ilHandle();
    // With no image list, no item gets an icon.
    if (!list)
        return -1;
    // The images are scanned from 1 and converted to a 0-based index. The first match wins and
    // untagged images are skipped.
    for (int i = 1; i <= list->Count(); ++i) {
        const QString& tag = list->ListImages[i - 1].Tag;
        if (tag.isEmpty())
            continue;
        // Only the length of the shorter string is compared, case-insensitively. Tag "Save"
        // matches text "save as", text "Sa" matches tag "Save", and an empty text matches the
        // first tagged image.
        const qsizetype n = std::min(tag.size(), text.size());
        if (QStringView(tag).left(n).compare(QStringView(text).left(n), Qt::CaseInsensitive) == 0)
            return static_cast<qint16>(i - 1);
    }
    return -1;
}

// ---- Measuring --------------------------------------------------------------------------

bool OnMeasureItem(CoolMenu& menu, MeasureItemStruct& record, const TextMeasurer& measurer)
{
    // Returning false leaves records that are not owner-drawn menu items, or that carry no data
    // word, to other handling.
    if (record.itemData == 0 || record.CtlType != ODT_MENU)
        return false;
    const ElémentsDonnées1* data = itemData(record.itemData);
    // Here a data word with no stored item is an error. OnDrawItem instead returns false for it.
    if (!data)
        throw MissingItemError();
    const int cy = static_cast<qint16>(GetSystemMetrics(SM_CYMENU));
    const QFont& font = GetMenuFont(menu, false);
    if (data->fType & MFT_SEPARATOR) {
        const int h = measurer.textSize(font, QStringLiteral("A")).height() + 1;
        // The height is one line of text plus 1, but at least half the bar height. With cy = 19
        // the floor is 9, so a font 13 pixels high gives 14.
        record.itemHeight = std::max(h, divTrunc(cy, 2));
        record.itemWidth = 0;
    } else if (data->sMenuText.startsWith(QLatin1Char('!'))) {
        record.itemWidth = 0;
        record.itemHeight = 0;
    } else {
        const QSize text = measurer.textSize(font, data->sMenuText);
        record.itemHeight = std::max(text.height(), cy);
        record.itemWidth = text.width();
        // Popup items get a mark column on each side plus 6, less the width the system already
        // adds for a check. With IconSize 16 that is 18 * 2 + 6 - 13 = 29 extra pixels.
        if (!data->bMainMenu)
            record.itemWidth += (iconSize() + 2) * 2 + 6 - GetSystemMetrics(SM_CXMENUCHECK);
    }
    return true;
}

// ---- Drawing -------------------------------------------------------------------------------

void FillRectColor(DrawOps& ops, const Rect& rect, vb::Color colour)
{
    DrawOp op;
    op.kind = DrawOp::Kind::FillRect;
    op.rect = rect;
    op.colour = colour;
    // Steps are painted in the order they are pushed, so a later fill covers earlier steps.
    ops.push_back(op);
}

void DrawMarlettGlyph(DrawOps& ops, QChar character, vb::Color colour, const Rect& rect, int format)
{
    // The shared symbol font is made once, with a 13-pixel size.
    if (!ModCoolMenu::MarlettFont) {
        ModCoolMenu::MarlettFont = std::make_unique<QFont>(QStringLiteral("Marlett"));
        ModCoolMenu::MarlettFont->setPixelSize(13);
    }
    DrawOp op;
    op.kind = DrawOp::Kind::Glyph;
    op.rect = rect;
    // The character travels as the step's text. paintGlyph later draws it as pixel shapes in a 13
    // x 13 cell placed by the format bits.
    op.text = QString(character);
    op.colour = colour;
    op.flags = format;
    ops.push_back(op);
}

void DrawMenuText(const CoolMenu&, DrawOps& ops, const Rect& rect, const QString& text, vb::Color colour,
                  bool popup, bool rightToLeft)
{
    // Only the first tab splits the text; anything after it, later tabs included, belongs to the
    // shortcut.
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    const QString caption = tab < 0 ? text : text.left(tab);
    int format = DT_SINGLELINE | DT_VCENTER;
    if (popup)
        format |= rightToLeft ? DT_RIGHT : DT_LEFT;
    else
        format |= DT_CENTER;
    ops.push_back(textOp(rect, caption, colour, format, FontRole::Menu));
    if (tab >= 0) {
        // Both strings are drawn in the same rectangle, aligned to opposite sides. "&Save\tCtrl+S"
        // puts "&Save" on the left and "Ctrl+S" on the right (swapped when right-to-left).
        const int shortcutFormat = DT_SINGLELINE | DT_VCENTER | (rightToLeft ? DT_LEFT : DT_RIGHT);
        ops.push_back(textOp(rect, text.mid(tab + 1), colour, shortcutFormat, FontRole::Menu));
    }
}

bool Draw3DMark(const CoolMenu& menu, DrawOps& ops, const Rect& M, bool checked, bool selected, bool disabled,
                bool ownBitmap, bool checkBox)
{
    // An item with its own bitmap gets no painted mark, yet it reports a mark, so the selection
    // bar still stays clear of the mark column.
    if (ownBitmap)
        return true;
    if (menu.ComplexChecks()) {
        const bool bar = menu.FullSelect() && selected && !disabled;
        // The cell is widened by 1 on each side and takes the selection colour only when
        // full-select shows the item as selected and enabled.
        FillRectColor(ops, {M.left - 1, M.top, M.right + 1, M.bottom},
                      bar ? menu.SelectColor() : GetSysColor(COLOR_MENU));
        // Both pictures are made together but checked through the atlas alone; the radio step
        // needs both.
        if (!ModCoolMenu::CheckBoxesBitmap) {
            ModCoolMenu::CheckBoxesBitmap = std::make_unique<QImage>(checkBoxesPicture());
            ModCoolMenu::ButtonCornersBitmap = std::make_unique<QImage>(buttonCornersPicture());
        }
        DrawOp op;
        op.kind = checkBox ? DrawOp::Kind::CheckBox : DrawOp::Kind::RadioButton;
        op.at = QPoint(M.left + 3, M.top + 3);
        // The atlas columns are: 0 unchecked, 13 checked, 26 disabled unchecked, 39 disabled
        // checked. A checked, disabled item reads from x = 39.
        op.atlasX = (checked ? 13 : 0) + (disabled ? 26 : 0);
        ops.push_back(op);
        return true;
    }
    // An unselected mark sits on a checker of highlight and menu colour; a selected one sits on
    // plain menu colour.
    if (selected) {
        FillRectColor(ops, M, GetSysColor(COLOR_MENU));
    } else {
        DrawOp op;
        op.kind = DrawOp::Kind::Checker;
        op.rect = M;
        op.colour = GetSysColor(COLOR_BTNHIGHLIGHT);
        op.background = GetSysColor(COLOR_MENU);
        ops.push_back(op);
    }
    const QChar glyph = checkBox ? QLatin1Char('a') : QLatin1Char('h');
    const int format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    // A disabled mark draws a white copy one pixel lower right first, so the grey glyph above it
    // looks engraved.
    if (disabled) {
        DrawMarlettGlyph(ops, glyph, GetSysColor(COLOR_BTNHIGHLIGHT), M.moved(1, 1), format);
        DrawMarlettGlyph(ops, glyph, GetSysColor(COLOR_GRAYTEXT), M, format);
    } else {
        DrawMarlettGlyph(ops, glyph, menu.ForeColor(), M, format);
    }
    ops.push_back(edgeOp(M, BDR_SUNKENOUTER, BF_RECT));
    return true;
}

bool OnDrawItem(CoolMenu& menu, const DrawItemStruct& record, DrawOps& ops)
{
    // The list is emptied first, so a false return leaves no stale steps behind.
    ops.clear();
    // Item keys only grow, so a key can exceed the number of items stored: an item
    // is known by its key being stored, not by the key's size.
    if (record.CtlType != ODT_MENU || record.itemData == 0)
        return false;
    const ElémentsDonnées1* data = itemData(record.itemData);
    // An unknown data word ends quietly with no steps.
    if (!data)
        return false;
    const int I = iconSize();
    const Rect R = record.rcItem;

    if (data->fType & MFT_SEPARATOR) {
        // The rule is inset 15 pixels on each side and placed one pixel above the middle. For an
        // item 9 pixels high, it lies at top + 3.
        const Rect line{R.left + 15, R.top + divTrunc(R.height(), 2) - 1, R.right - 15, R.bottom};
        ops.push_back(edgeOp(line, EDGE_ETCHED, BF_TOP));
        if (!data->sMenuText.isEmpty()) {
            const QString title = QLatin1Char(' ') + data->sMenuText + QLatin1Char(' ');
            const int format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
            // The title is padded with spaces, and its shade is drawn opaque over the menu colour
            // so the rule is hidden behind the words. The grey title then goes on top.
            DrawOp shade =
                textOp(R.moved(1, 1), title, GetSysColor(COLOR_3DLIGHT), format, FontRole::Separator);
            shade.opaque = true;
            shade.background = GetSysColor(COLOR_MENU);
            ops.push_back(shade);
            ops.push_back(textOp(R, title, GetSysColor(COLOR_BTNSHADOW), format, FontRole::Separator));
        }
        return true;
    }
    if (data->sMenuText.startsWith(QLatin1Char('!')))
        return true;

    const bool grayed = record.itemState & ODS_GRAYED;
    const bool selected = record.itemState & ODS_SELECTED;
    const bool checked = record.itemState & ODS_CHECKED;
    const bool rtl = menu.RightToLeft();
    // The mark column is I + 2 wide at the start edge: 18 pixels at the left for IconSize 16, or
    // at the right in right-to-left menus.
    const Rect M = rtl ? Rect{R.right - (I + 2), R.top, R.right, R.bottom}
                       : Rect{R.left, R.top, R.left + I + 2, R.bottom};

    bool markDrawn = false;
    if (data->iButton >= 0) {
        DrawOp icon;
        icon.kind = DrawOp::Kind::Icon;
        icon.image = data->iButton;
        // The icon is centred vertically with truncation. An item 19 high with a 16-pixel icon
        // starts 1 pixel down.
        icon.at = QPoint(M.left + 1, R.top + divTrunc(R.height() - I, 2));
        if (grayed) {
            icon.embossed = true;
            icon.colourEmboss = menu.ColorEmbossed();
        } else {
            // The light face marks a checked item that is not selected. The edge is sunken when
            // checked and raised when only selected; a grayed icon gets no face or edge, only
            // embossing.
            FillRectColor(ops, M, GetSysColor(checked && !selected ? COLOR_3DLIGHT : COLOR_MENU));
            if (selected || checked)
                ops.push_back(edgeOp(M, checked ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT));
        }
        ops.push_back(icon);
        markDrawn = true;
    } else if (record.ownUncheckedBitmap || checked || (data->bAsMark && menu.ComplexChecks())) {
        markDrawn = Draw3DMark(menu, ops, M, checked, selected, grayed,
                               checked ? record.ownCheckedBitmap : record.ownUncheckedBitmap, data->bAsCheck);
    }

    // When the item is not selected, or full-select is off, S is the plain menu colour. The bar
    // step then erases an earlier highlight instead of drawing one.
    const vb::Color S = menu.FullSelect() && selected ? menu.SelectColor() : GetSysColor(COLOR_MENU);
    // A bar item's whole rectangle is painted with the menu colour, covering the mark steps pushed
    // before it.
    if (data->bMainMenu)
        FillRectColor(ops, R, GetSysColor(COLOR_MENU));

    // Popup text starts I + 5 from the mark edge and leaves I + 2 at the far edge for the submenu
    // arrow. With I = 16 and R.left = 0, it starts at x = 21.
    Rect textRect = data->bMainMenu ? R
                    : rtl           ? Rect{R.left + I + 2, R.top, R.right - (I + 5), R.bottom}
                                    : Rect{R.left + I + 5, R.top, R.right - (I + 2), R.bottom};
    // ODA_SELECT also fires when an item loses selection; the bar is then painted in S, the menu
    // colour, which clears the old highlight.
    if ((selected || record.itemAction == ODA_SELECT) && !grayed) {
        Rect barRect = R;
        // When a mark or icon was drawn, the bar starts I + 3 past it (19 pixels for I = 16), so
        // the mark keeps its own face.
        if (markDrawn) {
            if (rtl)
                barRect.right -= I + 3;
            else
                barRect.left += I + 3;
        }
        // A selected bar item looks pressed: it gets a sunken edge, and its text moves 2 pixels
        // right and 1 down.
        if (data->bMainMenu && selected) {
            textRect = textRect.moved(2, 1);
            ops.push_back(edgeOp(barRect, BDR_SUNKENOUTER, BF_RECT));
        } else {
            FillRectColor(ops, barRect, S);
        }
    }

    // With full-select, the text is black or white, whichever contrasts more with the bar. Without
    // it, no bar is coloured and the selection colour goes to the text instead.
    vb::Color T;
    if (grayed)
        T = GetSysColor(COLOR_GRAYTEXT);
    else if (selected && !data->bMainMenu)
        T = menu.FullSelect() ? SelectedTextColour(menu.SelectColor()) : menu.SelectColor();
    else
        T = menu.ForeColor() != 0 ? menu.ForeColor() : GetSysColor(COLOR_MENUTEXT);

    // Grayed text is drawn twice: white one pixel lower right, then grey in place.
    if (grayed)
        DrawMenuText(menu, ops, textRect.moved(1, 1), data->sMenuText, GetSysColor(COLOR_BTNHIGHLIGHT),
                     !data->bMainMenu, rtl);
    DrawMenuText(menu, ops, textRect, data->sMenuText, T, !data->bMainMenu, rtl);

    if (data->bTrueSub) {
        // The arrow is drawn at the far edge, in the same colour as the text: '4' right-aligned
        // for left-to-right, '3' left-aligned for right-to-left.
        const Rect arrow = rtl ? Rect{R.left + 2, R.top + 2, R.right, R.bottom}
                               : Rect{R.left, R.top + 2, R.right - 2, R.bottom};
        DrawMarlettGlyph(ops, rtl ? QLatin1Char('3') : QLatin1Char('4'), T, arrow,
                         rtl ? DT_SINGLELINE : DT_SINGLELINE | DT_RIGHT);
        // The clip exclusion is appended after every other step of the item.
        DrawOp clip;
        clip.kind = DrawOp::Kind::ExcludeClip;
        clip.rect = R;
        ops.push_back(clip);
    }
    return true;
}

// ---- System pictures ---------------------------------------------------------------------

namespace {

void drawCheckBox(QImage& atlas, int x0, bool checked, bool disabled)
{
    const QRgb shadow = qRgb(128, 128, 128), dark = qRgb(64, 64, 64), light = qRgb(212, 208, 200),
               white = qRgb(255, 255, 255);
    // The border colours are tested in order, so the white bottom and right rows win at the
    // corners: pixel (0,12) is white, not shadow.
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            QRgb c = disabled ? light : white;
            if (x == 12 || y == 12)
                c = white;
            else if (x == 11 || y == 11)
                c = light;
            else if (x == 0 || y == 0)
                c = shadow;
            else if (x == 1 || y == 1)
                c = dark;
            atlas.setPixel(x0 + x, y, c);
        }
    if (!checked)
        return;
    // The tick: three-pixel columns going down, then up.
    static constexpr int tops[7] = {5, 6, 7, 6, 5, 4, 3};
    for (int i = 0; i < 7; ++i)
        for (int dy = 0; dy < 3; ++dy)
            atlas.setPixel(x0 + 3 + i, tops[i] + dy, disabled ? shadow : qRgb(0, 0, 0));
}

double centreDistance(int x, int y)
{
    // The distance is measured from pixel (6,6), the centre of a 13 x 13 cell; corner (0,0) is
    // about 8.49 away.
    return std::hypot(x - 6.0, y - 6.0);
}

void drawRadio(QImage& atlas, int x0, bool checked, bool disabled)
{
    const QRgb shadow = qRgb(128, 128, 128), dark = qRgb(64, 64, 64), light = qRgb(212, 208, 200),
               white = qRgb(255, 255, 255);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x) {
            const double d = centreDistance(x, y);
            // The anti-diagonal x + y = 12 splits the rings into a dark upper-left and a light
            // lower-right.
            const bool upperLeft = x + y < 12;
            QRgb c = white; // around the circle, where the mask keeps the ground
            // The rings are set by distance: interior below 4.5, inner ring below 5.5, outer ring
            // below 6.5.
            if (d < 4.5)
                c = disabled ? light : white;
            else if (d < 5.5)
                c = upperLeft ? dark : light;
            else if (d < 6.5)
                c = upperLeft ? shadow : white;
            // The dot keeps pixels closer than 2 to the centre. (5,5) at 1.41 is inside and (4,6)
            // at exactly 2 is not, which gives a 3 x 3 dot.
            if (checked && d < 2.0)
                c = disabled ? shadow : qRgb(0, 0, 0);
            atlas.setPixel(x0 + x, 13 + y, c);
        }
}

QRgb rgbOf(vb::Color c)
{
    return vb::toQRgb(c);
}

QRect glyphCell(const Rect& r, int format)
{
    constexpr int cell = 13;
    int x = r.left;
    // DT_CENTER wins over DT_RIGHT. Centring truncates: in an 18-wide rectangle the cell starts 2
    // pixels in.
    if (format & DT_CENTER)
        x = r.left + (r.width() - cell) / 2;
    else if (format & DT_RIGHT)
        x = r.right - cell;
    int y = r.top;
    if (format & DT_VCENTER)
        y = r.top + (r.height() - cell) / 2;
    return QRect(x, y, cell, cell);
}

// The symbol font's four glyphs in use, drawn as shapes in a 13 x 13 cell.
void paintGlyph(QPainter& p, QChar ch, const QRect& cell, const QColor& colour)
{
    p.save();
    // Antialiasing is off so the one-pixel rectangles stay sharp. The translate is undone by
    // restore.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(cell.topLeft());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    switch (ch.unicode()) {
    case 'a': { // check mark
        static constexpr int tops[7] = {5, 6, 7, 6, 5, 4, 3};
        for (int i = 0; i < 7; ++i)
            p.fillRect(QRect(3 + i, tops[i], 1, 3), colour);
        break;
    }
    case 'h': // bullet
        p.fillRect(QRect(5, 4, 3, 5), colour);
        p.fillRect(QRect(4, 5, 5, 3), colour);
        break;
    case '4': // triangle pointing right
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRect(5 + i, 3 + i, 1, 7 - 2 * i), colour);
        break;
    case '3': // triangle pointing left
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRect(8 - i, 3 + i, 1, 7 - 2 * i), colour);
        break;
    // Any other character paints nothing.
    default:
        break;
    }
    p.restore();
}

Qt::Alignment alignmentOf(int format)
{
    // Only centred or top vertical placement exists; DT_ bits for bottom alignment are ignored.
    Qt::Alignment a = (format & DT_CENTER)  ? Qt::AlignHCenter
                      : (format & DT_RIGHT) ? Qt::AlignRight
                                            : Qt::AlignLeft;
    a |= (format & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
    return a;
}

void drawLine(QPainter& p, int x1, int y1, int x2, int y2, QRgb colour)
{
    // A QRect built from two corner points includes both ends, so the line from x1 to x2 is x2 -
    // x1 + 1 pixels long and 1 pixel thick.
    p.fillRect(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
               QColor(colour));
}

// One border of an edge: top-left lines in one colour, bottom-right in another.
void drawBorder(QPainter& p, const Rect& r, int sides, QRgb topLeft, QRgb bottomRight)
{
    // Rect's right and bottom are exclusive, so the lines sit at right - 1 and bottom - 1; an
    // empty rectangle draws nothing.
    if (r.width() <= 0 || r.height() <= 0)
        return;
    if (sides & 2) // top
        drawLine(p, r.left, r.top, r.right - 1, r.top, topLeft);
    if (sides & 1) // left
        drawLine(p, r.left, r.top, r.left, r.bottom - 1, topLeft);
    if (sides & 8) // bottom
        drawLine(p, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, bottomRight);
    if (sides & 4) // right
        drawLine(p, r.right - 1, r.top, r.right - 1, r.bottom - 1, bottomRight);
}

void drawEdge(QPainter& p, const Rect& r, int edge, int flags)
{
    // The side bits are 1 left, 2 top, 4 right and 8 bottom. The low two edge bits select the
    // outer border and the next two the inner border.
    const int sides = flags & BF_RECT;
    const QRgb shadow = rgbOf(GetSysColor(COLOR_BTNSHADOW)),
               highlight = rgbOf(GetSysColor(COLOR_BTNHIGHLIGHT)), face = rgbOf(GetSysColor(COLOR_MENU));
    Rect inner = r;
    // Outer border, then inner border one pixel in.
    if (edge & 3) {
        if (flags & BF_FLAT)
            drawBorder(p, r, sides, face, face);
        else if (edge & BDR_SUNKENOUTER)
            drawBorder(p, r, sides, shadow, highlight);
        else
            drawBorder(p, r, sides, rgbOf(GetSysColor(COLOR_3DLIGHT)), rgbOf(GetSysColor(COLOR_3DDKSHADOW)));
        // Only the sides actually drawn shrink the inner rectangle, so a top-only edge puts the
        // inner line one pixel below the outer one.
        inner = {r.left + ((sides & 1) ? 1 : 0), r.top + ((sides & 2) ? 1 : 0),
                 r.right - ((sides & 4) ? 1 : 0), r.bottom - ((sides & 8) ? 1 : 0)};
    }
    if (edge & 12) {
        if (flags & BF_FLAT)
            drawBorder(p, inner, sides, face, face);
        else if (edge & BDR_RAISEDINNER)
            drawBorder(p, inner, sides, highlight, shadow);
        else
            drawBorder(p, inner, sides, rgbOf(GetSysColor(COLOR_3DDKSHADOW)),
                       rgbOf(GetSysColor(COLOR_3DLIGHT)));
    }
}

} // namespace

QImage checkBoxesPicture()
{
    // The atlas holds the four states as 13-pixel columns: unchecked, checked, disabled unchecked,
    // disabled checked. Boxes are in row 0 and radio buttons in row 13, matching the offsets
    // Draw3DMark computes.
    QImage atlas(52, 26, QImage::Format_RGB32);
    atlas.fill(Qt::white);
    for (int column = 0; column < 4; ++column) {
        const bool checked = column % 2 == 1;
        const bool disabled = column >= 2;
        drawCheckBox(atlas, 13 * column, checked, disabled);
        drawRadio(atlas, 13 * column, checked, disabled);
    }
    return atlas;
}

QImage buttonCornersPicture()
{
    QImage mask(13, 13, QImage::Format_RGB32);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 13; ++x)
            mask.setPixel(x, y, centreDistance(x, y) < 6.5 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return mask;
}

// ---- Carrying out the steps ----------------------------------------------------------------

void executeOps(QPainter& p, CoolMenu& menu, const DrawOps& ops)
{
    // The painter's state is saved around the whole list, so pens, fonts and clipping set by the
    // steps do not outlive the call.
    p.save();
    for (const DrawOp& op : ops) {
        switch (op.kind) {
        case DrawOp::Kind::FillRect:
            p.fillRect(op.rect.toQRect(), QColor(rgbOf(op.colour)));
            break;
        case DrawOp::Kind::Edge:
            drawEdge(p, op.rect, op.edge, op.flags);
            break;
        case DrawOp::Kind::Text: {
            // The font is looked up at paint time, and a menu font not yet built is built here.
            const QFont& font = op.font == FontRole::Menu ? GetMenuFont(menu, false) : GetSeparatorFont(menu);
            p.setFont(font);
            const int flags =
                static_cast<int>(alignmentOf(op.flags)) | Qt::TextSingleLine | Qt::TextShowMnemonic;
            if (op.opaque) {
                // An opaque step fills only the text's bounding box, not the whole rectangle.
                const QRect box = p.boundingRect(op.rect.toQRect(), flags, op.text);
                p.fillRect(box, QColor(rgbOf(op.background)));
            }
            p.setPen(QColor(rgbOf(op.colour)));
            p.drawText(op.rect.toQRect(), flags, op.text);
            break;
        }
        case DrawOp::Kind::CheckBox:
            if (ModCoolMenu::CheckBoxesBitmap)
                p.drawImage(op.at, *ModCoolMenu::CheckBoxesBitmap, QRect(op.atlasX, 0, 13, 13));
            break;
        case DrawOp::Kind::RadioButton:
            if (ModCoolMenu::CheckBoxesBitmap && ModCoolMenu::ButtonCornersBitmap) {
                p.save();
                // Where the mask is black, NOT source OR destination turns the destination white;
                // where it is white, the destination stays. The AND pass then keeps the radio
                // pixels inside the circle and leaves the white ground around it over the
                // background.
                p.setCompositionMode(QPainter::RasterOp_NotSourceOrDestination);
                p.drawImage(op.at, *ModCoolMenu::ButtonCornersBitmap);
                p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
                p.drawImage(op.at, *ModCoolMenu::CheckBoxesBitmap, QRect(op.atlasX, 13, 13, 13));
                p.restore();
            }
            break;
        case DrawOp::Kind::Checker: {
            QImage pattern(8, 8, QImage::Format_RGB32);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    // Rows alternate 0xAA and 0x55, read from the high bit, which gives a
                    // one-pixel checkerboard. Brush origin 0,0 keeps it aligned across items.
                    const int bits = (y % 2 == 0) ? 0xAA : 0x55;
                    const bool on = bits & (0x80 >> x);
                    pattern.setPixel(x, y, on ? rgbOf(op.colour) : rgbOf(op.background));
                }
            p.save();
            p.setBrushOrigin(0, 0);
            p.fillRect(op.rect.toQRect(), QBrush(pattern));
            p.restore();
            break;
        }
        case DrawOp::Kind::Glyph:
            paintGlyph(p, op.text.isEmpty() ? QChar() : op.text.front(), glyphCell(op.rect, op.flags),
                       QColor(rgbOf(op.colour)));
            break;
        case DrawOp::Kind::Icon: {
            const MenuImageList* list = menu.ilHandle();
            // An index outside the list draws nothing.
            if (!list || op.image < 0 || op.image >= list->Count())
                break;
            const QImage& picture = list->ListImages[op.image].picture;
            if (!op.embossed) {
                p.drawImage(op.at, picture);
                break;
            }
            // Embossed: where the picture is not white, a highlight copy one
            // pixel lower right, then a shadow copy in place.
            QImage work(picture.size(), QImage::Format_RGB32);
            work.fill(Qt::white);
            {
                QPainter w(&work);
                w.drawImage(0, 0, picture);
            }
            // Without colour embossing, the picture is reduced to one bit first, so only pixels
            // that are dark enough stay non-white.
            if (!op.colourEmboss)
                work = work.convertToFormat(QImage::Format_Mono).convertToFormat(QImage::Format_RGB32);
            const QRgb highlight = rgbOf(GetSysColor(COLOR_BTNHIGHLIGHT)),
                       shadow = rgbOf(GetSysColor(COLOR_BTNSHADOW));
            const auto stamp = [&](int offset, QRgb colour) {
                for (int y = 0; y < work.height(); ++y)
                    for (int x = 0; x < work.width(); ++x)
                        if ((work.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                            p.fillRect(QRect(op.at.x() + x + offset, op.at.y() + y + offset, 1, 1),
                                       QColor(colour));
            };
            // Highlight goes first at +1,+1 and shadow is drawn over it in place, leaving a light
            // rim on the lower-right.
            stamp(1, highlight);
            stamp(0, shadow);
            break;
        }
        case DrawOp::Kind::ExcludeClip: {
            // Without clipping, the exclusion starts from the full device rectangle, then removes
            // the item's rectangle.
            const QRegion current =
                p.hasClipping()
                    ? p.clipRegion()
                    : QRegion(QRect(QPoint(0, 0),
                                    p.device() ? QSize(p.device()->width(), p.device()->height()) : QSize()));
            p.setClipRegion(current.subtracted(QRegion(op.rect.toQRect())));
            break;
        }
        }
    }
    p.restore();
}

} // namespace coolmenu
