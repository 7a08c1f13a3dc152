// The help window showing and searching pages that reach for files outside
// the help file, that are too large or too deeply nested to lay out, or that
// are long to search, opened from the frame's "Aide" menu with two lessons
// open. Every help file is compiled by the test from pages it writes.

#include "CraftedHelp.h"
#include "HelpFileFixture.h"

#include "app/MDIVespal.h"
#include "platform/formats/HelpText.h"
#include "platform/formats/PageResources.h"
#include "platform/forms/LessonForm.h"
#include "support/HostilePictures.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMutex>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextObjectInterface>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

using help_files::kSearchUnderWay;
using help_files::rowsOf;
using help_files::searchEnds;
using help_files::searchUnderWay;
using test_support::CraftedHelp;
using test_support::pngOf;
using test_support::writeFile;

namespace {

// Pipes that stand for files outside the help file. A program that opens one
// to read waits there for a writer: a thread of the test plays that writer,
// notes the pipe, and lets the reader go on at once with nothing read.
class PipeWatch {
public:
    explicit PipeWatch(const QStringList& paths) : m_paths(paths)
    {
        for (const QString& path : paths)
            m_made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 && m_made;
        m_thread = std::thread([this] { watch(); });
    }
    ~PipeWatch() { stop(); }
    bool made() const { return m_made; }

    // The pipes opened so far.
    QStringList stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_opened;
    }

private:
    void watch()
    {
        while (!m_stop) {
            for (const QString& path : m_paths) {
                // Opening the writing end without waiting works only while a reader has it open.
                const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                    QMutexLocker lock(&m_mutex);
                    if (!m_opened.contains(path))
                        m_opened << path;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    QStringList m_paths;
    bool m_made = true;
    std::atomic<bool> m_stop{false};
    QMutex m_mutex;
    QStringList m_opened;
    std::thread m_thread;
};

// The files the process holds open now.
QStringList openFiles()
{
    QStringList files;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& fd : fds.entryList(QDir::Files | QDir::System))
        files << QFile::symLinkTarget(fds.filePath(fd));
    return files;
}

// The working folder for a while.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString& path) : m_old(QDir::currentPath()) { QDir::setCurrent(path); }
    ~WorkingFolder() { QDir::setCurrent(m_old); }

private:
    QString m_old;
};

// Each picture of the page shown, by the name the page gives it, at the size
// the layout gives it.
QList<std::pair<QString, QSize>> pictureSizes(QTextBrowser* topic)
{
    QTextDocument* document = topic->document();
    QTextObjectInterface* pictures = document->documentLayout()->handlerForObject(QTextFormat::ImageObject);
    QList<std::pair<QString, QSize>> sizes;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                sizes.append({format.toImageFormat().name(),
                              pictures->intrinsicSize(document, it.fragment().position(), format).toSize()});
        }
    return sizes;
}

// The whole page drawn, every picture and background included.
QImage drawnPage(QTextBrowser* topic)
{
    QTextDocument* document = topic->document();
    QImage drawn(document->size().toSize(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    document->drawContents(&painter);
    return drawn;
}

bool holdsColour(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::find(row, row + image.width(), colour) != row + image.width())
            return true;
    }
    return false;
}

// The processor time the interface thread has taken, in seconds: what a
// machine busy with other work doesn't lengthen, unlike the time on a clock.
double interfaceSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The process's resident memory now, and at its peak since the peak was last
// forgotten, in bytes.
qint64 memoryBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}
bool forgetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// The sanitizers keep freed memory aside and shadow the rest: a resident size
// says nothing of what the program holds there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kResidentSizeMeans = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kResidentSizeMeans = false;
#else
constexpr bool kResidentSizeMeans = true;
#endif
#else
constexpr bool kResidentSizeMeans = true;
#endif

// Notes each key that reaches a widget.
class KeyWatch : public QObject {
public:
    explicit KeyWatch(QWidget* widget) { widget->installEventFilter(this); }
    int keys = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++keys;
        return QObject::eventFilter(watched, event);
    }
};

