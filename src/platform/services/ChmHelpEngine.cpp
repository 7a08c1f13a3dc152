#include "platform/services/ChmHelpEngine.h"

#include "platform/formats/ChmArchive.h"
#include "platform/formats/HelpText.h"
#include "platform/formats/PageResources.h"
#include "platform/resources/Resources.h"
#include "platform/services/HttpGet.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextObjectInterface>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace vb {

namespace {

const QString kScheme = QStringLiteral("chm");

// A topic's page, without the anchor that may follow it.
QString pageOf(const QString& topic)
{
    const qsizetype anchor = topic.indexOf(QLatin1Char('#'));
    return anchor < 0 ? topic : topic.left(anchor);
}

QUrl topicUrl(const QString& topic)
{
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(ChmArchive::normalise(pageOf(topic)));
    const qsizetype anchor = topic.indexOf(QLatin1Char('#'));
    if (anchor >= 0)
        url.setFragment(topic.mid(anchor + 1));
    return url;
}

// The page shown in place of one the help window can't show.
QString unshownPage(PageFit fit, qsizetype bytes)
{
    const QLocale french(QLocale::French);
    QString why;
    switch (fit) {
    case PageFit::TooLong:
        why = QStringLiteral("Elle occupe %1 Ko, quand l'aide affiche des rubriques d'au plus %2 Ko.")
                  .arg(french.toString((bytes + 1023) / 1024), french.toString(kMaxShownPage / 1024));
        break;
    case PageFit::TooManyTags:
        why = QStringLiteral("Elle compte plus de %1 balises, le plus que l'aide affiche.")
                  .arg(french.toString(kMaxPageTags));
        break;
    case PageFit::TooDeep:
        why = QStringLiteral("Ses éléments s'imbriquent sur plus de %1 niveaux, le plus que l'aide affiche.")
                  .arg(kMaxPageNesting);
        break;
    case PageFit::TablesTooDeep:
        why = QStringLiteral("Ses tableaux s'imbriquent sur plus de %1 niveaux, le plus que l'aide affiche.")
                  .arg(kMaxPageTableNesting);
        break;
    case PageFit::TooManySelectors:
        why = QStringLiteral("Ses styles comptent trop de sélecteurs pour le nombre de ses éléments.");
        break;
    case PageFit::TablesTooFull:
        why = QStringLiteral("Ses tableaux imbriqués comptent trop de cases.");
        break;
    case PageFit::RunsTooLong:
        why = QStringLiteral("Son texte compte des mots trop longs pour être coupés en lignes.");
        break;
    case PageFit::Fits:
        break;
    }
    return QStringLiteral("<html><body><h3>%1</h3><p>%2</p></body></html>")
        .arg(QStringLiteral("Cette rubrique est trop volumineuse pour être affichée."), why.toHtmlEscaped());
}

// Lays out and draws the pictures of a page from the document's resources
// alone. Qt's own handler of pictures reads a picture's address as a file
// whenever the resource it gets is not a picture of the kind it draws with (a
// pixmap on the screen, an image on a printer or in a thread of its own); the
// pictures of a help page come from the help file or nowhere.
class HelpPictures : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;

    // The size the page gives the picture, the missing side in the picture's
    // proportions, in the paint device's dots.
    QSizeF intrinsicSize(QTextDocument* document, int, const QTextFormat& format) override
    {
        const QTextImageFormat image = format.toImageFormat();
        const QPixmap picture = pictureOf(document, image);
        const bool hasWidth = image.hasProperty(QTextFormat::ImageWidth);
        const bool hasHeight = image.hasProperty(QTextFormat::ImageHeight);
        QSizeF size(qRound(image.width()), qRound(image.height()));
        if (!hasWidth && !hasHeight)
            size = picture.deviceIndependentSize();
        else if (!hasWidth)
            size.setWidth(qRound(size.height() * picture.width() / picture.height()));
        else if (!hasHeight)
            size.setHeight(qRound(size.width() * picture.height() / picture.width()));
        if (const QPaintDevice* device = document->documentLayout()->paintDevice())
            size *= device->logicalDpiY() / 96.0;
        return size;
    }

    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int,
                    const QTextFormat& format) override
    {
        const QPixmap picture = pictureOf(document, format.toImageFormat());
        painter->drawPixmap(rect, picture, picture.rect());
    }

