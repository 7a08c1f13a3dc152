#include "platform/services/ChmArchive.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <chm_lib.h>

namespace vb {

namespace {

// No page, picture or list of a help file comes near this; a larger size is a
// damaged file.
constexpr LONGUINT64 kMaxObject = 32ull * 1024 * 1024;

int collectPage(chmFile*, chmUnitInfo* ui, void* context)
{
    const QString path = QString::fromUtf8(ui->path);
    if (path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
        path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive))
        static_cast<QStringList*>(context)->append(path);
    return CHM_ENUMERATOR_CONTINUE;
}

QString attribute(const QString& tag, const QString& name)
{
    static const QRegularExpression attr(
        QStringLiteral("(\\w+)\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"));
    auto it = attr.globalMatch(tag);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.captured(1).compare(name, Qt::CaseInsensitive) == 0) {
            for (int g : {3, 4, 5})
                if (m.capturedStart(g) >= 0)
                    return m.captured(g);
        }
    }
    return QString();
}

// Character references of an attribute value ("&amp;", "&#x27;", "&eacute;"...).
QString unescape(const QString& text)
{
    return text.contains(QLatin1Char('&')) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

} // namespace

std::vector<SitemapEntry> parseSitemap(const QString& html)
{
    std::vector<SitemapEntry> root;
    // The lists being filled, innermost last: the first <UL> is the top list, and
    // each further <UL> holds the children of the entry just before it.
    std::vector<std::vector<SitemapEntry>*> stack;
    static const QRegularExpression token(QStringLiteral("<(/?)(ul|object|param)\\b([^>]*)>"),
                                          QRegularExpression::CaseInsensitiveOption);
    SitemapEntry current;
    bool inObject = false;
    auto it = token.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        const bool closing = !m.captured(1).isEmpty();
        const QString tag = m.captured(2).toLower();
        if (tag == QLatin1String("ul")) {
            if (closing) {
                if (!stack.empty())
                    stack.pop_back();
            } else if (stack.empty()) {
                stack.push_back(&root);
            } else {
                std::vector<SitemapEntry>* list = stack.back();
                stack.push_back(list->empty() ? list : &list->back().children);
            }
        } else if (tag == QLatin1String("object")) {
            if (!closing) {
                current = SitemapEntry();
                inObject = true;
            } else if (inObject) {
                inObject = false;
                if (!current.name.isEmpty() || !current.local.isEmpty())
                    (stack.empty() ? root : *stack.back()).push_back(current);
            }
        } else if (tag == QLatin1String("param") && inObject) {
            const QString name = attribute(m.captured(3), QStringLiteral("name"));
            const QString value = unescape(attribute(m.captured(3), QStringLiteral("value")));
            if (name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 && current.name.isEmpty())
                current.name = value;
            else if (name.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0 &&
                     current.local.isEmpty())
                current.local = value;
        }
    }
    return root;
}

ChmArchive::ChmArchive(const QString& path)
{
    // The reader takes any bytes as a name; only regular files are handed to it.
    QFile probe(path);
    if (path.isEmpty() || !probe.open(QIODevice::ReadOnly) || probe.size() < 4)
        return;
    probe.close();
    m_file = chm_open(QFile::encodeName(path).constData());
    if (m_file)
        readSystem();
}

ChmArchive::~ChmArchive()
{
    if (m_file)
        chm_close(m_file);
}

QString ChmArchive::normalise(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.startsWith(QLatin1Char('/')))
        p.prepend(QLatin1Char('/'));
    return p;
}

bool ChmArchive::contains(const QString& path) const
{
    if (!m_file)
        return false;
    chmUnitInfo ui{};
    return chm_resolve_object(m_file, normalise(path).toUtf8().constData(), &ui) == CHM_RESOLVE_SUCCESS;
}

QByteArray ChmArchive::object(const QString& path) const
{
    if (!m_file)
        return {};
    chmUnitInfo ui{};
    if (chm_resolve_object(m_file, normalise(path).toUtf8().constData(), &ui) != CHM_RESOLVE_SUCCESS ||
        ui.length == 0 || ui.length > kMaxObject)
        return {};
    QByteArray bytes(static_cast<qsizetype>(ui.length), Qt::Uninitialized);
    const LONGINT64 got = chm_retrieve_object(m_file, &ui, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                              static_cast<LONGINT64>(ui.length));
    if (got <= 0)
        return {};
    bytes.truncate(static_cast<qsizetype>(got));
    return bytes;
}

QStringList ChmArchive::pages() const
{
    QStringList out;
    if (m_file)
        chm_enumerate(m_file, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectPage, &out);
    return out;
}

void ChmArchive::readSystem()
{
    // The settings record: a version, then entries of a code, a length and bytes.
    const QByteArray system = object(QStringLiteral("/#SYSTEM"));
    qsizetype at = 4;
    while (at + 4 <= system.size()) {
        const int code = static_cast<uchar>(system[at]) | (static_cast<uchar>(system[at + 1]) << 8);
        const int length = static_cast<uchar>(system[at + 2]) | (static_cast<uchar>(system[at + 3]) << 8);
        at += 4;
        if (at + length > system.size())
            break;
        QByteArray value = system.mid(at, length);
        const qsizetype zero = value.indexOf('\0');
        if (zero >= 0)
            value.truncate(zero);
        const QString text = QString::fromUtf8(value);
        switch (code) {
        case 0:
            m_contentsFile = text;
            break;
        case 1:
            m_indexFile = text;
            break;
        case 2:
            m_defaultTopic = text;
            break;
        case 3:
            m_title = text;
            break;
        default:
            break;
        }
        at += length;
    }
    // Files compiled without those entries still name their lists by habit.
    if (m_contentsFile.isEmpty()) {
        for (const QString& p : {QStringLiteral("/toc.hhc"), QStringLiteral("/Table of Contents.hhc")})
            if (contains(p)) {
                m_contentsFile = p;
                break;
            }
    }
    if (m_indexFile.isEmpty() && contains(QStringLiteral("/idx.hhk")))
        m_indexFile = QStringLiteral("/idx.hhk");
}

} // namespace vb
