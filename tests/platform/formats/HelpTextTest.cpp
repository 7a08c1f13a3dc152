// The help window's reading of pages besides showing them: folding for the
// index and the search, the text the search reads, and the measure of markup
// that tells whether a page can be shown. Each is held to what Qt's own HTML
// reader and Unicode normalisation make of the same input.

#include "platform/formats/HelpText.h"
#include "CorpusNames.h"
#include "support/FormatCorpus.h"

#include <QRandomGenerator>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::string str(const QString& s)
{
    return s.toStdString();
}

// Folding done the slow way: the whole text decomposed, its non-spacing marks
// left out, each character case-folded.
QString foldedByNormalisation(const QString& text)
{
    QString out;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c.toCaseFolded());
    return out;
}

// The words of a text, as a search compares them: whatever lies between blanks.
QList<QByteArray> wordsOf(const QByteArray& text)
{
    QList<QByteArray> words;
    for (const QByteArray& w : text.simplified().split(' '))
        if (!w.isEmpty())
            words << w;
    return words;
}

// The text of a page as Qt's HTML reader makes it, folded; an image there is a
// character of its own between words, here a blank.
QList<QByteArray> wordsAsQtReadsThem(const QByteArray& html)
{
    QString text = QTextDocumentFragment::fromHtml(QString::fromUtf8(html)).toPlainText();
    text.replace(QChar::ObjectReplacementCharacter, QLatin1Char(' '));
    return wordsOf(vb::folded(text).toUtf8());
}

// How deep Qt's document nests the tables of a page.
int qtTableNesting(const QTextFrame* frame)
{
    int deepest = 0;
    for (const QTextFrame* child : frame->childFrames())
        deepest = std::max(deepest, qtTableNesting(child) + (qobject_cast<const QTextTable*>(child) ? 1 : 0));
    return deepest;
}

} // namespace

TEST(HelpFolding, EveryCharacterFoldsAsItsDecompositionWithoutAccents)
{
    int differing = 0;
    for (char32_t u = 0; u < 0x10000; ++u) {
        const QChar c(static_cast<char16_t>(u));
        if (c.isSurrogate())
            continue;
        const QString folded = vb::folded(QString(c));
        const QString expected = foldedByNormalisation(QString(c));
        if (folded != expected && ++differing <= 5)
            ADD_FAILURE() << "U+" << std::hex << unsigned(u) << ": " << str(folded) << " for "
                          << str(expected);
    }
    EXPECT_EQ(differing, 0);
}

TEST(HelpFolding, TextsFoldAsBefore)
{
    for (const QString& text :
         {QStringLiteral("Clarté"), QStringLiteral("CLARTÉ"), QStringLiteral("Spectrophotomètre à réseau"),
          QStringLiteral("e\u0301te\u0301 d\u0327a\u0300"), QStringLiteral("Œuvre, Ærø, Straße, ÇA, Ǆ, ǅ"),
          QStringLiteral("Ελληνικά Ά ΐ"), QStringLiteral("Йод ё"), QStringLiteral("한국어 글자"),
          QStringLiteral("\U0001D11E clé"), QStringLiteral("x\u0301\u0327y\u20dd"), QString()}) {
        SCOPED_TRACE(str(text));
        EXPECT_EQ(vb::folded(text), foldedByNormalisation(text));
    }
    EXPECT_EQ(vb::folded(QStringLiteral("Clarté")), QStringLiteral("clarte"));
    EXPECT_EQ(vb::searchWords(QStringLiteral("  CLARTÉ\tteinte\u00a0Saturation ")),
              (QList<QByteArray>{"clarte", "teinte", "saturation"}));
}

