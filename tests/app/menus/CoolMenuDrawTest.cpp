// Measuring and drawing of the owner-drawn menu items, on the step lists, with
// text extents that do not depend on the machine's fonts.

#include "app/menus/CoolMenuDraw.h"

#include "ContrastRatio.h"
#include "colour/RandomColour.h"

#include <QPainter>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace coolmenu;

namespace {

// Six pixels a character, thirteen high.
class FixedMeasurer : public TextMeasurer {
public:
    // Every character counts six pixels whatever the font, so "Spectres" (8 characters) measures
    // 48 wide and any caption is 13 high.
    QSize textSize(const QFont&, const QString& text) const override
    {
        return {6 * static_cast<int>(text.size()), 13};
    }
};

// ContrastRatio weighs the low byte as red, so this is red CC, green 66, blue 33, the orange that
// the selected-item test reads black text against.
constexpr vb::Color kSelect = 0x3366CC;

class CoolMenuDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // MenuItems is shared static state, so each test starts from an empty collection and the
        // keys handed out by add begin at 1. IconSize 16 enters the popup width as (16 + 2) * 2.
        ModCoolMenu::MenuItems = std::make_unique<ElémentsDonnées2>();
        ModCoolMenu::IconSize = 16;
        menu.setSelectColor(kSelect);
        menu.setFontName(QStringLiteral("Tahoma"));
    }
    void TearDown() override
    {
        // Clears the collection and the bitmaps and font that drawing may have built, so no test
        // sees what an earlier one left behind.
        ModCoolMenu::MenuItems.reset();
        ModCoolMenu::CheckBoxesBitmap.reset();
        ModCoolMenu::ButtonCornersBitmap.reset();
        ModCoolMenu::MarlettFont.reset();
    }
    // Stores an item under the next key and returns the key.
    quintptr add(const QString& text, bool onBar = false, quint32 type = MFT_OWNERDRAW)
    {
        // Count() + 1 stays unique because these tests never remove an item. A fresh collection
        // gives "1", "2" and so on.
        const quintptr key = static_cast<quintptr>(ModCoolMenu::MenuItems->Count() + 1);
        // The collection is keyed by the decimal string, while OnMeasureItem and OnDrawItem
        // receive the same key as a number in itemData.
        ElémentsDonnées1& d = ModCoolMenu::MenuItems->Add(QString::number(key));
        d.sMenuText = text;
        d.bMainMenu = onBar;
        d.fType = type;
        // The same iButton value the engine gives to a converted popup item.
        d.iButton = -1;
        return key;
    }
    // The default 200 by 19 rectangle matches the height that measuring gives a popup item.
    // ODA_DRAWENTIRE asks for the whole item.
    DrawOps draw(quintptr key, int state, Rect r = {0, 0, 200, 19}, int action = ODA_DRAWENTIRE)
    {
        DrawItemStruct record;
        record.itemData = key;
        record.itemState = state;
        record.rcItem = r;
        record.itemAction = action;
        DrawOps ops;
        // Fails the test when the key is not found or not accepted, but still returns whatever ops
        // were recorded.
        EXPECT_TRUE(OnDrawItem(menu, record, ops));
        return ops;
    }
    // The pointers point into ops, so callers keep the DrawOps in a local that outlives the
    // returned vector.
    static std::vector<const DrawOp*> ofKind(const DrawOps& ops, DrawOp::Kind kind)
    {
        std::vector<const DrawOp*> out;
        for (const DrawOp& op : ops)
            if (op.kind == kind)
                out.push_back(&op);
        return out;
    }
    static bool hasFill(const DrawOps& ops, const Rect& r, vb::Color c)
    {
        // Only an exact match of both rectangle and colour counts.
        for (const DrawOp& op : ops)
            if (op.kind == DrawOp::Kind::FillRect && op.rect == r && op.colour == c)
                return true;
        return false;
    }

    CoolMenu menu;
};

