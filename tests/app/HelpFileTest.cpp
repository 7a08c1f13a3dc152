// The real help engine on help files the user may meet: damaged, deeply nested,
// with links between pages and to the outside, with an index typed at the
// keyboard. Files are the one the build compiled, changed by the test, or
// compiled by the test itself.

#include "CraftedHelp.h"
#include "HelpFileFixture.h"

#include "app/MDIVespal.h"
#include "platform/formats/ChmArchive.h"
#include "platform/forms/LessonForm.h"
#include "platform/services/ChmHelpEngine.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <random>

#include <sys/stat.h>

using help_files::refusal;
using test_support::CraftedHelp;
using test_support::pngOf;
using test_support::StoredObject;
using test_support::writeFile;

namespace {

// A help file whose contents and index hold one entry more than is read of
// them, the contents nested each in the one before. Its compilation takes
// long, the longer the busier the machine: it is made once per test program.
QString longListsHelpFile()
{
    static CraftedHelp help;
    static const QString made = [] {
        test_support::setLongLists(help, vb::kMaxSitemapEntries + 1);
        return help.compile();
    }();
    return made;
}

// The middle of the first piece of text linked to `href`, in the viewport's coordinates.
std::optional<QPoint> linkPoint(QTextBrowser* browser, const QString& href)
{
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isAnchor() && fragment.charFormat().anchorHref() == href) {
                QTextCursor cursor(browser->document());
                cursor.setPosition(fragment.position() + fragment.length() / 2);
                return browser->cursorRect(cursor).center();
            }
        }
    return std::nullopt;
}

// The first link of the page shown that leads to another page by a plain name.
QString firstPageLink(QTextBrowser* browser)
{
    const QString shown = browser->source().path().mid(1);
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString href = it.fragment().charFormat().anchorHref();
            if (href.endsWith(QLatin1String(".html")) && !href.contains(QLatin1Char(':')) && href != shown)
                return href;
        }
    return QString();
}

void clickLink(QTextBrowser* browser, const QString& href)
{
    const auto point = linkPoint(browser, href);
    ASSERT_TRUE(point.has_value()) << href.toStdString();
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, *point);
}

} // namespace

TEST_F(HelpFileTest, DamagedHelpFilesAreRefusedAndTheLessonsStayOpen)
{
    const QByteArray built = test_support::builtHelpFile();
    ASSERT_FALSE(built.isEmpty());
    const StoredObject control = test_support::storedObject(built, test_support::kControlData);
    ASSERT_GT(control.entrySection, 0);
    ASSERT_GT(control.data, 0);
    // The control data: its size, "LZXC", then its version.
    const qsizetype version = control.data + 8;
    const auto changed = [&built](qsizetype at, char value) {
        QByteArray bytes = built;
        bytes[at] = value;
        return bytes;
    };
    const struct {
        const char* what;
        std::function<bool(const QString&)> make;
    } cases[] = {
        // A compressed control data: the reader divided by a window of zero.
        {"control data's section",
         [&](const QString& p) { return writeFile(p, changed(control.entrySection, '\x47')); }},
        // Control data read from elsewhere: again a window of zero.
        {"control data's start",
         [&](const QString& p) { return writeFile(p, changed(control.entryStartLast, 0)); }},
        // Another version: a window the decoder can't make, then used all the same.
        {"control data's version", [&](const QString& p) { return writeFile(p, changed(version, '\x47')); }},
        {"control data's version, high byte",
         [&](const QString& p) { return writeFile(p, changed(version + 3, '\x47')); }},
        // The directory's first chunk names itself as the next one: listing the
        // files, as a search does, would never end.
        {"directory chunk followed by itself",
         [&](const QString& p) {
             QByteArray bytes = built;
             const qsizetype next = test_support::directoryReadRanges(built).value(1).first + 16;
             bytes.replace(next, 4, QByteArray(4, '\0'));
             return writeFile(p, bytes);
         }},
        {"cut to half its length",
         [&](const QString& p) { return writeFile(p, built.left(built.size() / 2)); }},
        {"a pipe",
         [](const QString& p) { return QFile::remove(p) && ::mkfifo(QFile::encodeName(p), 0600) == 0; }},
        {"a device",
         [](const QString& p) { return QFile::remove(p) && QFile::link(QStringLiteral("/dev/zero"), p); }},
    };
    MDIVespal frame;
    openTwoLessons(frame);
    writeFile(helpFile(), built);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make(helpFile()));
        fakes().message->shown.clear();
        frame.namedItem(QStringLiteral("Mnu_Help_Contents"))->trigger();
        frame.namedItem(QStringLiteral("Mnu_Help_Index"))->trigger();
        ASSERT_EQ(shown().size(), 2u);
        for (const auto& m : shown())
            EXPECT_EQ(m.prompt, refusal(helpFile()));
        EXPECT_TRUE(engine()->windows().isEmpty());
        EXPECT_EQ(vb::Forms::loaded().size(), 2);
    }

    // The file as built opens.
    fakes().message->shown.clear();
    ASSERT_TRUE(writeFile(helpFile(), built));
    frame.namedItem(QStringLiteral("Mnu_Help_Contents"))->trigger();
    EXPECT_TRUE(shown().empty());
    EXPECT_NE(helpWindow(), nullptr);
}