private:
    static QPixmap pictureOf(QTextDocument* document, const QTextImageFormat& format)
    {
        const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
        const QPixmap picture = resource.userType() == QMetaType::QImage
                                    ? QPixmap::fromImage(resource.value<QImage>())
                                    : resource.value<QPixmap>();
        return picture.isNull() ? QPixmap::fromImage(blankPicture()) : picture;
    }
};

// Shows the pages of one help file. Every resource a page names is answered
// here, from the objects of that file: no local file, device, data address,
// Qt resource or network resource is ever read. A link to another page of the
// file opens it here, with back and forward; a link to a web page goes to the
// user's browser; any other link does nothing.
class ChmBrowser : public QTextBrowser {
public:
    ChmBrowser(std::shared_ptr<ChmArchive> archive, QWidget* parent)
        : QTextBrowser(parent), m_archive(std::move(archive))
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        document()->documentLayout()->registerHandler(QTextFormat::ImageObject, new HelpPictures(this));
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { follow(url); });
    }

    bool holds(const QUrl& url) const
    {
        return url.scheme() == kScheme && m_archive->contains(pageOf(url.path()));
    }

    // Every page is read as HTML, whatever its name ends with.
    void showPage(const QUrl& url) { setSource(url, QTextDocument::HtmlResource); }

    QVariant loadResource(int type, const QUrl& name) override
    {
        const bool inFile = name.scheme() == kScheme || name.scheme().isEmpty();
        const QByteArrayView bytes = inFile ? m_archive->view(name.path()) : QByteArrayView();
        switch (type) {
        case QTextDocument::HtmlResource:
            return page(name, bytes);
        case QTextDocument::ImageResource:
            return picture(bytes);
        case QTextDocument::StyleSheetResource:
            return m_resources.styleSheet(name, bytes);
        default:
            // Never null: the document would then read the address itself.
            return QString();
        }
    }

private:
    void follow(const QUrl& url)
    {
        if (holds(url)) {
            showPage(url);
        } else if (isWebAddress(url)) {
            if (ShellService* shell = services().shell.get())
                shell->openUrl(url.toString());
        }
    }

    // The page as the layout gets it, or a page saying why it can't be shown;
    // what its style sheets and pictures may still add starts afresh.
    QString page(const QUrl& address, QByteArrayView bytes)
    {
        const PageShape shape = pageShape(bytes);
        m_resources = PageResources(shape, address);
        return shape.fit == PageFit::Fits ? QString::fromUtf8(bytes) : unshownPage(shape.fit, bytes.size());
    }

    // A picture of the file, decoded within the page's bounds, or a blank
    // one; always a pixmap, what the screen's layout draws with: Qt's handler
    // of pictures would load the address itself as a file otherwise.
    QPixmap picture(QByteArrayView bytes) { return QPixmap::fromImage(m_resources.picture(bytes)); }

    std::shared_ptr<ChmArchive> m_archive;
    PageResources m_resources;
};

} // namespace

// ---- The help window ----------------------------------------------------------------------