// A picture in `format` of `size` whose left half is `colour` and whose right half is transparent.
QByteArray halfTransparent(QColor colour, QSize size, const char* format)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixelColor(x, y, colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class HelpPageTest : public HelpFileTest {
protected:
    QTextBrowser* openContents(MDIVespal& frame)
    {
        openTwoLessons(frame);
        frame.namedItem(QStringLiteral("Mnu_Help_Contents"))->trigger();
        QWidget* window = helpWindow();
        return window ? window->findChild<QTextBrowser*>(QStringLiteral("topic")) : nullptr;
    }

    // The help file beside the program holds each of `pages` (with its `file`
    // and `html`), listed in that order in its contents, and a home page.
    template <typename Pages> void installPages(CraftedHelp& help, const Pages& pages, const QByteArray& home)
    {
        QList<std::pair<QString, QString>> entries;
        for (const auto& p : pages) {
            help.addFile(QString::fromLatin1(p.file), p.html);
            entries.append({QString::fromLatin1(p.file), QString::fromLatin1(p.file)});
        }
        help.addFile(QStringLiteral("index.html"), home);
        help.setContents(test_support::sitemapOf(entries));
        install(help);
    }

    // The contents of the help window open.
    QTreeWidget* contentsTree()
    {
        QWidget* window = helpWindow();
        return window ? window->findChild<QTreeWidget*>(QStringLiteral("contents")) : nullptr;
    }
};

} // namespace

TEST_F(HelpPageTest, EveryResourceOfAPageComesFromTheHelpFileAlone)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString picture = outside.filePath(QStringLiteral("dehors.png"));
    const QString style = outside.filePath(QStringLiteral("dehors.css"));
    const QString passwords = QStringLiteral("/etc/passwd");

    // A file named by its path, by a path that climbs from anywhere, by a
    // file address of either form, or by its bare name (from the working folder).
    const auto forms = [](const QString& path) {
        QStringList out{path, QStringLiteral("../").repeated(16) + path.mid(1),
                        QStringLiteral("file://") + path, QStringLiteral("file:") + path};
        if (!path.startsWith(QLatin1String("/etc/")))
            out << QFileInfo(path).fileName();
        return out;
    };
    // Every place a page names a resource: a picture, a style sheet linked or
    // imported, a background in a style or a style sheet, a background of the
    // body, a table or a cell.
    const QList<std::pair<QString, QString>> places = {
        {QStringLiteral("img"), QStringLiteral("<p><img src=\"%1\"></p>")},
        {QStringLiteral("link"), QStringLiteral("<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\">")},
        {QStringLiteral("import"), QStringLiteral("<style>@import url(\"%1\");</style>")},
        {QStringLiteral("attr"), QStringLiteral("<p style=\"background-image: url('%1')\">fond</p>")},
        {QStringLiteral("sheet"), QStringLiteral("<style>.c%2 { background-image: url('%1') }</style>"
                                                 "<p class=\"c%2\">fond</p>")},
        {QStringLiteral("table"), QStringLiteral("<table background=\"%1\"><tr><td>t</td></tr></table>")},
        {QStringLiteral("cell"), QStringLiteral("<table><tr><td background=\"%1\">c</td></tr></table>")},
        {QStringLiteral("body"), QStringLiteral("<body background=\"%1\">")},
    };
    QStringList pipes;
    QString body = QStringLiteral("<p>Accueil</p><p><img src=\"dedans.png\"></p>");
    int n = 0;
    const auto name = [&](const QString& place, const QString& address) {
        for (const auto& [id, html] : places)
            if (id == place) {
                QString part = html;
                body += part.replace(QLatin1String("%1"), address.toHtmlEscaped())
                            .replace(QLatin1String("%2"), QString::number(n++));
            }
    };
    for (const auto& [place, html] : places) {
        // A pipe of its own for each place and form, so that a failure says which.
        for (int form = 0; form < 5; ++form) {
            const QString pipe = outside.filePath(QStringLiteral("%1-%2").arg(place).arg(form));
            pipes << pipe;
            name(place, forms(pipe)[form]);
        }
        for (const QString& path : {picture, style, passwords})
            for (const QString& address : forms(path))
                name(place, address);
        for (const QString& address :
             {QStringLiteral("qrc:/qt-project.org/styles/commonstyle/images/file-16.png"),
              QStringLiteral(":/qt-project.org/styles/commonstyle/images/file-16.png"),
              QStringLiteral("data:image/png;base64,") +
                  QString::fromLatin1(pngOf(Qt::green, {7, 5}).toBase64())})
            name(place, address);
    }
    CraftedHelp help;
    help.addFile(QStringLiteral("index.html"), test_support::pageOf(QStringLiteral("Accueil"), body));
    help.addFile(QStringLiteral("dedans.png"), pngOf(Qt::red, {4, 4}));
    ASSERT_NO_FATAL_FAILURE(install(help));
    // The outside files exist only once the help file is made, so none is in it.
    ASSERT_TRUE(writeFile(picture, pngOf(Qt::green, {7, 5})));
    ASSERT_TRUE(writeFile(style, "p { color: #123456 } td { color: #123456 }"));
    PipeWatch watch(pipes);
    ASSERT_TRUE(watch.made());
    const WorkingFolder workingFolder(outside.path());

    MDIVespal frame;
    QTextBrowser* topic = openContents(frame);
    ASSERT_NE(topic, nullptr);
    QCoreApplication::processEvents();
    ASSERT_TRUE(topic->toPlainText().contains(QStringLiteral("Accueil")));
    const QImage drawn = drawnPage(topic);
    topic->grab();

    // The picture of the help file shows; every other is a blank of one pixel.
    const QList<std::pair<QString, QSize>> sizes = pictureSizes(topic);
    ASSERT_EQ(sizes.size(),
              1 + 5 + forms(picture).size() + forms(style).size() + forms(passwords).size() + 3);
    for (const auto& [picked, size] : sizes) {
        SCOPED_TRACE(picked.left(120).toStdString());
        EXPECT_EQ(size, picked == QLatin1String("dedans.png") ? QSize(4, 4) : QSize(1, 1));
    }
    EXPECT_TRUE(holdsColour(drawn, qRgb(255, 0, 0)));
    EXPECT_FALSE(holdsColour(drawn, qRgb(0, 255, 0)));
    // No style outside the file applies.
    for (QTextBlock block = topic->document()->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            EXPECT_NE(it.fragment().charFormat().foreground().color(), QColor(0x12, 0x34, 0x56));
    // No pipe was opened, and no file outside the help file is held open.
    EXPECT_EQ(watch.stop(), QStringList());
    for (const QString& file : openFiles()) {
        EXPECT_FALSE(file.startsWith(outside.path())) << file.toStdString();
        EXPECT_NE(file, passwords);
    }
    EXPECT_EQ(vb::Forms::loaded().size(), 2);
}