TEST(HelpPageText, ReadsTheWordsQtsReaderShows)
{
    const char* pages[] = {
        "<html><head><title>Le titre</title><meta charset=\"utf-8\"><style>p { color: red } .x<b>{}</style>"
        "<script>var a = 1 < 2;</script></head><body><h1>Clarté</h1><p>Un<b>deux</b>trois</p><p>quatre</p>"
        "<br>cinq<!-- commentaire cache --><table><tr><td>c1</td><th>c2</th></tr></table>fin</body></html>",
        "&amp; &eacute;t&#233; &#xE9;&#X41; &#150; &bogus; &thetasym; &lang; &nbsp;x a&b &amp "
        "&eacut e &#65 &",
        "texte <head>cache</head> suite <title>non</title> fin",
        "a < b > c <i>d</i> <p title=\"a>b\">inner</p><p title='x</p>y'>z</p> <p>a</ p>b <x-y>tag</x-y>",
        "<ul><li>un<li>deux<ol><li>trois</ol></ul><dl><dt>terme<dd>sens</dl>",
        "Œuvre ÉCLAIRÉE, spectrophotomètre\xc3 \xff\xfe fin",
        "<p>ligne<br>suivante</p><pre>  espacé\n  encore</pre><div>un</div><div>deux</div>",
        "<p>image<img src=\"a.png\">suivante</p><p>avant<hr>après</p>",
        "<p>lien<link rel=x>caché</p>vu <address>adresse</address>suite<qt>corps</qt>",
    };
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        EXPECT_EQ(wordsOf(vb::pageText(page).folded), wordsAsQtReadsThem(page));
    }
    EXPECT_EQ(vb::pageText(pages[0]).title, QStringLiteral("Le titre"));
    EXPECT_EQ(vb::pageText("<title> Deux\n  mots &amp; plus </title><title>Autre</title>").title,
              QStringLiteral("Deux mots & plus"));
}

TEST(HelpPageText, ReadInPiecesAsWhole)
{
    // Pieces of every size cut through tags, references, comments and characters alike.
    QByteArray page = "<html><head><title>Éclairage</title></head><body>";
    for (int i = 0; i < 200; ++i)
        page += "<p>Lumière n°" + QByteArray::number(i) +
                " &eacute;t&#233; <!-- c --> <b>clarté</b>&nbsp;ŒIL</p><script>x<y</script>\n";
    page += "</body></html>";
    const vb::PageText whole = vb::pageText(page);
    for (const qsizetype piece : {1, 2, 3, 7, 64, 1000}) {
        SCOPED_TRACE(piece);
        vb::PageTextReader reader(page);
        qsizetype reads = 0;
        while (!reader.read(piece))
            ++reads;
        const vb::PageText read = reader.take();
        EXPECT_EQ(read.folded, whole.folded);
        EXPECT_EQ(read.title, whole.title);
        // A read stops at the first character past its piece, or at the end of the tag it is in.
        EXPECT_GE(reads, page.size() / (piece + 64) / 2);
    }
}

TEST(HelpPageText, AllWordsMustBeFound)
{
    const vb::PageText text = vb::pageText("<p>La <b>Clarté</b> d'une couleur et sa teinte</p>");
    EXPECT_TRUE(text.containsAll(vb::searchWords(QStringLiteral("CLARTE teinte"))));
    EXPECT_TRUE(text.containsAll(vb::searchWords(QStringLiteral("clar"))));
    EXPECT_FALSE(text.containsAll(vb::searchWords(QStringLiteral("clarte saturation"))));
    EXPECT_TRUE(text.containsAll({}));
}