TEST_F(HelpFileTest, LongContentsAndIndexKeepTheirFirstEntriesAtABoundedDepth)
{
    // More entries than are read, the contents nested each in the one before.
    const QString made = longListsHelpFile();
    ASSERT_FALSE(made.isEmpty());
    ASSERT_TRUE(QFile::copy(made, helpFile()));

    MDIVespal frame;
    openTwoLessons(frame);
    frame.namedItem(QStringLiteral("Mnu_Help_Contents"))->trigger();
    ASSERT_TRUE(shown().empty());
    ASSERT_NE(helpWindow(), nullptr);
    auto* tree = helpWindow()->findChild<QTreeWidget*>(QStringLiteral("contents"));
    auto* index = helpWindow()->findChild<QListWidget*>(QStringLiteral("index"));
    ASSERT_TRUE(tree && index);
    // The first entries are there; past the deepest level kept, the rest are its siblings.
    int count = 0, deepest = 0, lastLevelSize = 0;
    QTreeWidgetItem* last = nullptr;
    std::vector<std::pair<QTreeWidgetItem*, int>> pending;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        pending.push_back({tree->topLevelItem(i), 1});
    while (!pending.empty()) {
        const auto [item, depth] = pending.back();
        pending.pop_back();
        ++count;
        if (depth > deepest) {
            deepest = depth;
            lastLevelSize = 0;
        }
        if (depth == deepest) {
            ++lastLevelSize;
            last = item;
        }
        for (int i = 0; i < item->childCount(); ++i)
            pending.push_back({item->child(i), depth + 1});
    }
    EXPECT_EQ(count, vb::kMaxSitemapEntries);
    EXPECT_EQ(deepest, vb::kMaxSitemapDepth);
    EXPECT_EQ(lastLevelSize, vb::kMaxSitemapEntries - vb::kMaxSitemapDepth + 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("N0"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->parent()->child(last->parent()->childCount() - 1)->text(0),
              QStringLiteral("N%1").arg(vb::kMaxSitemapEntries - 1));
    ASSERT_EQ(index->count(), vb::kMaxSitemapEntries);
    EXPECT_EQ(index->item(0)->text(), QStringLiteral("Mot 00000"));
    EXPECT_EQ(index->item(index->count() - 1)->text(),
              QStringLiteral("Mot %1").arg(vb::kMaxSitemapEntries - 1, 5, 10, QLatin1Char('0')));

    // Closing the help and the program takes the whole tree down.
    frame.close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(engine()->windows().isEmpty());
}

TEST_F(HelpFileTest, ProjectsListingTheirContentsAndIndexAsFilesOpen)
{
    // The program's own help sources, the contents and the index listed among
    // the files as well: the compiler then stores each of them twice.
    QTemporaryDir sources;
    ASSERT_TRUE(sources.isValid());
    const QDir from(QStringLiteral(VESPAL_HELP_SOURCES));
    for (const QString& name : from.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(name), sources.filePath(name)));
    QByteArray project = test_support::readFile(sources.filePath(QStringLiteral("vespal.hhp")));
    ASSERT_TRUE(project.contains("[FILES]"));
    ASSERT_TRUE(writeFile(sources.filePath(QStringLiteral("vespal.hhp")), project + "toc.hhc\nidx.hhk\n"));
    const QString made = test_support::compileHelpProject(sources.path(), QStringLiteral("vespal.hhp"),
                                                          QStringLiteral("vespal.chm"));
    ASSERT_FALSE(made.isEmpty());
    const QByteArray twice = test_support::readFile(made);
    // The second entry of the contents in the directory.
    const StoredObject first = test_support::storedObject(twice, "/toc.hhc");
    const StoredObject second = test_support::storedObject(twice, "/toc.hhc", first.entrySection);
    ASSERT_GT(second.entrySection, 0);
    ASSERT_LT(second.entrySection, test_support::directoryEnd(twice));
    const auto changed = [&twice](qsizetype at) {
        QByteArray bytes = twice;
        bytes[at] = char(bytes[at] ^ 1);
        return bytes;
    };
    const auto countOf = [&sources](const char* list) {
        return int(test_support::readFile(sources.filePath(QString::fromLatin1(list))).count("<OBJECT"));
    };

    MDIVespal frame;
    openTwoLessons(frame);
    const struct {
        const char* what;
        QByteArray file;
        bool opens;
    } cases[] = {
        {"as compiled", twice, true},
        // The second copy read one byte further on: other bytes under the same name.
        {"the second copy elsewhere", changed(second.entryStartLast), false},
        {"the second copy of another length", changed(second.entryLengthLast), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeFile(helpFile(), c.file));
        fakes().message->shown.clear();
        frame.namedItem(QStringLiteral("Mnu_Help_Contents"))->trigger();
        frame.namedItem(QStringLiteral("Mnu_Help_Index"))->trigger();
        if (!c.opens) {
            ASSERT_EQ(shown().size(), 2u);
            for (const auto& m : shown())
                EXPECT_EQ(m.prompt, refusal(helpFile()));
            EXPECT_TRUE(engine()->windows().isEmpty());
            continue;
        }
        EXPECT_TRUE(shown().empty());
        ASSERT_NE(helpWindow(), nullptr);
        auto* tree = helpWindow()->findChild<QTreeWidget*>(QStringLiteral("contents"));
        auto* index = helpWindow()->findChild<QListWidget*>(QStringLiteral("index"));
        ASSERT_TRUE(tree && index);
        int entries = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            ++entries;
        EXPECT_EQ(entries, countOf("toc.hhc"));
        EXPECT_EQ(index->count(), countOf("idx.hhk"));
        EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Aide de Vespal"));
        engine()->HtmlHelp(nullptr, QString(), vb::hh::HH_CLOSE_ALL, quintptr{0});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(vb::Forms::loaded().size(), 2);
}

// The headers and the directory's entries, in two halves that can run side by side.
std::vector<HelpFileChangesSweep::Change> HelpFileChangesSweep::directoryChanges(bool firstHalf) const
{
    std::vector<Change> changes;
    for (const auto& [from, to] : test_support::directoryReadRanges(built))
        for (const Change& c : everyByte(built, from, to))
            changes.push_back(c);
    const auto middle = changes.begin() + static_cast<std::ptrdiff_t>(changes.size() / 2);
    return firstHalf ? std::vector<Change>(changes.begin(), middle)
                     : std::vector<Change>(middle, changes.end());
}

TEST_F(HelpFileChangesSweep, EveryByteOfTheHeadersAndTheFirstDirectoryEntries)
{
    ASSERT_GE(test_support::directoryReadRanges(built).size(), 2);
    expectEachOpensOrIsRefused(built, directoryChanges(true));
}

TEST_F(HelpFileChangesSweep, EveryByteOfTheLaterDirectoryEntries)
{
    ASSERT_GE(test_support::directoryReadRanges(built).size(), 2);
    expectEachOpensOrIsRefused(built, directoryChanges(false));
}

TEST_F(HelpFileChangesSweep, EveryByteOfTheCompressionHeadersAndASampleElsewhere)
{
    const auto ranges = test_support::directoryReadRanges(built);
    const auto inReadRange = [&ranges](qsizetype at) {
        return std::any_of(ranges.cbegin(), ranges.cend(),
                           [at](const auto& r) { return at >= r.first && at < r.second; });
    };
    const StoredObject control = test_support::storedObject(built, test_support::kControlData);
    const StoredObject resetTable = test_support::storedObject(built, test_support::kResetTable);
    ASSERT_GT(control.data, 0);
    ASSERT_GT(resetTable.data, 0);
    std::vector<Change> changes = everyByte(built, control.data, control.data + control.length);
    for (const Change& c : everyByte(built, resetTable.data, resetTable.data + resetTable.length))
        changes.push_back(c);
    // Bytes picked with a fixed seed among the rest: the free space that pads the
    // directory's chunks, then the pages, lists and compressed data after it.
    std::mt19937 random(30);
    std::uniform_int_distribution<int> anyByte(0, 255);
    const auto pick = [&](qsizetype from, qsizetype to, int count) {
        std::uniform_int_distribution<qsizetype> place(from, to - 1);
        for (int i = 0; i < count;) {
            const qsizetype at = place(random);
            const char value = static_cast<char>(anyByte(random));
            if (!inReadRange(at) && value != built[at]) {
                changes.push_back({at, value});
                ++i;
            }
        }
    };
    pick(0, test_support::directoryEnd(built), 100);
    pick(test_support::directoryEnd(built), built.size(), 300);
    expectEachOpensOrIsRefused(built, changes);
}

TEST_F(HelpFileTest, LinksBetweenPagesOpenInTheHelpWindowWithBackAndForward)
{
    ASSERT_TRUE(writeFile(helpFile(), test_support::builtHelpFile()));
    MDIVespal frame;
    openTwoLessons(frame);
    frame.namedItem(QStringLiteral("Mnu_Help_Contents"))->trigger();
    QWidget* window = helpWindow();
    ASSERT_NE(window, nullptr);
    auto* topic = window->findChild<QTextBrowser*>(QStringLiteral("topic"));
    auto* back = window->findChild<QToolButton*>(QStringLiteral("back"));
    auto* forward = window->findChild<QToolButton*>(QStringLiteral("forward"));
    ASSERT_TRUE(topic && back && forward);
    QCoreApplication::processEvents();
    const QUrl contentsPage = topic->source();
    EXPECT_FALSE(back->isEnabled());
    EXPECT_FALSE(forward->isEnabled());

    const QString lesson = firstPageLink(topic);
    ASSERT_FALSE(lesson.isEmpty());
    clickLink(topic, lesson);
    EXPECT_EQ(topic->source().path(), QLatin1Char('/') + lesson);
    EXPECT_NE(topic->toPlainText(), QString());
    EXPECT_TRUE(back->isEnabled());
    EXPECT_TRUE(fakes().shell->opened.isEmpty());

    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(topic->source(), contentsPage);
    EXPECT_TRUE(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    EXPECT_EQ(topic->source().path(), QLatin1Char('/') + lesson);
    QTest::keyClick(topic, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(topic->source(), contentsPage);
    EXPECT_TRUE(fakes().shell->opened.isEmpty());
    EXPECT_EQ(vb::Forms::loaded().size(), 2);
}

TEST_F(HelpFileTest, PagesReachNothingOutsideTheHelpFile)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString secretPage = outside.filePath(QStringLiteral("secret.html"));
    const QString secretPicture = outside.filePath(QStringLiteral("secret.png"));
    const QString secretStyle = outside.filePath(QStringLiteral("secret.css"));
    const QString fileUrl = QUrl::fromLocalFile(secretPage).toString();
    const QString pictureUrl = QUrl::fromLocalFile(secretPicture).toString();
    const QString styleUrl = QUrl::fromLocalFile(secretStyle).toString();
    const QStringList outsideLinks = {
        fileUrl,
        secretPage,
        QStringLiteral("data:text/html,<p>donnees</p>"),
        QStringLiteral("qrc:/aide.html"),
        QStringLiteral("mailto:quelqu.un@example.org"),
        QStringLiteral("ftp://example.org/aide.html"),
        QStringLiteral("https://example.org/couleurs"),
        QStringLiteral("http://example.org/lumiere"),
    };
    QString body = QStringLiteral("<p>Accueil</p><p><a href=\"autre.html\">Autre page</a></p>");
    for (const QString& link : outsideLinks)
        body += QStringLiteral("<p><a href=\"%1\">lien %1</a></p>").arg(link.toHtmlEscaped());
    body += QStringLiteral(
                "<p><img src=\"dedans.png\"> <img src=\"%1\"> <img src=\"data:image/png;base64,%2\"></p>")
                .arg(pictureUrl, QString::fromLatin1(pngOf(Qt::blue).toBase64()));
    CraftedHelp help;
    help.addFile(
        QStringLiteral("index.html"),
        "<html><head><meta charset=\"utf-8\"><title>Accueil</title><link rel=\"stylesheet\" href=\"" +
            styleUrl.toUtf8() + "\"></head><body>" + body.toUtf8() + "</body></html>\n");
    help.addFile(QStringLiteral("autre.html"),
                 test_support::pageOf(QStringLiteral("Autre"), QStringLiteral("<p>Autre page</p>")));
    help.addFile(QStringLiteral("dedans.png"), pngOf(Qt::red));
    ASSERT_NO_FATAL_FAILURE(install(help));
    // The outside files exist only once the help file is made, so none is in it.
    ASSERT_TRUE(writeFile(secretPage, "<html><body><p>SECRET</p></body></html>"));
    ASSERT_TRUE(writeFile(secretPicture, pngOf(Qt::green)));
    ASSERT_TRUE(writeFile(secretStyle, "body { color: #123456; }"));

    MDIVespal frame;
    openTwoLessons(frame);
    frame.namedItem(QStringLiteral("Mnu_Help_Contents"))->trigger();
    QWidget* window = helpWindow();
    ASSERT_NE(window, nullptr);
    auto* topic = window->findChild<QTextBrowser*>(QStringLiteral("topic"));
    ASSERT_NE(topic, nullptr);
    QCoreApplication::processEvents();
    const QUrl home = topic->source();
    ASSERT_TRUE(topic->toPlainText().contains(QStringLiteral("Accueil")));

    // A picture of the help file shows; one anywhere else is not even read.
    const auto picture = [topic](const QString& name) {
        const QVariant r = topic->document()->resource(QTextDocument::ImageResource, QUrl(name));
        return r.userType() == QMetaType::QPixmap ? r.value<QPixmap>().toImage() : r.value<QImage>();
    };
    EXPECT_EQ(picture(QStringLiteral("dedans.png")).pixelColor(1, 1), QColor(Qt::red));
    // Anything else is a blank picture of one pixel.
    const QImage blank = picture(pictureUrl);
    EXPECT_EQ(blank.size(), QSize(1, 1));
    EXPECT_EQ(blank.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(
        picture(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngOf(Qt::blue).toBase64())),
        blank);
    EXPECT_TRUE(
        topic->document()->resource(QTextDocument::StyleSheetResource, QUrl(styleUrl)).toString().isEmpty());

    // Links outside the file leave the page as it is; web pages go to the browser.
    for (const QString& link : outsideLinks) {
        SCOPED_TRACE(link.toStdString());
        clickLink(topic, link);
        EXPECT_EQ(topic->source(), home);
        EXPECT_FALSE(topic->toPlainText().contains(QStringLiteral("SECRET")));
    }
    EXPECT_EQ(fakes().shell->opened, (QStringList{QStringLiteral("https://example.org/couleurs"),
                                                  QStringLiteral("http://example.org/lumiere")}));
    // A link inside it opens its page.
    clickLink(topic, QStringLiteral("autre.html"));
    EXPECT_EQ(topic->source().path(), QStringLiteral("/autre.html"));
}

TEST_F(HelpFileTest, IndexKeywordsDifferingInCaseAreOneEntryAndOpenFromTheKeyboard)
{
    CraftedHelp help;
    for (const char* page : {"index.html", "autre.html", "clarte.html", "teinte.html"})
        help.addFile(QString::fromLatin1(page),
                     test_support::pageOf(QString::fromLatin1(page),
                                          QStringLiteral("<p>Page %1</p>").arg(QString::fromLatin1(page))));
    help.setIndex(test_support::sitemapOf({{QStringLiteral("Aide"), QStringLiteral("index.html")},
                                           {QStringLiteral("aide"), QStringLiteral("autre.html")},
                                           {QStringLiteral("Clarté"), QStringLiteral("clarte.html")},
                                           {QStringLiteral("clarté"), QStringLiteral("clarte.html")},
                                           {QStringLiteral("CLARTÉ"), QStringLiteral("clarte.html")},
                                           {QStringLiteral("Clarte"), QStringLiteral("index.html")},
                                           {QStringLiteral("Teinte"), QStringLiteral("teinte.html")}}));
    ASSERT_NO_FATAL_FAILURE(install(help));

    MDIVespal frame;
    openTwoLessons(frame);
    frame.namedItem(QStringLiteral("Mnu_Help_Index"))->trigger();
    QWidget* window = helpWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    auto* index = window->findChild<QListWidget*>(QStringLiteral("index"));
    auto* topic = window->findChild<QTextBrowser*>(QStringLiteral("topic"));
    auto* show = window->findChild<QPushButton*>(QStringLiteral("showIndexTopic"));
    ASSERT_TRUE(index && topic && show);
    auto* word = index->parentWidget()->findChild<QLineEdit*>();
    ASSERT_NE(word, nullptr);
    const QStringList entries = help_files::rowsOf(index);
    // Only case sets two keywords apart here; an accent still does.
    EXPECT_EQ(entries, (QStringList{"Aide", "Clarté", "Clarte", "Teinte"}));

    // The word box has the keys: type a word, Enter, and its topic opens.
    EXPECT_EQ(window->focusWidget(), word);
    QTest::keyClicks(word, QStringLiteral("cla"));
    EXPECT_EQ(index->currentItem()->text(), QStringLiteral("Clarté"));
    QTest::keyClick(word, Qt::Key_Return);
    EXPECT_EQ(topic->source().path(), QStringLiteral("/clarte.html"));
    // The arrow keys move from the word box through the list; Enter, then the button, open.
    QTest::keyClick(word, Qt::Key_Down);
    QTest::keyClick(word, Qt::Key_Down);
    EXPECT_EQ(index->currentItem()->text(), QStringLiteral("Teinte"));
    QTest::keyClick(word, Qt::Key_Enter);
    EXPECT_EQ(topic->source().path(), QStringLiteral("/teinte.html"));
    QTest::keyClick(word, Qt::Key_Up);
    QTest::keyClick(word, Qt::Key_Up);
    QTest::keyClick(word, Qt::Key_Up);
    EXPECT_EQ(index->currentItem()->text(), QStringLiteral("Aide"));
    QTest::mouseClick(show, Qt::LeftButton);
    EXPECT_EQ(topic->source().path(), QStringLiteral("/index.html"));
    // A click on an entry opens its topic, and so does a double click.
    const QListWidgetItem* teinte = index->item(3);
    ASSERT_NE(teinte, nullptr);
    QTest::mouseClick(index->viewport(), Qt::LeftButton, {}, index->visualItemRect(teinte).center());
    EXPECT_EQ(topic->source().path(), QStringLiteral("/teinte.html"));

    // Back to the contents, then to the index again: the word box has the keys again.
    auto* tabs = window->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(0);
    topic->setFocus();
    tabs->setCurrentIndex(1);
    EXPECT_EQ(window->focusWidget(), word);
}

TEST_F(HelpFileTest, AClosedHelpWindowLeavesTheListAndAFreshOneOpens)
{
    ASSERT_TRUE(writeFile(helpFile(), test_support::builtHelpFile()));
    MDIVespal frame;
    openTwoLessons(frame);
    frame.namedItem(QStringLiteral("Mnu_Help_Contents"))->trigger();
    QPointer<QWidget> first = helpWindow();
    ASSERT_NE(first, nullptr);
    // The user closes the help window and asks for the index at once.
    first->close();
    EXPECT_TRUE(engine()->windows().isEmpty());
    frame.namedItem(QStringLiteral("Mnu_Help_Index"))->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_TRUE(helpWindow()->isVisible());
    // Opening and closing many times keeps one entry per open window.
    for (int i = 0; i < 5; ++i) {
        helpWindow()->close();
        frame.namedItem(QStringLiteral("Mnu_Help_Contents"))->trigger();
    }
    EXPECT_EQ(engine()->windows().size(), 1);
}

TEST_F(HelpFileTest, SearchFindsPagesInEveryChunkOfALargeHelpFile)
{
    // Enough pages for a directory of several chunks; the first page in name
    // order lies in the first chunk.
    CraftedHelp help;
    help.addFile(QStringLiteral("index.html"),
                 test_support::pageOf(QStringLiteral("Accueil"), QStringLiteral("<p>Accueil</p>")));
    help.addFile(
        QStringLiteral("a_premiere.html"),
        test_support::pageOf(QStringLiteral("Première"), QStringLiteral("<p>spectrophotomètre</p>")));
    for (int i = 0; i < 300; ++i)
        help.addFile(QStringLiteral("lecon_au_nom_assez_long_%1.html").arg(i, 3, 10, QLatin1Char('0')),
                     test_support::pageOf(QStringLiteral("Leçon %1").arg(i), QStringLiteral("<p>Leçon</p>")));
    help.addFile(
        QStringLiteral("z_derniere.html"),
        test_support::pageOf(QStringLiteral("Dernière"), QStringLiteral("<p>spectrophotomètre</p>")));
    ASSERT_NO_FATAL_FAILURE(install(help));

    MDIVespal frame;
    openTwoLessons(frame);
    frame.namedItem(QStringLiteral("Mnu_Help_Contents"))->trigger();
    ASSERT_NE(helpWindow(), nullptr);
    const auto [query, results] = showSearchTab(helpWindow());
    ASSERT_TRUE(query && results);
    QTest::keyClicks(query, QStringLiteral("spectrophotometre"));
    QTest::keyClick(query, Qt::Key_Return);
    ASSERT_TRUE(help_files::searchEnds(results));
    QStringList found = help_files::rowsOf(results);
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("Dernière"), QStringLiteral("Première")}));
}