TEST_F(HelpPageTest, PagesTooLargeToLayOutSaySoAndTheOthersShow)
{
    const auto page = [](const char* title, const QByteArray& body, const QByteArray& head = {}) {
        return "<html><head><meta charset=\"utf-8\"><title>" + QByteArray(title) + "</title>" + head +
               "</head><body>" + body + "</body></html>";
    };
    const QByteArray sentence = "Une lumière blanche traverse le prisme et s'étale en couleurs. ";
    const QByteArray paragraph = "<p>" + sentence + "</p>\n";
    const int sentencesInAPage = int(vb::kMaxShownPage / sentence.size());
    const QByteArray selectors = QByteArray(".c { color: red }\n").repeated(vb::kMaxStyleSelectors);
    const struct {
        const char* file;
        QByteArray html;
        const char* shows; // a text of the page, or of the reason it is not shown
    } pages[] = {
        {"normale.html", page("Normale", paragraph + "<h1>Prisme</h1>"), "Une lumière blanche"},
        {"presque.html", page("Presque", "<p>" + sentence.repeated(sentencesInAPage - 3) + "</p>"),
         "s'étale en couleurs"},
        {"longue.html", page("Longue", "<p>" + sentence.repeated(sentencesInAPage + 1) + "</p>"),
         "Elle occupe"},
        {"balises.html", page("Balises", QByteArray("<b>x</b> ").repeated(vb::kMaxPageTags / 2)), "balises"},
        {"profonde.html", page("Profonde", QByteArray("<div>").repeated(vb::kMaxPageNesting + 1)),
         "Ses éléments s'imbriquent"},
        {"tableaux.html",
         page("Tableaux", QByteArray("<table><tr><td>").repeated(vb::kMaxPageTableNesting + 1) + "x"),
         "Ses tableaux s'imbriquent"},
        {"cases.html",
         page("Cases",
              QByteArray("<table><tr><td>").repeated(vb::kMaxPageTableNesting) +
                  QByteArray("<tr><td>a").repeated(int(vb::kMaxTableWork >> vb::kMaxPageTableNesting))),
         "Ses tableaux imbriqués"},
        {"styles.html", page("Styles", "<style>" + selectors + "a, b {}</style>" + paragraph), "sélecteurs"},
        {"feuilles.html",
         page("Feuilles", "<h1>Titre</h1>" + paragraph,
              "<link rel=\"stylesheet\" type=\"text/css\" href=\"petite.css\">"
              "<link rel=\"stylesheet\" type=\"text/css\" href=\"grande.css\">"),
         "Une lumière blanche"},
    };
    CraftedHelp help;
    help.setFullTextSearch(false);
    // One small style sheet applies; one whose selectors would pass the page's bound is left out.
    help.addFile(QStringLiteral("petite.css"), "h1 { color: #00aa00 }");
    help.addFile(QStringLiteral("grande.css"), selectors + "p { color: #0000aa }");
    ASSERT_NO_FATAL_FAILURE(installPages(help, pages, page("Accueil", "<p>Accueil</p>")));

    MDIVespal frame;
    QTextBrowser* topic = openContents(frame);
    ASSERT_NE(topic, nullptr);
    QTreeWidget* contents = contentsTree();
    ASSERT_NE(contents, nullptr);
    const QString refused = QStringLiteral("Cette rubrique est trop volumineuse pour être affichée.");
    int row = 0;
    for (const auto& p : pages) {
        SCOPED_TRACE(p.file);
        QTreeWidgetItem* item = contents->topLevelItem(row++);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(item).center());
        EXPECT_EQ(topic->source().path(), QLatin1Char('/') + QLatin1String(p.file));
        const QString shown = topic->toPlainText();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(p.shows))) << shown.left(300).toStdString();
        const bool fits = shown.contains(QStringLiteral("s'étale en couleurs"));
        EXPECT_NE(shown.contains(refused), fits);
    }
    // The small sheet gave the title its colour; the large one gave the text none.
    QColor title, text;
    for (QTextBlock block = topic->document()->begin(); block.isValid(); block = block.next()) {
        const QColor colour = block.begin().fragment().charFormat().foreground().color();
        (block.text() == QLatin1String("Titre") ? title : text) = colour;
    }
    EXPECT_EQ(title, QColor(0x00, 0xaa, 0x00));
    EXPECT_NE(text, QColor(0x00, 0x00, 0xaa));
    EXPECT_EQ(vb::Forms::loaded().size(), 2);
}