class HelpViewer : public QWidget {
public:
    HelpViewer(const QString& path, std::shared_ptr<ChmArchive> archive, QWidget* owner)
        : QWidget(owner, Qt::Window), m_path(path), m_archive(std::move(archive))
    {
        setObjectName(QStringLiteral("HelpViewer"));
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(m_archive->title().isEmpty() ? QStringLiteral("Aide") : m_archive->title());

        m_tabs = new QTabWidget;
        m_contents = new QTreeWidget;
        m_contents->setObjectName(QStringLiteral("contents"));
        m_contents->header()->hide();
        m_tabs->addTab(m_contents, QStringLiteral("Sommaire"));

        auto* indexPage = new QWidget;
        auto* indexLayout = new QVBoxLayout(indexPage);
        m_indexFilter = new QLineEdit;
        m_indexFilter->setPlaceholderText(QStringLiteral("Tapez le mot clé à rechercher"));
        m_index = new QListWidget;
        m_index->setObjectName(QStringLiteral("index"));
        auto* showIndexTopic = new QPushButton(QStringLiteral("Afficher"));
        showIndexTopic->setObjectName(QStringLiteral("showIndexTopic"));
        indexLayout->addWidget(m_indexFilter);
        indexLayout->addWidget(m_index);
        indexLayout->addWidget(showIndexTopic, 0, Qt::AlignRight);
        m_tabs->addTab(indexPage, QStringLiteral("Index"));

        auto* searchPage = new QWidget;
        auto* searchLayout = new QVBoxLayout(searchPage);
        auto* searchRow = new QHBoxLayout;
        m_query = new QLineEdit;
        m_query->setObjectName(QStringLiteral("query"));
        m_query->setPlaceholderText(QStringLiteral("Tapez le ou les mots à rechercher"));
        auto* searchButton = new QPushButton(QStringLiteral("Rechercher"));
        searchRow->addWidget(m_query);
        searchRow->addWidget(searchButton);
        m_results = new QListWidget;
        m_results->setObjectName(QStringLiteral("results"));
        searchLayout->addLayout(searchRow);
        searchLayout->addWidget(m_results);
        m_tabs->addTab(searchPage, QStringLiteral("Rechercher"));

        m_browser = new ChmBrowser(m_archive, this);
        m_browser->setObjectName(QStringLiteral("topic"));
        auto* back = new QToolButton;
        back->setObjectName(QStringLiteral("back"));
        back->setText(QStringLiteral("Précédent"));
        back->setArrowType(Qt::LeftArrow);
        back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        back->setEnabled(false);
        auto* forward = new QToolButton;
        forward->setObjectName(QStringLiteral("forward"));
        forward->setText(QStringLiteral("Suivant"));
        forward->setArrowType(Qt::RightArrow);
        forward->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        forward->setEnabled(false);
        auto* topicPane = new QWidget;
        auto* topicLayout = new QVBoxLayout(topicPane);
        topicLayout->setContentsMargins(0, 0, 0, 0);
        auto* historyRow = new QHBoxLayout;
        historyRow->addWidget(back);
        historyRow->addWidget(forward);
        historyRow->addStretch();
        topicLayout->addLayout(historyRow);
        topicLayout->addWidget(m_browser);
        auto* splitter = new QSplitter;
        splitter->addWidget(m_tabs);
        splitter->addWidget(topicPane);
        splitter->setStretchFactor(1, 1);
        splitter->setSizes({230, 530});
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(splitter);
        resize(800, 560);

        m_pages = m_archive->pages();
        m_pageTexts.resize(m_pages.size());
        m_searchSlices = new QTimer(this);
        m_searchSlices->setSingleShot(true);
        m_searchSlices->setInterval(0);
        connect(m_searchSlices, &QTimer::timeout, this, &HelpViewer::searchSlice);

        fillContents();
        fillIndex();
        connect(m_tabs, &QTabWidget::currentChanged, this, &HelpViewer::focusTypingBox);
        connect(m_contents, &QTreeWidget::itemActivated, this, &HelpViewer::openItem);
        connect(m_contents, &QTreeWidget::itemClicked, this, &HelpViewer::openItem);
        connect(m_indexFilter, &QLineEdit::textChanged, this, &HelpViewer::filterIndex);
        connect(m_indexFilter, &QLineEdit::returnPressed, this,
                [this] { openListItem(m_index->currentItem()); });
        connect(showIndexTopic, &QPushButton::clicked, this,
                [this] { openListItem(m_index->currentItem()); });
        m_indexFilter->installEventFilter(this);
        connect(m_index, &QListWidget::itemActivated, this, &HelpViewer::openListItem);
        connect(m_index, &QListWidget::itemClicked, this, &HelpViewer::openListItem);
        connect(m_results, &QListWidget::itemActivated, this, &HelpViewer::openListItem);
        connect(m_results, &QListWidget::itemClicked, this, &HelpViewer::openListItem);
        connect(searchButton, &QPushButton::clicked, this, [this] { search(m_query->text()); });
        connect(m_query, &QLineEdit::returnPressed, this, [this] { search(m_query->text()); });
        connect(back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
        connect(forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
        connect(m_browser, &QTextBrowser::backwardAvailable, back, &QWidget::setEnabled);
        connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QWidget::setEnabled);
    }

    QString path() const { return m_path; }

    void showTab(int tab)
    {
        m_tabs->setCurrentIndex(tab);
        focusTypingBox(tab);
        if (m_browser->source().isEmpty())
            showTopic(m_archive->defaultTopic());
        present();
    }

    bool showTopic(const QString& topic)
    {
        const QString page = topic.isEmpty() ? m_archive->defaultTopic() : topic;
        if (page.isEmpty() || !m_browser->holds(topicUrl(page)))
            return false;
        m_browser->showPage(topicUrl(page));
        return true;
    }

    void present()
    {
        show();
        raise();
        activateWindow();
    }

    // The first index entry named by one of the keywords (";" between them).
    bool keywordLookup(const QString& keywords)
    {
        for (const QString& keyword : keywords.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString wanted = folded(keyword.trimmed());
            for (int i = 0; i < m_index->count(); ++i)
                if (m_indexKeys[i] == wanted && showTopic(m_index->item(i)->data(Qt::UserRole).toString()))
                    return true;
        }
        return false;
    }

    // Lists the pages holding every word of the query. The pages are read a
    // slice at a time, the window's events running between slices; each
    // page's text is read once, and later searches look through it again.
    void search(const QString& query)
    {
        m_tabs->setCurrentIndex(2);
        m_query->setText(query);
        m_searchSlices->stop();
        m_search.reset();
        m_results->clear();
        const QList<QByteArray> words = searchWords(query);
        if (words.isEmpty())
            return;
        m_search.emplace();
        m_search->words = words;
        m_search->underWay = new QListWidgetItem(QStringLiteral("Recherche en cours…"), m_results);
        searchSlice();
    }

private:
    // The items of a list of entries and of the lists under them, made whole
    // before they join the view: an item given its text once in a long view
    // would be looked for among all the others.
    static QList<QTreeWidgetItem*> contentsItems(const std::vector<SitemapEntry>& entries)
    {
        QList<QTreeWidgetItem*> items;
        items.reserve(qsizetype(entries.size()));
        for (const SitemapEntry& e : entries) {
            auto* item = new QTreeWidgetItem;
            item->setText(0, e.name);
            item->setData(0, Qt::UserRole, e.local);
            item->addChildren(contentsItems(e.children));
            items << item;
        }
        return items;
    }

    void fillContents()
    {
        const QString file = m_archive->contentsFile();
        if (!file.isEmpty())
            m_contents->addTopLevelItems(contentsItems(parseSitemap(m_archive->view(file))));
        m_contents->expandAll();
    }

    // Keywords that differ only in case are one entry, shown as first written,
    // leading to the first topic either names.
    static void indexItems(const std::vector<SitemapEntry>& entries, QHash<QString, QListWidgetItem*>& byKey,
                           QList<QListWidgetItem*>& items)
    {
        for (const SitemapEntry& e : entries) {
            const QString topic =
                e.local.isEmpty() && !e.children.empty() ? e.children.front().local : e.local;
            QListWidgetItem*& item = byKey[e.name.toCaseFolded()];
            if (!item) {
                item = new QListWidgetItem(e.name);
                item->setData(Qt::UserRole, topic);
                items << item;
            } else if (item->data(Qt::UserRole).toString().isEmpty()) {
                item->setData(Qt::UserRole, topic);
            }
            indexItems(e.children, byKey, items);
        }
    }

    void fillIndex()
    {
        const QString file = m_archive->indexFile();
        QHash<QString, QListWidgetItem*> byKey;
        QList<QListWidgetItem*> items;
        if (!file.isEmpty())
            indexItems(parseSitemap(m_archive->view(file)), byKey, items);
        m_indexKeys.reserve(items.size());
        for (QListWidgetItem* item : std::as_const(items)) {
            m_index->addItem(item);
            m_indexKeys << folded(item->text());
        }
    }

    // Reads pages for up to a slice of bytes or of time, then lets the
    // window's events run before the next slice.
    void searchSlice()
    {
        constexpr qsizetype kSliceBytes = 1024 * 1024;
        constexpr int kSliceMilliseconds = 15;
        QElapsedTimer clock;
        clock.start();
        qsizetype budget = kSliceBytes;
        while (m_search->next < m_pages.size()) {
            const int page = m_search->next;
            std::optional<PageText>& text = m_pageTexts[page];
            if (!text) {
                std::optional<PageTextReader>& reader = m_search->reading;
                if (!reader)
                    reader.emplace(m_archive->view(m_pages[page]));
                const qsizetype before = reader->position();
                const bool done = reader->read(budget);
                budget -= reader->position() - before;
                if (!done)
                    break;
                text = reader->take();
                reader.reset();
            }
            if (text->containsAll(m_search->words)) {
                auto* item = new QListWidgetItem(text->title.isEmpty() ? m_pages[page] : text->title);
                item->setData(Qt::UserRole, m_pages[page]);
                m_results->insertItem(m_results->row(m_search->underWay), item);
            }
            ++m_search->next;
            if (budget <= 0 || clock.hasExpired(kSliceMilliseconds))
                break;
        }
        if (m_search->next < m_pages.size()) {
            m_searchSlices->start();
            return;
        }
        delete m_search->underWay;
        m_search.reset();
        if (m_results->count() == 0)
            new QListWidgetItem(QStringLiteral("Aucune rubrique trouvée."), m_results);
    }

    // The index's and the search's typing boxes take the keys as soon as their tab shows.
    void focusTypingBox(int tab)
    {
        if (tab == 1)
            m_indexFilter->setFocus();
        else if (tab == 2)
            m_query->setFocus();
    }

    // The arrow and page keys typed in the index's word box move through the
    // list, so the keyboard alone picks an entry, and Enter opens it.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_indexFilter && event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                QCoreApplication::sendEvent(m_index, event);
                return true;
            default:
                break;
            }
        }
        return QWidget::eventFilter(watched, event);
    }

    void filterIndex(const QString& text)
    {
        const QString wanted = folded(text);
        for (int i = 0; i < m_index->count(); ++i)
            if (m_indexKeys[i].startsWith(wanted)) {
                m_index->setCurrentRow(i);
                m_index->scrollToItem(m_index->item(i), QAbstractItemView::PositionAtTop);
                return;
            }
    }

    void openItem(QTreeWidgetItem* item)
    {
        if (item)
            showTopic(item->data(0, Qt::UserRole).toString());
    }

    void openListItem(QListWidgetItem* item)
    {
        if (item && !item->data(Qt::UserRole).toString().isEmpty())
            showTopic(item->data(Qt::UserRole).toString());
    }

    QString m_path;
    std::shared_ptr<ChmArchive> m_archive;
    QTabWidget* m_tabs = nullptr;
    QTreeWidget* m_contents = nullptr;
    QLineEdit* m_indexFilter = nullptr;
    QListWidget* m_index = nullptr;
    QLineEdit* m_query = nullptr;
    QListWidget* m_results = nullptr;
    ChmBrowser* m_browser = nullptr;
    // The index's entries folded, row by row.
    QStringList m_indexKeys;
    // The pages of the file, and the text of each once the search has read it.
    QStringList m_pages;
    std::vector<std::optional<PageText>> m_pageTexts;
    // The search under way: its words, the next page to look through, that
    // page's reading when it is under way, and the row saying it goes on.
    struct Search {
        QList<QByteArray> words;
        int next = 0;
        std::optional<PageTextReader> reading;
        QListWidgetItem* underWay = nullptr;
    };
    std::optional<Search> m_search;
    QTimer* m_searchSlices = nullptr;
};

