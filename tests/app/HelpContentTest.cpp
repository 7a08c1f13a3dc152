// The content of the help file as the build compiles it: every lesson of the
// menus has its page, reached from the contents, from the index and from its
// menu's page; every link of every page leads to a page of the file; the index
// names each keyword once, on a page that uses it; no page repeats another's
// paragraph.

#include "app/LessonCatalogue.h"
#include "platform/formats/ChmArchive.h"
#include "platform/formats/HelpText.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString kHelpFile = QStringLiteral(VESPAL_BUILT_HELP_FILE);

std::string str(const QString& s)
{
    return s.toStdString();
}

// Plain text of an HTML piece, its blanks collapsed.
QString plainText(const QString& html)
{
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

class HelpContent : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_archive = std::make_unique<vb::ChmArchive>(kHelpFile);
        s_pages.clear();
        if (!s_archive->isOpen())
            return;
        for (const QString& page : s_archive->pages())
            s_pages.insert(vb::ChmArchive::normalise(page), QString::fromUtf8(s_archive->object(page)));
        s_contents = vb::parseSitemap(s_archive->view(s_archive->contentsFile()));
        s_index = vb::parseSitemap(s_archive->view(s_archive->indexFile()));
    }
    static void TearDownTestSuite() { s_archive.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_archive && s_archive->isOpen()) << str(kHelpFile);
        ASSERT_FALSE(s_pages.isEmpty());
        ASSERT_FALSE(s_contents.empty());
        ASSERT_FALSE(s_index.empty());
    }

    static bool isPage(const QString& local) { return s_pages.contains(vb::ChmArchive::normalise(local)); }

    // Every entry of a sitemap, depth first.
    static void forEachEntry(const std::vector<vb::SitemapEntry>& entries,
                             const std::function<void(const vb::SitemapEntry&)>& visit)
    {
        for (const vb::SitemapEntry& e : entries) {
            visit(e);
            forEachEntry(e.children, visit);
        }
    }

    static const vb::SitemapEntry* entryNamed(const std::vector<vb::SitemapEntry>& entries,
                                              const QString& name)
    {
        for (const vb::SitemapEntry& e : entries)
            if (e.name == name)
                return &e;
        return nullptr;
    }

    // The pages the index sends a keyword to.
    static QStringList indexPagesOf(const QString& keyword)
    {
        QStringList out;
        forEachEntry(s_index, [&](const vb::SitemapEntry& e) {
            if (e.name == keyword)
                out << vb::ChmArchive::normalise(e.local);
        });
        return out;
    }

    // The targets of a page's links and pictures, as written.
    static QStringList references(const QString& html)
    {
        static const QRegularExpression attribute(
            QStringLiteral("\\b(?:href|src)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')"),
            QRegularExpression::CaseInsensitiveOption);
        QStringList out;
        for (auto it = attribute.globalMatch(html); it.hasNext();) {
            const auto m = it.next();
            out << QTextDocumentFragment::fromHtml(m.captured(m.lastCapturedIndex())).toPlainText();
        }
        return out;
    }

    static inline std::unique_ptr<vb::ChmArchive> s_archive;
    static inline QHash<QString, QString> s_pages; // normalised path -> HTML
    static inline std::vector<vb::SitemapEntry> s_contents;
    static inline std::vector<vb::SitemapEntry> s_index;
};

TEST_F(HelpContent, EveryLessonOfTheMenusHasItsPageInTheContentsTheIndexAndItsMenuPage)
{
    QSet<QString> lessonPages;
    for (const app::MenuArray& menu : app::lessonMenus()) {
        SCOPED_TRACE(str(menu.barCaption));
        const vb::SitemapEntry* menuEntry = entryNamed(s_contents, menu.barCaption);
        if (!menuEntry || !isPage(menuEntry->local)) {
            ADD_FAILURE() << "no contents entry opening a page for the menu";
            continue;
        }
        const QString menuPage = vb::ChmArchive::normalise(menuEntry->local);
        EXPECT_TRUE(indexPagesOf(menu.barCaption).contains(menuPage));
        const QStringList menuLinks = references(s_pages.value(menuPage));

        for (const app::LessonItem& item : menu.items) {
            if (item.isSeparator())
                continue;
            SCOPED_TRACE(str(item.itemCaption));
            const vb::SitemapEntry* entry = entryNamed(menuEntry->children, item.itemCaption);
            if (!entry || !isPage(entry->local)) {
                ADD_FAILURE() << "no contents entry under its menu opening a page";
                continue;
            }
            const QString page = vb::ChmArchive::normalise(entry->local);
            EXPECT_NE(page, menuPage);
            EXPECT_FALSE(lessonPages.contains(page)) << "two lessons share " << str(page);
            lessonPages.insert(page);
            EXPECT_EQ(indexPagesOf(item.itemCaption), QStringList{page}) << "index entry of the lesson";
            bool linked = false;
            for (const QString& link : menuLinks)
                linked = linked || vb::ChmArchive::normalise(link) == page;
            EXPECT_TRUE(linked) << "the menu page does not link to " << str(page);
        }
    }
}