TEST_F(HelpPageTest, TheSearchLetsTheWindowAnswerAndFindsWordsWithoutCaseOrAccents)
{
    // A long page (three slices of the search at least), and short ones.
    const QByteArray paragraph =
        "<p>Le spectre de la lumière blanche s'étale du violet au rouge&nbsp;; l'œil y voit des "
        "couleurs dont la saturation varie.</p>\n";
    CraftedHelp help;
    help.setFullTextSearch(false);
    help.addFile(QStringLiteral("index.html"),
                 test_support::pageOf(QStringLiteral("Accueil"), QStringLiteral("<p>Accueil</p>")));
    help.addFile(QStringLiteral("lumiere.html"),
                 "<html><head><meta charset=\"utf-8\"><title>Lumière</title></head><body>" +
                     paragraph.repeated(int(3.5 * 1024 * 1024 / paragraph.size())) +
                     "<p>La <b>Clarté</b> et la <i>teinte</i>.</p></body></html>");
    help.addFile(QStringLiteral("couleur.html"),
                 test_support::pageOf(QStringLiteral("Couleur"), QStringLiteral("<p>La clarté seule.</p>")));
    help.addFile(QStringLiteral("autre.html"),
                 test_support::pageOf(QStringLiteral("Autre"), QStringLiteral("<p>La TEINTE seule.</p>")));
    ASSERT_NO_FATAL_FAILURE(install(help));

    MDIVespal frame;
    QTextBrowser* topic = openContents(frame);
    ASSERT_NE(topic, nullptr);
    QWidget* window = helpWindow();
    const auto [query, results] = showSearchTab(window);
    ASSERT_TRUE(query && results);

    // While the long page is read, the window's events run: one posted once
    // the search has started runs while the search still goes on.
    QTest::keyClicks(query, QStringLiteral("CLARTE teinte"));
    QTest::keyClick(query, Qt::Key_Return);
    EXPECT_TRUE(searchUnderWay(results));
    bool answeredDuringSearch = false;
    QTimer::singleShot(0, window, [&] { answeredDuringSearch = searchUnderWay(results); });
    ASSERT_TRUE(searchEnds(results));
    EXPECT_TRUE(answeredDuringSearch);
    EXPECT_EQ(rowsOf(results), QStringList{QStringLiteral("Lumière")});

    // Later searches look through the pages read already.
    query->clear();
    QTest::keyClicks(query, QStringLiteral("seule"));
    QTest::keyClick(query, Qt::Key_Return);
    ASSERT_TRUE(searchEnds(results));
    QStringList found = rowsOf(results);
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("Autre"), QStringLiteral("Couleur")}));
    query->clear();
    QTest::keyClicks(query, QStringLiteral("introuvable"));
    QTest::keyClick(query, Qt::Key_Return);
    ASSERT_TRUE(searchEnds(results));
    EXPECT_EQ(rowsOf(results), QStringList{QStringLiteral("Aucune rubrique trouvée.")});

    // The long page found is too long to show, and says so.
    query->setText(QStringLiteral("clarté TEINTE"));
    QTest::keyClick(query, Qt::Key_Return);
    ASSERT_TRUE(searchEnds(results));
    ASSERT_EQ(results->count(), 1);
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {},
                      results->visualItemRect(results->item(0)).center());
    EXPECT_EQ(topic->source().path(), QStringLiteral("/lumiere.html"));
    EXPECT_TRUE(topic->toPlainText().contains(QStringLiteral("trop volumineuse")));

    // A new search in the middle of another replaces it; the window closed in
    // the middle of one takes it down.
    query->clear();
    QTest::keyClicks(query, QStringLiteral("saturation"));
    QTest::keyClick(query, Qt::Key_Return);
    QTest::keyClick(query, Qt::Key_Return);
    ASSERT_TRUE(searchEnds(results));
    EXPECT_EQ(rowsOf(results), QStringList{QStringLiteral("Lumière")});
    frame.namedItem(QStringLiteral("Mnu_Help_Index"))->trigger();
    ASSERT_EQ(helpWindow(), window);
    frame.namedItem(QStringLiteral("Mnu_Help_Contents"))->trigger();
    QTest::keyClick(query, Qt::Key_Return);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(engine()->windows().isEmpty());
    EXPECT_EQ(vb::Forms::loaded().size(), 2);
}

