// What a help page may bring in besides its markup, held to what Qt's own
// HTML reader asks for: the style sheets it imports, however deep or wide
// they go, and its pictures.

#include "platform/formats/PageResources.h"
#include "support/FormatCorpus.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A page's document whose style sheets come from `sheetOf` (by the name the
// page gives them, "s12" for "chm:/s12"), answered within the page's bounds.
class SheetedPage : public QTextDocument {
public:
    SheetedPage(const QByteArray& page, std::function<QByteArray(const QString&)> sheetOf)
        : m_sheetOf(std::move(sheetOf)), m_resources(vb::pageShape(page), kAddress)
    {
        setBaseUrl(kAddress);
        setHtml(QString::fromUtf8(page));
    }
    int asked = 0;   // the sheets the reader asked for
    int deepest = 0; // the longest chain of sheets each imported by the one before, answered

    // The colour of the first paragraph whose text is `text`.
    QColor colourOf(const QString& text) const
    {
        for (QTextBlock block = begin(); block.isValid(); block = block.next())
            if (block.text() == text)
                return block.begin().fragment().charFormat().foreground().color();
        return {};
    }

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type != QTextDocument::StyleSheetResource)
            return QString();
        ++asked;
        const QByteArray bytes = m_sheetOf(name.path().mid(1));
        const QString answer = m_resources.styleSheet(name, bytes);
        if (!answer.isEmpty())
            deepest = std::max(deepest, name.path().mid(2).toInt() + 1);
        return answer;
    }

private:
    inline static const QUrl kAddress = QUrl(QStringLiteral("chm:/page.html"));
    std::function<QByteArray(const QString&)> m_sheetOf;
    vb::PageResources m_resources;
};

// "s<N>" imports "s<N+1>" up to `length` sheets, and colours ".c<N>".
QByteArray chained(const QString& name, int length)
{
    const int n = name.mid(1).toInt();
    if (!name.startsWith(QLatin1Char('s')) || n >= length)
        return {};
    return "@import \"s" + QByteArray::number(n + 1) + "\";\n.c" + QByteArray::number(n) +
           " { color: #00aa00 }";
}

} // namespace

TEST(PageStyleSheets, ImportsAreReadAsTheyAreWritten)
{
    const struct {
        const char* css;
        QList<QByteArray> imports;
    } cases[] = {
        {"@import \"a.css\";", {"a.css"}},
        {"@import 'b.css' screen;", {"b.css"}},
        {"@IMPORT url(c.css);", {"c.css"}},
        {"@import url( \"d e.css\" );", {"d e.css"}},
        {"@import url('f.css');\n@import \"g.css\";\np { color: red }", {"f.css", "g.css"}},
        {"@media screen { p { color: red } } @import", {}},
        {"@import", {}},
        {"@import url(", {}},
        {"p { color: red }", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.css);
        EXPECT_EQ(vb::styleImports(c.css), c.imports);
    }
}

TEST(PageStyleSheets, ImportsStopAtTheirDepthAndTheSheetsAtTheirNumber)
{
    const QByteArray page = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"s0\"></head><body>"
                            "<p class=\"c0\">proche</p><p class=\"c8\">profond</p><p class=\"c9\">trop</p>"
                            "<p class=\"c19999\">bout</p></body></html>";
    // A chain 20,000 deep: the reader follows it to the deepest import allowed, no further.
    SheetedPage deep(page, [](const QString& name) { return chained(name, 20000); });
    EXPECT_EQ(deep.deepest, vb::kMaxStyleImportDepth + 1);
    EXPECT_LE(deep.asked, vb::kMaxStyleImportDepth + 2);
    EXPECT_EQ(deep.colourOf(QStringLiteral("proche")), QColor(0x00, 0xaa, 0x00));
    EXPECT_EQ(deep.colourOf(QStringLiteral("profond")), QColor(0x00, 0xaa, 0x00));
    EXPECT_NE(deep.colourOf(QStringLiteral("trop")), QColor(0x00, 0xaa, 0x00));
    EXPECT_NE(deep.colourOf(QStringLiteral("bout")), QColor(0x00, 0xaa, 0x00));

    // Sheets each importing many: no more than the page's number of them is answered.
    const auto wide = [](const QString& name) {
        QByteArray css;
        const int n = name.mid(1).toInt();
        if (n < 200)
            for (int i = 1; i <= 40; ++i)
                css += "@import \"s" + QByteArray::number(n * 40 + i) + "\";\n";
        return css + ".c" + QByteArray::number(n) + " { color: #00aa00 }";
    };
    SheetedPage broad(page, wide);
    EXPECT_LE(broad.asked, vb::kMaxPageStyleSheets * 41);
    EXPECT_EQ(broad.colourOf(QStringLiteral("proche")), QColor(0x00, 0xaa, 0x00));
    EXPECT_NE(broad.colourOf(QStringLiteral("bout")), QColor(0x00, 0xaa, 0x00));

    // Linked sheets past their number are not applied; the page shows.
    QByteArray links;
    for (int i = 0; i <= vb::kMaxPageStyleSheets; ++i)
        links += "<link rel=\"stylesheet\" type=\"text/css\" href=\"t" + QByteArray::number(i) + "\">";
    SheetedPage many("<html><head>" + links + "</head><body><p class=\"c\">texte</p></body></html>",
                     [](const QString& name) {
                         return name == QLatin1String("t64") ? QByteArray(".c { color: #00aa00 }")
                                                             : QByteArray("h1 { color: red }");
                     });
    EXPECT_NE(many.colourOf(QStringLiteral("texte")), QColor(0x00, 0xaa, 0x00));
    EXPECT_EQ(many.toPlainText(), QStringLiteral("texte"));
}

// Writes pages with the files they name into the format readers' corpus (see
// support/FormatCorpus.h), as the help-page entry point reads them: the page,
// then each file after a NUL byte, named "1", "2"... in their order.
TEST(PageResourcesCorpus, DISABLED_WriteFormatCorpus)
{
    const auto withFiles = [](const QByteArray& page, const QList<QByteArray>& files) {
        QByteArray out = page;
        for (const QByteArray& f : files)
            out += '\0' + f;
        return out;
    };
    QList<QByteArray> chain, wide;
    for (int i = 1; i <= 2000; ++i)
        chain << "@import \"" + QByteArray::number(i + 1) + "\";\n.c" + QByteArray::number(i) +
                     " { color: red }";
    for (int i = 1; i <= 400; ++i) {
        QByteArray css;
        for (int j = 1; j <= 20 && i * 20 + j <= 400; ++j)
            css += "@import url(" + QByteArray::number(i * 20 + j) + ");\n";
        wide << css + "p { color: blue }";
    }
    const QByteArray page = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"1\"></head>"
                            "<body><p class=\"c1\">proche</p><p class=\"c2000\">bout</p></body></html>";
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {
        {"fits-an-import-chain-2000-deep.html", withFiles(page, chain)},
        {"fits-sheets-importing-400-sheets.html", withFiles(page, wide)},
    };
    for (const auto& f : files)
        EXPECT_TRUE(
            test_support::keepInCorpus(QStringLiteral("help-page"), QString::fromLatin1(f.name), f.bytes))
            << f.name;
}