TEST(HelpPageText, ReferencesResolveAsQtResolvesThem)
{
    for (const char* name : {"amp",  "lt",    "quot",     "apos", "nbsp",     "eacute", "Eacute", "yuml",
                             "Yuml", "OElig", "thetasym", "lang", "rang",     "euro",   "hellip", "#233",
                             "#xe9", "#XE9",  "#128",     "#159", "#x10FFFF", "#65",    "#+65"}) {
        SCOPED_TRACE(name);
        const QString qt =
            QTextDocumentFragment::fromHtml(QStringLiteral("&%1;").arg(QLatin1String(name))).toPlainText();
        const std::optional<char32_t> ours = vb::referencedCharacter(name);
        ASSERT_TRUE(ours.has_value());
        // Qt's plain text shows a no-break space as a space.
        EXPECT_EQ(QStringView(QChar::fromUcs4(*ours)).toString().replace(QChar::Nbsp, QLatin1Char(' ')), qt);
    }
    for (const char* name : {"", "bogus", "Amp", "#", "#x", "#12a", "eacute ", "#-5"})
        EXPECT_FALSE(vb::referencedCharacter(name).has_value()) << name;
    EXPECT_EQ(vb::withReferencesResolved("A &amp; B&#x27;s &bogus; &eacute;t&#233; &lt"),
              QStringLiteral("A & B's &bogus; été <"));
}