// The start-up's random numbers from one seed: 24 random bits, [0, 1).
class SeededRandom : public vb::RandomService {
public:
    // randomize does nothing, so nothing overrides the seed and the 2000 start-up colours are the
    // same on every run.
    explicit SeededRandom(quint32 seed) : m_generator(seed) {}
    void randomize() override {}
    float rnd() override
    {
        // The draw is 0 to 16777215 over 16777216. A float holds 24 bits exactly, so the largest
        // value, 16777215/16777216, never rounds up to 1.
        return static_cast<float>(m_generator.bounded(1u << 24)) / static_cast<float>(1u << 24);
    }

private:
    QRandomGenerator m_generator;
};

} // namespace

TEST_F(CoolMenuDrawTest, MeasuresItemsSeparatorsAndHiddenItems)
{
    // With six pixels a character, "Spectres" is 48 wide, and the popup case adds 36 + 6 − 13 =
    // 29. "A" is 13 high, so the separator is 14. A caption starting with "!" measures 0 by 0.
    const struct {
        const char* text;
        bool onBar;
        quint32 type;
        int width, height;
    } cases[] = {
        // A popup item: text + (16 + 2) * 2 + 6 - the system check width (13).
        {"Spectres", false, MFT_OWNERDRAW, 48 + 29, 19},
        // A menu-bar item is as wide as its text.
        {"Spectres", true, MFT_OWNERDRAW, 48, 19},
        // A separator: the height of "A" + 1, or half the menu height when larger.
        {"", false, MFT_OWNERDRAW | MFT_SEPARATOR, 0, 14},
        {"!caché", false, MFT_OWNERDRAW, 0, 0},
    };
    const FixedMeasurer measurer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        MeasureItemStruct record;
        // Each case is stored under a fresh key, so no case reads another's data.
        record.itemData = add(QString::fromUtf8(c.text), c.onBar, c.type);
        ASSERT_TRUE(OnMeasureItem(menu, record, measurer));
        EXPECT_EQ(record.itemWidth, c.width);
        EXPECT_EQ(record.itemHeight, c.height);
    }
    MeasureItemStruct none;
    EXPECT_FALSE(OnMeasureItem(menu, none, measurer)); // no data word
    none.itemData = 99;
    // Key 99 was never added. Measuring then throws, whereas OnDrawItem returns false for a key it
    // cannot find.
    EXPECT_THROW(OnMeasureItem(menu, none, measurer), MissingItemError);
}