// ---- Pop-ups ----------------------------------------------------------------------------------

PopupFont parsePopupFont(const QString& text)
{
    PopupFont font;
    const QStringList parts = text.split(QLatin1Char(','));
    if (!parts.value(0).trimmed().isEmpty())
        font.face = parts.value(0).trimmed();
    bool ok = false;
    const int points = parts.value(1).trimmed().toInt(&ok);
    if (ok && points > 0 && points <= 200)
        font.points = points;
    const QString styles = parts.mid(3).join(QLatin1Char(','));
    font.bold = styles.contains(QLatin1String("Bold"), Qt::CaseInsensitive);
    font.italic = styles.contains(QLatin1String("Italic"), Qt::CaseInsensitive);
    font.underline = styles.contains(QLatin1String("Underline"), Qt::CaseInsensitive);
    return font;
}

QString popupTopicText(const QString& file, quint32 id)
{
    QStringList lines;
    bool inTopic = false;
    for (const QString& line : file.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String(".topic"), Qt::CaseInsensitive)) {
            if (inTopic)
                break;
            bool ok = false;
            inTopic = trimmed.mid(6).trimmed().toUInt(&ok) == id && ok;
            continue;
        }
        if (inTopic)
            lines << line.trimmed();
    }
    return lines.join(QLatin1Char('\n')).trimmed();
}