namespace {

struct PageCase {
    const char* what;
    QByteArray page;
    vb::PageFit fit;
};

// The longest run of text a page may hold alone.
constexpr int kLongestWord = 32 * 1024;
static_assert(qint64(kLongestWord) * kLongestWord == vb::kMaxRunWork);

// Pages at each bound of what the help window shows, and just past it.
std::vector<PageCase> pagesAtTheBounds()
{
    const auto repeat = [](const QByteArray& part, int times) { return part.repeated(times); };
    const auto tables = [&](int levels) {
        return repeat("<table><tr><td>", levels) + "x" + repeat("</td></tr></table>", levels);
    };
    const auto style = [&](int selectors) {
        return "<style>" + repeat(".c { color: red }\n", selectors) + "</style><p>x</p>";
    };
    const QByteArray half(kLongestWord / 2, 'a');
    const QByteArray threeQuarters(kLongestWord * 3 / 4, 'a');
    // What ends a run, and what does not, in the middle of a word a letter longer than the longest.
    const QByteArray left(kLongestWord / 2, 'a'), right(kLongestWord / 2 + 1, 'a');
    return {
        {"the longest page", repeat("lumière ", int(vb::kMaxShownPage / 9)), vb::PageFit::Fits},
        {"a byte longer", QByteArray(vb::kMaxShownPage + 1, 'a'), vb::PageFit::TooLong},
        {"the most tags", repeat("<b>x</b> ", vb::kMaxPageTags / 2), vb::PageFit::Fits},
        {"a tag more", repeat("<b>x</b> ", vb::kMaxPageTags / 2) + "<br>", vb::PageFit::TooManyTags},
        {"the deepest nesting", repeat("<div>", vb::kMaxPageNesting), vb::PageFit::Fits},
        {"a level deeper", repeat("<div>", vb::kMaxPageNesting + 1), vb::PageFit::TooDeep},
        {"inline elements nest too", repeat("<b>", vb::kMaxPageNesting + 1), vb::PageFit::TooDeep},
        {"a closing tag in a quoted value closes nothing",
         repeat("<b title=\"</b>\">x", vb::kMaxPageNesting + 1), vb::PageFit::TooDeep},
        {"tags in a comment are no tags", repeat("<!-- <div> -->", 1000), vb::PageFit::Fits},
        {"the deepest tables", tables(vb::kMaxPageTableNesting), vb::PageFit::Fits},
        {"a table deeper", tables(vb::kMaxPageTableNesting + 1), vb::PageFit::TablesTooDeep},
        // Each table around a cell doubles what the layout spends on it: a
        // table in a table begins at 10 and each row ("<tr><td>") adds 8; a
        // table in four others begins at 122 and each row adds 64.
        {"rows of a table in a table to the bound", "<table><tr><td><table>" + repeat("<tr><td>a", 2498),
         vb::PageFit::Fits},
        {"a row more", "<table><tr><td><table>" + repeat("<tr><td>a", 2499), vb::PageFit::TablesTooFull},
        {"rows of the deepest table", repeat("<table><tr><td>", 4) + "<table>" + repeat("<tr><td>a", 310),
         vb::PageFit::Fits},
        {"as many rows deeper", repeat("<table><tr><td>", 4) + "<table>" + repeat("<tr><td>a", 2498),
         vb::PageFit::TablesTooFull},
        {"the most selectors", style(vb::kMaxStyleSelectors), vb::PageFit::Fits},
        {"a selector more", style(vb::kMaxStyleSelectors) + "<style>a, b {}</style>",
         vb::PageFit::TooManySelectors},
        // Each selector is tried on each element and up the elements around it.
        {"selectors on a shallow page", style(2000), vb::PageFit::Fits},
        {"as many on a deep page", style(2000) + repeat("<div>", vb::kMaxPageNesting),
         vb::PageFit::TooManySelectors},
        {"fewer on a deep page", style(100) + repeat("<div>", vb::kMaxPageNesting), vb::PageFit::Fits},
        // Runs of text that the layout can't break, alone or added up.
        {"the longest word", QByteArray(kLongestWord, 'a'), vb::PageFit::Fits},
        {"a letter longer", QByteArray(kLongestWord + 1, 'a'), vb::PageFit::RunsTooLong},
        {"a word of the most tags", repeat("<b></b>", kLongestWord / (2 * vb::kRunTagWeight)),
         vb::PageFit::Fits},
        {"a word of the most tags and a letter",
         repeat("<b></b>", kLongestWord / (2 * vb::kRunTagWeight)) + "a", vb::PageFit::RunsTooLong},
        {"accented letters count once", repeat("é", kLongestWord), vb::PageFit::Fits},
        {"two halves of the longest word", half + " " + half, vb::PageFit::Fits},
        {"two words of three quarters", threeQuarters + " " + threeQuarters, vb::PageFit::RunsTooLong},
        {"a longer word in a script", "<script>" + QByteArray(2 * kLongestWord, 'a') + "</script>",
         vb::PageFit::Fits},
        {"a longer word in a style", "<style>" + QByteArray(2 * kLongestWord, 'a') + "</style>",
         vb::PageFit::Fits},
        // Pages written loosely stay shallow, as the reader closes what they leave open.
        {"paragraphs left open", repeat("<p>un <b>mot", 2000), vb::PageFit::Fits},
        {"list items left open", "<ul>" + repeat("<li>un", 3000) + "</ul>", vb::PageFit::Fits},
        {"rows and cells left open", "<table>" + repeat("<tr><td>a<td>b<th>c", 2000), vb::PageFit::Fits},
        {"definitions left open", "<dl>" + repeat("<dt>a<dd>b", 3000), vb::PageFit::Fits},
        {"a word cut by a blank", left + "\n" + right, vb::PageFit::Fits},
        {"a word cut by a new paragraph", left + "<p>" + right, vb::PageFit::Fits},
        {"a word cut by a line break", left + "<br>" + right, vb::PageFit::Fits},
        {"a word cut by a cell", "<table><tr><td>" + left + "<td>" + right, vb::PageFit::Fits},
        {"a word cut by a space written as a number", left + "&#32;" + right, vb::PageFit::Fits},
        {"a word cut by a zero-width space", left + "\u200b" + right, vb::PageFit::Fits},
        {"a word cut by a zero-width space written as a number", left + "&#x200B;" + right,
         vb::PageFit::Fits},
        {"a word joined by a no-break space", left + "&nbsp;" + right, vb::PageFit::RunsTooLong},
        {"a word joined by a span", left + "<span>" + right, vb::PageFit::RunsTooLong},
        {"a word joined by a comment", left + "<!-- x -->" + right, vb::PageFit::RunsTooLong},
        {"a word joined by an unknown tag", left + "<mot>" + right, vb::PageFit::RunsTooLong},
    };
}

} // namespace

TEST(HelpPageShape, BoundsOfWhatAPageMayHold)
{
    for (const PageCase& c : pagesAtTheBounds()) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vb::pageShape(c.page).fit, c.fit);
    }
}