TEST_F(HelpContent, EveryLinkLeadsToAPageOfTheFile)
{
    // The lists first: every entry of the contents and of the index opens a page.
    for (const auto* list : {&s_contents, &s_index})
        forEachEntry(*list, [](const vb::SitemapEntry& e) {
            EXPECT_TRUE(isPage(e.local)) << str(e.name) << " -> " << str(e.local);
        });

    for (auto it = s_pages.cbegin(); it != s_pages.cend(); ++it) {
        const QString& page = it.key();
        for (const QString& target : references(it.value())) {
            SCOPED_TRACE(str(page + QStringLiteral(" -> ") + target));
            const QUrl url(target);
            // Nothing outside the file: no address with a scheme or a host.
            if (!url.isValid() || !url.scheme().isEmpty() || !url.host().isEmpty()) {
                ADD_FAILURE() << "not a place in the help file";
                continue;
            }
            const QString path = QUrl(QStringLiteral("chm://help") + page).resolved(url).path();
            if (!s_pages.contains(path) && !s_archive->contains(path)) {
                ADD_FAILURE() << "missing " << str(path);
                continue;
            }
            if (url.hasFragment() && s_pages.contains(path)) {
                const QString anchor = QRegularExpression::escape(url.fragment());
                const QRegularExpression named(
                    QStringLiteral("\\b(?:id|name)\\s*=\\s*[\"']%1[\"']").arg(anchor));
                EXPECT_TRUE(named.match(s_pages.value(path)).hasMatch()) << "no anchor";
            }
        }
    }
}

TEST_F(HelpContent, TheIndexNamesEachKeywordOnce)
{
    QHash<QString, QString> keywords; // case-folded -> as written
    forEachEntry(s_index, [&](const vb::SitemapEntry& e) {
        SCOPED_TRACE(str(e.name));
        EXPECT_FALSE(e.name.trimmed().isEmpty());
        const QString key = e.name.toCaseFolded();
        EXPECT_FALSE(keywords.contains(key)) << "also written " << str(keywords.value(key));
        keywords.insert(key, e.name);
    });
}

TEST_F(HelpContent, TheSearchFindsEveryIndexKeywordOnThePageItOpens)
{
    // As the help window's search reads a page: every word of the query in its
    // text, without case or accents.
    forEachEntry(s_index, [](const vb::SitemapEntry& e) {
        const vb::PageText text = vb::pageText(s_archive->view(e.local));
        EXPECT_TRUE(text.containsAll(vb::searchWords(e.name)))
            << str(e.name) << " is not found on " << str(e.local);
    });
}

TEST_F(HelpContent, TheSearchReadsEachPageAsItShows)
{
    // The words of each page and its title, as the search reads them and as
    // the help window's HTML reader shows them, without case or accents.
    const auto words = [](const QByteArray& text) {
        QList<QByteArray> out = text.simplified().split(' ');
        out.removeAll(QByteArray());
        return out;
    };
    for (const QString& page : s_archive->pages()) {
        SCOPED_TRACE(str(page));
        const QByteArrayView html = s_archive->view(page);
        QTextDocument shown;
        shown.setHtml(QString::fromUtf8(html));
        const vb::PageText read = vb::pageText(html);
        EXPECT_EQ(words(read.folded), words(vb::folded(shown.toPlainText()).toUtf8()));
        EXPECT_EQ(read.title, shown.metaInformation(QTextDocument::DocumentTitle).simplified());
        EXPECT_FALSE(read.title.isEmpty());
    }
}

TEST_F(HelpContent, NoParagraphIsRepeatedAcrossPages)
{
    // Paragraphs and list items; a list item's own text stops at a nested list.
    // Lines made only of links (the way back to the contents) are navigation.
    static const QRegularExpression block(
        QStringLiteral("<(p|li)\\b[^>]*>(.*?)(?=</\\1>|<ul\\b|<ol\\b|<li\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression link(QStringLiteral("<a\\b.*?</a>"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression punctuation(QStringLiteral("[\\s\\p{P}\\x{00B7}]"));
    QHash<QString, QString> firstPage; // text -> page
    int paragraphs = 0;
    for (auto it = s_pages.cbegin(); it != s_pages.cend(); ++it) {
        for (auto m = block.globalMatch(it.value()); m.hasNext();) {
            const QString inner = m.next().captured(2);
            if (plainText(QString(inner).remove(link)).remove(punctuation).isEmpty())
                continue;
            const QString text = plainText(inner);
            if (text.split(QLatin1Char(' ')).size() < 5)
                continue;
            ++paragraphs;
            const auto seen = firstPage.constFind(text);
            if (seen != firstPage.cend())
                ADD_FAILURE() << "on " << str(seen.value()) << " and " << str(it.key()) << ": " << str(text);
            else
                firstPage.insert(text, it.key());
        }
    }
    EXPECT_GT(paragraphs, 0);
}

} // namespace