// ---- The open windows --------------------------------------------------------------------------

// The help windows and pop-ups open now: a window leaves the list as it closes,
// so a closed window is never shown again and the list never outgrows them.
class OpenHelpWindows : public QObject {
public:
    void add(QWidget* window)
    {
        m_list.append(window);
        window->installEventFilter(this);
        connect(window, &QObject::destroyed, this, [this](QObject* gone) { remove(gone); });
    }

    QList<QWidget*> list() const
    {
        QList<QWidget*> out;
        for (const QPointer<QWidget>& w : m_list)
            if (w)
                out << w.data();
        return out;
    }

    void closeAll()
    {
        const QList<QPointer<QWidget>> closing = std::exchange(m_list, {});
        for (const QPointer<QWidget>& w : closing)
            if (w) {
                w->removeEventFilter(this);
                w->hide();
                w->deleteLater();
            }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            remove(watched);
        return QObject::eventFilter(watched, event);
    }

private:
    void remove(QObject* window)
    {
        m_list.removeIf([window](const QPointer<QWidget>& w) { return !w || w.data() == window; });
    }

    QList<QPointer<QWidget>> m_list;
};

// ---- The engine ----------------------------------------------------------------------------------

ChmHelpEngine::ChmHelpEngine() : m_windows(std::make_unique<OpenHelpWindows>()) {}