TEST_F(CoolMenuDrawTest, SelectedUncheckedItemGetsTheWholeBar)
{
    const DrawOps ops = draw(add(QStringLiteral("Teinte")), ODS_SELECTED);
    EXPECT_TRUE(ofKind(ops, DrawOp::Kind::RadioButton).empty());
    // Unchecked, the bar covers the full item rectangle, mark column included.
    EXPECT_TRUE(hasFill(ops, {0, 0, 200, 19}, kSelect));
    const auto texts = ofKind(ops, DrawOp::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The text box starts 21 pixels in from the left and stops 18 short of the right edge.
    EXPECT_EQ(texts[0]->rect, (Rect{21, 0, 182, 19}));
    EXPECT_EQ(texts[0]->colour, vb::RGB(0, 0, 0)); // black stands out more than white on this orange
    EXPECT_EQ(texts[0]->flags, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

TEST_F(CoolMenuDrawTest, CheckedItemShowsTheRadioMarkBesideTheBar)
{
    const quintptr key = add(QStringLiteral("Teinte"));
    for (const bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        // The mark sits at the same place whether or not the item is selected. Only the fills
        // change.
        const DrawOps ops = draw(key, ODS_CHECKED | (selected ? ODS_SELECTED : 0));
        const auto marks = ofKind(ops, DrawOp::Kind::RadioButton);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0]->at, QPoint(3, 3));
        EXPECT_EQ(marks[0]->atlasX, 13);
        // The mark column, widened by a pixel on each side, on the menu colour or
        // on the selection colour while selected.
        EXPECT_TRUE(hasFill(ops, {-1, 0, 19, 19}, selected ? kSelect : GetSysColor(COLOR_MENU)));
        // The bar starts at 19, right of the widened mark column, and appears only while selected.
        EXPECT_EQ(hasFill(ops, {19, 0, 200, 19}, kSelect), selected);
    }
}

TEST_F(CoolMenuDrawTest, GrayedItemHasNoBarAndAnEmbossedText)
{
    const DrawOps ops =
        draw(add(QStringLiteral("Aide")), ODS_GRAYED | ODS_SELECTED, {0, 0, 200, 19}, ODA_SELECT);
    // A grayed item gets no fill at all, not even when selected.
    EXPECT_TRUE(ofKind(ops, DrawOp::Kind::FillRect).empty());
    const auto texts = ofKind(ops, DrawOp::Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    // The highlight copy, shifted by (1, 1), comes first, so the gray text is painted over it to
    // give the embossed look.
    EXPECT_EQ(texts[0]->colour, GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(texts[0]->rect, (Rect{22, 1, 183, 20}));
    EXPECT_EQ(texts[1]->colour, GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(texts[1]->rect, (Rect{21, 0, 182, 19}));
}

TEST_F(CoolMenuDrawTest, MenuBarItemSunkenWhileOpen)
{
    const quintptr key = add(QStringLiteral("Spectres"), true);
    // While open, the bar item is filled with the menu colour and given a sunken edge.
    const DrawOps open = draw(key, ODS_SELECTED, {10, 0, 70, 19});
    EXPECT_TRUE(hasFill(open, {10, 0, 70, 19}, GetSysColor(COLOR_MENU)));
    const auto edges = ofKind(open, DrawOp::Kind::Edge);
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges[0]->edge, BDR_SUNKENOUTER);
    EXPECT_EQ(edges[0]->flags, BF_RECT);
    const auto text = ofKind(open, DrawOp::Kind::Text);
    ASSERT_EQ(text.size(), 1u);
    // The sunken caption is shifted by (2, 1) from the item rectangle. Closed, it sits at the
    // rectangle itself.
    EXPECT_EQ(text[0]->rect, (Rect{12, 1, 72, 20}));
    EXPECT_EQ(text[0]->flags, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    EXPECT_EQ(text[0]->colour, GetSysColor(COLOR_MENUTEXT));

    const DrawOps closed = draw(key, 0, {10, 0, 70, 19});
    EXPECT_TRUE(ofKind(closed, DrawOp::Kind::Edge).empty());
    EXPECT_EQ(ofKind(closed, DrawOp::Kind::Text)[0]->rect, (Rect{10, 0, 70, 19}));
}

TEST_F(CoolMenuDrawTest, SeparatorIsEtchedAndCarriesItsTitle)
{
    // An untitled separator produces exactly one op: an etched top edge, inset 15 pixels on each
    // side and starting 6 below the item's top.
    const DrawOps plain = draw(add(QString(), false, MFT_OWNERDRAW | MFT_SEPARATOR), 0, {0, 20, 200, 34});
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].kind, DrawOp::Kind::Edge);
    EXPECT_EQ(plain[0].rect, (Rect{15, 26, 185, 34}));
    EXPECT_EQ(plain[0].edge, EDGE_ETCHED);
    EXPECT_EQ(plain[0].flags, BF_TOP);

    const DrawOps titled = draw(add(QStringLiteral("Couleurs"), false, MFT_OWNERDRAW | MFT_SEPARATOR), 0);
    const auto texts = ofKind(titled, DrawOp::Kind::Text);
    ASSERT_EQ(texts.size(), 2u);
    // The title is padded with a space on each side. It is drawn opaque in the light colour at (1,
    // 1) off the default rectangle, then transparent in the shadow colour on top, in the separator
    // font.
    EXPECT_EQ(texts[0]->text, QStringLiteral(" Couleurs "));
    EXPECT_TRUE(texts[0]->opaque);
    EXPECT_EQ(texts[0]->rect, (Rect{1, 1, 201, 20}));
    EXPECT_EQ(texts[0]->colour, GetSysColor(COLOR_3DLIGHT));
    EXPECT_FALSE(texts[1]->opaque);
    EXPECT_EQ(texts[1]->colour, GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(texts[1]->font, FontRole::Separator);
}

TEST_F(CoolMenuDrawTest, ShortcutsHiddenItemsSubmenusAndSimpleMarks)
{
    // The tab splits the caption, and the part after it is right-aligned.
    const DrawOps withTab = draw(add(QStringLiteral("Fermer\tCtrl+F4")), 0);
    const auto tab = ofKind(withTab, DrawOp::Kind::Text);
    ASSERT_EQ(tab.size(), 2u);
    EXPECT_EQ(tab[0]->text, QStringLiteral("Fermer"));
    EXPECT_EQ(tab[1]->text, QStringLiteral("Ctrl+F4"));
    EXPECT_EQ(tab[1]->flags, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);

    // A caption beginning with "!" draws nothing, even when selected.
    EXPECT_TRUE(draw(add(QStringLiteral("!rien")), ODS_SELECTED).empty());

    const quintptr sub = add(QStringLiteral("Plus"));
    // bTrueSub is set directly on the stored data, since add has no parameter for it.
    ModCoolMenu::MenuItems->Item(QString::number(sub))->bTrueSub = true;
    const DrawOps withArrow = draw(sub, 0);
    ASSERT_GE(withArrow.size(), 2u);
    // Order matters here: the arrow glyph is the second-to-last op and the clip exclusion is the
    // last.
    EXPECT_EQ(withArrow[withArrow.size() - 2].kind, DrawOp::Kind::Glyph);
    EXPECT_EQ(withArrow[withArrow.size() - 2].text, QStringLiteral("4"));
    EXPECT_EQ(withArrow[withArrow.size() - 2].rect, (Rect{0, 2, 198, 19}));
    EXPECT_EQ(withArrow.back().kind, DrawOp::Kind::ExcludeClip);

    // With complex checks off, a checked mark item gets a Checker op and one glyph instead of a
    // radio button.
    menu.setComplexChecks(false);
    const quintptr check = add(QStringLiteral("Choix"));
    ModCoolMenu::MenuItems->Item(QString::number(check))->bAsMark = true;
    ModCoolMenu::MenuItems->Item(QString::number(check))->bAsCheck = true;
    const DrawOps simple = draw(check, ODS_CHECKED);
    EXPECT_EQ(ofKind(simple, DrawOp::Kind::Checker).size(), 1u);
    const auto glyphs = ofKind(simple, DrawOp::Kind::Glyph);
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0]->text, QStringLiteral("a"));
    EXPECT_EQ(glyphs[0]->colour, 0); // ForeColor 0 draws black

    // Mirrored: the mark column at the right, the bar ending before it.
    menu.setComplexChecks(true);
    menu.setRightToLeft(true);
    // In mirrored layout the radio mark moves to x 185 and the bar ends at 181, 19 short of the
    // right edge, mirroring its start at 19.
    const DrawOps rtl = draw(add(QStringLiteral("Teinte")), ODS_CHECKED | ODS_SELECTED);
    EXPECT_EQ(ofKind(rtl, DrawOp::Kind::RadioButton)[0]->at, QPoint(185, 3));
    EXPECT_TRUE(hasFill(rtl, {0, 0, 181, 19}, kSelect));
    EXPECT_EQ(ofKind(rtl, DrawOp::Kind::Text)[0]->flags, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
}

TEST_F(CoolMenuDrawTest, ItemsWithoutDataAreNotDrawn)
{
    DrawItemStruct record;
    DrawOps ops;
    // A default record carries data word 0.
    EXPECT_FALSE(OnDrawItem(menu, record, ops)); // data word 0
    record.itemData = 5;                         // no item under that key
    EXPECT_FALSE(OnDrawItem(menu, record, ops));
    record.itemData = add(QStringLiteral("x"));
    // A known key with CtlType 0 is refused, so the draw helper relies on the default CtlType
    // being accepted.
    record.CtlType = 0;
    EXPECT_FALSE(OnDrawItem(menu, record, ops));
}

TEST_F(CoolMenuDrawTest, ImageTagsMatchOverTheShorterLength)
{
    EXPECT_EQ(FindImageIndex(menu, QStringLiteral("Wordy")), -1); // no image list
    MenuImageList list;
    menu.setIlHandle(&list);
    EXPECT_EQ(FindImageIndex(menu, QStringLiteral("Wordy")), -1); // an empty list
    // The index is the position in ListImages. Entry 0's empty tag is passed over even for an
    // empty caption, while "Word" matches a longer caption, a shorter one, an empty one and one in
    // another case.
    list.ListImages = {{QImage(), QString()}, {QImage(), QStringLiteral("Word")}};
    for (const char* caption : {"Wordy", "Wo", "", "wORD"})
        EXPECT_EQ(FindImageIndex(menu, QString::fromUtf8(caption)), 1) << caption;
    EXPECT_EQ(FindImageIndex(menu, QStringLiteral("Mot")), -1);
}

TEST_F(CoolMenuDrawTest, ExecutedRadioMarkAndSeparatorPixels)
{
    QImage image(200, 40, QImage::Format_RGB32);
    // Unpainted pixels keep the menu colour, so the checks can tell paint from ground.
    const QRgb ground = vb::toQRgb(GetSysColor(COLOR_MENU));
    image.fill(ground);
    DrawOps ops = draw(add(QStringLiteral("Teinte")), ODS_CHECKED);
    DrawOps line = draw(add(QString(), false, MFT_OWNERDRAW | MFT_SEPARATOR), 0, {0, 20, 200, 34});
    // Appending the separator's ops lets one executeOps call paint both items.
    ops.insert(ops.end(), line.begin(), line.end());
    {
        // The painter is scoped so that painting ends before any pixel is read.
        QPainter p(&image);
        executeOps(p, menu, ops);
    }
    // The radio button at (3, 3): its corner keeps the ground, its dot is black,
    // its ring's upper left is dark and its inside white.
    EXPECT_EQ(image.pixel(3, 3), ground);
    EXPECT_EQ(image.pixel(9, 9), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(4, 6), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(7, 12), qRgb(255, 255, 255));
    // The etched separator: a shadow line above a highlight line.
    EXPECT_EQ(image.pixel(15, 26), qRgb(128, 128, 128));
    EXPECT_EQ(image.pixel(15, 27), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(14, 26), ground);
    // The etched line spans x 15 to 184: the right end of its rectangle, 185, is left unpainted.
    EXPECT_EQ(image.pixel(185, 26), ground);
}

// The selection colour is drawn at random at start-up; the selected item's text
// (and its submenu arrow) must stay readable on every colour drawn.
TEST_F(CoolMenuDrawTest, SelectedTextStandsOutOnEveryRandomHighlight)
{
    // Fixed extremes come first: white, black, grays, pure yellow and pure blue. Then 2000
    // start-up draws, one per seed, are added.
    std::vector<vb::Color> highlights = {
        vb::RGB(255, 255, 255), vb::RGB(0, 0, 0),     vb::RGB(200, 230, 90), // light yellow-green
        vb::RGB(118, 118, 118), vb::RGB(10, 36, 106), vb::RGB(255, 255, 0),  vb::RGB(0, 0, 255),
    };
    for (quint32 seed = 1; seed <= 2000; ++seed) {
        SeededRandom random(seed);
        highlights.push_back(RandomColour::randomColour(random));
    }
    const quintptr plain = add(QStringLiteral("Teinte"));
    const quintptr sub = add(QStringLiteral("Sous-menu"));
    ModCoolMenu::MenuItems->Item(QString::number(sub))->bTrueSub = true;
    for (const vb::Color highlight : highlights) {
        SCOPED_TRACE(highlight);
        menu.setSelectColor(highlight);
        for (const quintptr key : {plain, sub}) {
            const DrawOps ops = draw(key, ODS_SELECTED);
            // The bar must be the exact highlight, or the contrast below would be measured against
            // the wrong ground.
            ASSERT_TRUE(hasFill(ops, {0, 0, 200, 19}, highlight));
            for (const DrawOp& op : ops) {
                if (op.kind == DrawOp::Kind::Text || op.kind == DrawOp::Kind::Glyph) {
                    // The contrast is computed independently in ContrastRatio.h, and Glyph covers
                    // the submenu arrow. The minimum ratio is 3 to 1.
                    EXPECT_GE(menus_test::contrast(op.colour, highlight), 3.0) << op.text.toStdString();
                }
            }
        }
    }
}