TEST_F(HelpPageTest, HostilePagesLeaveTheWindowAnsweringWithinTheirBounds)
{
    const QRgb green = qRgb(0x00, 0xaa, 0x00), red = qRgb(0xff, 0x00, 0x00);
    CraftedHelp help;
    help.setFullTextSearch(false);
    // Each style sheet imports the next, 20,000 deep; the first and the last colour a class.
    constexpr int kChain = 20000;
    for (int i = 0; i < kChain; ++i)
        help.addFile(QStringLiteral("s%1.css").arg(i),
                     i + 1 < kChain ? "@import \"s" + QByteArray::number(i + 1) + ".css\";\n" +
                                          (i == 0 ? ".c0 { color: #00aa00 }" : "")
                                    : ".c" + QByteArray::number(i) + " { color: #00aa00 }\n");
    help.addFile(QStringLiteral("icone.ico"), halfTransparent(QColor(red), {32, 32}, "ICO"));
    help.addFile(QStringLiteral("transparente.png"), halfTransparent(QColor(red), {20, 10}, "PNG"));
    help.addFile(QStringLiteral("balayages.jpg"), test_support::jpegWithRepeatedScan({4096, 4096}, 2000));
    help.addFile(QStringLiteral("balayages-petite.jpg"),
                 test_support::jpegWithRepeatedScan({2048, 2048}, 2000));
    help.addFile(QStringLiteral("profonde.png"), test_support::png16({4096, 4096}));
    help.addFile(QStringLiteral("textes.png"), test_support::pngWithTextChunks(100, 7'900'000));
    const QString refused = QStringLiteral("Cette rubrique est trop volumineuse pour être affichée.");
    const auto colourOf = [](QTextBrowser* topic, const QString& text) {
        for (QTextBlock block = topic->document()->begin(); block.isValid(); block = block.next())
            if (block.text() == text)
                return block.begin().fragment().charFormat().foreground().color().rgb();
        return QRgb(0);
    };
    const struct {
        const char* file;
        QByteArray html;
        std::function<void(QTextBrowser*)> drawn;
    } pages[] = {
        {"chaine.html",
         "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"s0.css\"></head><body>"
         "<p class=\"c0\">proche</p><p class=\"c" +
             QByteArray::number(kChain - 1) + "\">bout</p></body></html>",
         [&](QTextBrowser* topic) {
             EXPECT_EQ(colourOf(topic, QStringLiteral("proche")), green);
             EXPECT_NE(colourOf(topic, QStringLiteral("bout")), green);
         }},
        {"mot.html", "<html><body><p>" + QByteArray(900 * 1024, 'a') + "</p></body></html>",
         [&](QTextBrowser* topic) {
             EXPECT_TRUE(topic->toPlainText().contains(refused));
             EXPECT_TRUE(topic->toPlainText().contains(QStringLiteral("mots trop longs")));
         }},
        {"balayages.html",
         "<html><body><img src=\"balayages.jpg\"><img src=\"balayages-petite.jpg\"></body></html>",
         [&](QTextBrowser* topic) {
             EXPECT_EQ(pictureSizes(topic), (QList<std::pair<QString, QSize>>{
                                                {QStringLiteral("balayages.jpg"), QSize(1, 1)},
                                                {QStringLiteral("balayages-petite.jpg"), QSize(1, 1)}}));
         }},
        {"textes.html", "<html><body><img src=\"textes.png\"></body></html>",
         [&](QTextBrowser* topic) {
             EXPECT_EQ(pictureSizes(topic),
                       (QList<std::pair<QString, QSize>>{{QStringLiteral("textes.png"), QSize(2, 2)}}));
         }},
        {"seize-bits.html", "<html><body><img src=\"profonde.png\"></body></html>",
         [&](QTextBrowser* topic) {
             EXPECT_EQ(pictureSizes(topic),
                       (QList<std::pair<QString, QSize>>{{QStringLiteral("profonde.png"), QSize(1, 1)}}));
         }},
        {"icone.html", "<html><body><img src=\"icone.ico\"><img src=\"transparente.png\"></body></html>",
         [&](QTextBrowser* topic) {
             EXPECT_EQ(pictureSizes(topic), (QList<std::pair<QString, QSize>>{
                                                {QStringLiteral("icone.ico"), QSize(32, 32)},
                                                {QStringLiteral("transparente.png"), QSize(20, 10)}}));
             const QImage drawn = drawnPage(topic);
             EXPECT_TRUE(holdsColour(drawn, red));
             // Their transparent halves let the page show through.
             EXPECT_FALSE(holdsColour(drawn, qRgb(0, 0, 0)));
         }},
    };
    ASSERT_NO_FATAL_FAILURE(installPages(
        help, pages, test_support::pageOf(QStringLiteral("Accueil"), QStringLiteral("<p>Accueil</p>"))));

    MDIVespal frame;
    QTextBrowser* topic = openContents(frame);
    ASSERT_NE(topic, nullptr);
    QTreeWidget* contents = contentsTree();
    ASSERT_NE(contents, nullptr);
    const KeyWatch keys(topic);
    int row = 0;
    for (const auto& p : pages) {
        SCOPED_TRACE(p.file);
        QTreeWidgetItem* item = contents->topLevelItem(row++);
        ASSERT_NE(item, nullptr);
        const QPoint at = contents->visualItemRect(item).center();
        ASSERT_TRUE(forgetPeakMemory());
        const qint64 before = memoryBytes("VmRSS:");
        // The click, the page laid out and drawn, then a key typed to the page.
        const double start = interfaceSeconds();
        QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, at);
        topic->grab();
        const int keysBefore = keys.keys;
        QCoreApplication::postEvent(topic, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier));
        ASSERT_TRUE(QTest::qWaitFor([&] { return keys.keys > keysBefore; }, 120000));
        EXPECT_LT(interfaceSeconds() - start, 1.0);
        if (kResidentSizeMeans) {
            EXPECT_LT(memoryBytes("VmHWM:") - before, vb::kMaxPagePictureBytes + 32 * 1024 * 1024);
        }
        EXPECT_EQ(topic->source().path(), QLatin1Char('/') + QLatin1String(p.file));
        p.drawn(topic);
    }
    EXPECT_EQ(vb::Forms::loaded().size(), 2);
}