ChmHelpEngine::~ChmHelpEngine()
{
    closeAll();
}

QList<QWidget*> ChmHelpEngine::windows() const
{
    return m_windows->list();
}

void ChmHelpEngine::closeAll()
{
    m_windows->closeAll();
}

HelpViewer* ChmHelpEngine::viewerFor(const QString& path, QWidget* caller)
{
    const QString canonical = QFileInfo(path).absoluteFilePath();
    for (QWidget* w : m_windows->list())
        if (auto* viewer = dynamic_cast<HelpViewer*>(w); viewer && viewer->path() == canonical)
            return viewer;
    auto archive = std::make_shared<ChmArchive>(canonical);
    if (!archive->isOpen()) {
        MsgBox(nullptr,
               QStringLiteral("Impossible d'ouvrir le fichier d'aide %1.")
                   .arg(QDir::toNativeSeparators(canonical)),
               vbExclamation + vbOKOnly, QStringLiteral("Aide"));
        return nullptr;
    }
    auto* viewer = new HelpViewer(canonical, std::move(archive), caller);
    m_windows->add(viewer);
    return viewer;
}

quintptr ChmHelpEngine::popup(const QString& file, const HelpData& data)
{
    const auto* record = std::get_if<HH_POPUP>(&data);
    if (!record)
        return 0;
    QString text;
    if (record->pszText) {
        text = *record->pszText;
    } else if (record->textResource) {
        text = LoadResString(*record->textResource);
    } else if (!file.isEmpty()) {
        const qsizetype sep = file.indexOf(QLatin1String("::"));
        if (sep < 0)
            return 0;
        ChmArchive archive(file.left(sep));
        text = popupTopicText(QString::fromUtf8(archive.object(file.mid(sep + 2))), record->idString);
    }
    if (text.isEmpty())
        return 0;
    auto* label = new QLabel(text, nullptr, Qt::Popup | Qt::FramelessWindowHint);
    label->setObjectName(QStringLiteral("HelpPopup"));
    label->setAttribute(Qt::WA_DeleteOnClose);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setMargin(6);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    const PopupFont pf = parsePopupFont(record->pszFont);
    QFont font(pf.face);
    font.setPointSize(pf.points);
    font.setBold(pf.bold);
    font.setItalic(pf.italic);
    font.setUnderline(pf.underline);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, toQColor(record->clrForeground));
    // A background never chosen is the usual pale pop-up ground, not black.
    palette.setColor(QPalette::Window, record->clrBackground == record->clrForeground
                                           ? QColor(255, 255, 225)
                                           : toQColor(record->clrBackground));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setMaximumWidth(420);
    label->adjustSize();
    label->move(record->pt);
    label->show();
    m_windows->add(label);
    return reinterpret_cast<quintptr>(label);
}