// 400 seeded tag soups of `parts`, each of `fewest` to `most` parts, handed
// with the document Qt reads of each to `measure`, until one fails; the
// greatest of what it gave.
qsizetype greatestOverSoups(std::initializer_list<const char*> parts, quint32 seed, int fewest, int most,
                            const std::function<qsizetype(const QByteArray&, const QTextDocument&)>& measure)
{
    const std::vector<const char*> list(parts);
    QRandomGenerator random(seed);
    qsizetype greatest = 0;
    for (int i = 0; i < 400 && !::testing::Test::HasFailure(); ++i) {
        QByteArray soup;
        for (int n = random.bounded(fewest, most); n > 0; --n)
            soup += list[random.bounded(int(list.size()))];
        QTextDocument document;
        document.setHtml(QString::fromUtf8(soup));
        greatest = std::max(greatest, measure(soup, document));
    }
    return greatest;
}

TEST(HelpPageShape, TablesNestNoDeeperInQtThanMeasured)
{
    // Tag soups of tables, lists and paragraphs, written right or not: Qt's
    // document never nests tables deeper than the measure says.
    const qsizetype deepest = greatestOverSoups(
        {"<table>", "</table>", "<tr>", "</tr>",   "<td>",    "</td>",     "<th>",  "<p>",
         "</p>",    "<li>",     "<ul>", "</ul>",   "<b>",     "</b>",      "<div>", "</div>",
         "<dl>",    "<dd>",     "<dt>", "<thead>", "<tbody>", "<caption>", "x"},
        37, 10, 60, [](const QByteArray& soup, const QTextDocument& document) {
            const int qt = qtTableNesting(document.rootFrame());
            EXPECT_GE(vb::pageShape(soup).tableNesting, qt) << soup.constData();
            return qsizetype(qt);
        });
    EXPECT_GE(deepest, 3);
}

// The longest stretch of a laid out text without a place to break a line, as
// Qt's line breaking finds them in each paragraph: the blanks that end a
// stretch are not part of it.
qsizetype qtLongestRun(const QTextDocument& document)
{
    qsizetype longest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
        qsizetype from = 0;
        for (qsizetype at = breaks.toNextBoundary(); at >= 0; at = breaks.toNextBoundary()) {
            qsizetype end = at;
            while (end > from && text[end - 1].isSpace())
                --end;
            longest = std::max(longest, end - from);
            from = at;
        }
    }
    return longest;
}

TEST(HelpPageShape, RunsAreNeverShorterThanQtLaysThemOut)
{
    const qsizetype longest = greatestOverSoups(
        {"aaaa",    "bé",     " ",       "\n",       "<b>",  "</b>",       "&nbsp;", "&#160;",
         "<p>",     "</p>",   "<br>",    "-",        "/",    "<td>",       "<tr>",   "<li>",
         "<div>",   "x",      "&amp;",   "<i>",      "</i>", "<!-- c -->", "<span>", "\t",
         "&#8203;", "\u00e0", "<title>", "</title>", "<h1>", "<pre>"},
        41, 20, 120, [](const QByteArray& soup, const QTextDocument& document) {
            const qsizetype qt = qtLongestRun(document);
            EXPECT_GE(vb::pageShape(soup).longestRun, qt) << soup.constData();
            return qt;
        });
    EXPECT_GE(longest, 12);
}

// Writes the pages at the bounds, but the longest, into the format readers'
// corpus (see support/FormatCorpus.h).
TEST(HelpPageCorpus, DISABLED_WriteFormatCorpus)
{
    for (const PageCase& c : pagesAtTheBounds()) {
        if (c.page.size() > 64 * 1024)
            continue;
        const QString name = corpus_names::fileName(corpus_names::ofPage(c.fit), c.what, "html");
        EXPECT_TRUE(test_support::keepInCorpus(QStringLiteral("help-page"), name, c.page)) << c.what;
    }
}