quintptr ChmHelpEngine::HtmlHelp(QWidget* caller, const QString& file, unsigned command, const HelpData& data)
{
    if (command == hh::HH_CLOSE_ALL) {
        closeAll();
        return 0;
    }
    if (command == hh::HH_DISPLAY_TEXT_POPUP)
        return popup(file, data);

    // "file>window": one kind of help window here, so the window name is not used.
    QString path = file;
    const qsizetype window = path.lastIndexOf(QLatin1Char('>'));
    if (window >= 0)
        path.truncate(window);
    const qsizetype inner = path.indexOf(QLatin1String("::"));
    QString topic;
    if (inner >= 0) {
        topic = path.mid(inner + 2);
        path.truncate(inner);
    }
    if (path.isEmpty())
        return 0;
    HelpViewer* viewer = viewerFor(path, caller);
    if (!viewer)
        return 0;
    const quintptr handle = reinterpret_cast<quintptr>(viewer);
    switch (command) {
    case hh::HH_DISPLAY_TOC:
        viewer->showTab(0);
        return handle;
    case hh::HH_DISPLAY_INDEX:
        viewer->showTab(1);
        return handle;
    case hh::HH_DISPLAY_SEARCH: {
        viewer->showTab(2);
        if (const auto* query = std::get_if<HH_FTS_QUERY>(&data);
            query && query->fExecute && !query->pszSearchQuery.isEmpty())
            viewer->search(query->pszSearchQuery);
        return handle;
    }
    case hh::HH_DISPLAY_TOPIC: {
        if (const auto* text = std::get_if<QString>(&data))
            topic = *text;
        if (!viewer->showTopic(topic))
            viewer->showTopic(QString());
        viewer->present();
        return handle;
    }
    case hh::HH_KEYWORD_LOOKUP:
    case hh::HH_ALINK_LOOKUP: {
        const auto* link = std::get_if<HH_AKLINK>(&data);
        if (!link)
            return 0;
        // The files compiled for this program carry keywords but no associative links.
        if (command == hh::HH_KEYWORD_LOOKUP && viewer->keywordLookup(link->pszKeywords)) {
            viewer->present();
            return handle;
        }
        if (link->pszUrl && viewer->showTopic(*link->pszUrl)) {
            viewer->present();
            return handle;
        }
        if (link->fIndexOnFail) {
            viewer->showTab(1);
            return handle;
        }
        if (link->pszMsgText)
            MsgBox(caller, *link->pszMsgText, vbExclamation + vbOKOnly,
                   link->pszMsgTitle.value_or(QString()));
        return 0;
    }
    case hh::HH_HELP_CONTEXT: {
        // The files compiled for this program map no context numbers to topics.
        const quintptr number = std::holds_alternative<quintptr>(data) ? std::get<quintptr>(data) : 0;
        MsgBox(caller, QStringLiteral("Aucune rubrique d'aide ne porte le numéro %1.").arg(number),
               vbExclamation + vbOKOnly, QStringLiteral("Aide"));
        return 0;
    }
    default:
        return 0;
    }
}

} // namespace vb

#include "ChmHelpEngine.moc"
