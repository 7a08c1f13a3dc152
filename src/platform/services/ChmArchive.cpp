#include "platform/services/ChmArchive.h"

#include "platform/services/Lzx.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <QtEndian>

#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vb {

namespace {

// No page, picture or list of a help file comes near this; a larger size is a
// damaged file.
constexpr quint64 kMaxObject = 32ull * 1024 * 1024;

// The bytes of a regular file no longer than `limit`; nullopt for anything else.
// A pipe or a device is never opened for reading: opening a pipe waits for a
// writer, and a device may never end.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 limit)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    std::optional<QByteArray> bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= limit) {
        QByteArray data(static_cast<qsizetype>(st.st_size), Qt::Uninitialized);
        qsizetype got = 0;
        while (got < data.size()) {
            const ssize_t n = ::read(fd, data.data() + got, static_cast<size_t>(data.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        // A file that shrank while it was read is not the file that was checked.
        if (got == data.size())
            bytes = std::move(data);
    }
    ::close(fd);
    return bytes;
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
    // Lists nested deeper than this are read as part of the deepest one kept,
    // so that nothing walking the entries recurses without end.
    constexpr std::size_t kMaxDepth = kMaxSitemapDepth;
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
            } else if (stack.size() >= kMaxDepth) {
                stack.push_back(stack.back());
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
    // Only a regular file whose structure holds, and whose compressed section
    // expands whole, is read at all.
    if (path.isEmpty())
        return;
    std::optional<QByteArray> bytes = readRegularFile(path, kMaxHelpFile);
    if (!bytes)
        return;
    std::optional<ChmLayout> layout = checkChmLayout(*bytes);
    if (!layout)
        return;
    if (layout->compressed) {
        LzxSection section;
        section.compressed =
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->constData()) + layout->compressedOffset,
                      layout->compressedLength);
        section.frameBounds = layout->frameBounds;
        section.expandedLength = layout->expandedLength;
        section.windowBits = layout->windowBits;
        section.framesPerReset = layout->framesPerReset;
        std::optional<QByteArray> expanded = expandLzx(section);
        if (!expanded)
            return;
        m_expanded = std::move(*expanded);
    }
    m_file = std::move(*bytes);
    m_layout = std::move(*layout);
    // A name listed twice holds the same bytes both times, or the file is
    // ambiguous. Comparing costs at most what the sections hold.
    quint64 compared = 0;
    for (const auto& [first, again] : m_layout.repeated) {
        if (first.section == again.section && first.start == again.start)
            continue;
        compared += again.length;
        if (compared > kMaxExpandedSection || bytesOf(first) != bytesOf(again))
            return;
    }
    m_open = true;
    // The pages as listed in every chunk of the directory: the chain of chunks
    // may not start at the first one (the compiler names the second chunk as the
    // head of a longer directory).
    for (const QByteArray& name : m_layout.names) {
        const QString path = QString::fromUtf8(name);
        if (path.startsWith(QLatin1Char('/')) && !path.startsWith(QLatin1String("/#")) &&
            !path.startsWith(QLatin1String("/$")) &&
            (path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive) ||
             path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)))
            m_pages << path;
    }
    readSystem();
}

ChmArchive::~ChmArchive() = default;

QString ChmArchive::normalise(const QString& path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.startsWith(QLatin1Char('/')))
        p.prepend(QLatin1Char('/'));
    return p;
}

const ChmObject* ChmArchive::find(const QString& path) const
{
    if (!m_open)
        return nullptr;
    const auto it = m_layout.objects.constFind(normalise(path).toUtf8().toLower());
    return it == m_layout.objects.cend() ? nullptr : &*it;
}

bool ChmArchive::contains(const QString& path) const
{
    return find(path) != nullptr;
}

QByteArrayView ChmArchive::bytesOf(const ChmObject& o) const
{
    // The layout checked that every object lies inside its section.
    const QByteArray& section = o.section == 0 ? m_file : m_expanded;
    const quint64 start = o.section == 0 ? m_layout.dataOffset + o.start : o.start;
    if (start > quint64(section.size()) || o.length > quint64(section.size()) - start)
        return {};
    return QByteArrayView(section).sliced(static_cast<qsizetype>(start), static_cast<qsizetype>(o.length));
}

QByteArrayView ChmArchive::view(const QString& path) const
{
    const ChmObject* o = m_open ? find(path) : nullptr;
    if (!o || o->length == 0 || o->length > kMaxObject)
        return {};
    return bytesOf(*o);
}

QByteArray ChmArchive::object(const QString& path) const
{
    return view(path).toByteArray();
}

QStringList ChmArchive::pages() const
{
    return m_pages;
}

void ChmArchive::readSystem()
{
    // The settings record: a version, then entries of a code, a length and bytes.
    const QByteArray system = object(QStringLiteral("/#SYSTEM"));
    qsizetype at = 4;
    while (at + 4 <= system.size()) {
        const int code = qFromLittleEndian<quint16>(system.constData() + at);
        const int length = qFromLittleEndian<quint16>(system.constData() + at + 2);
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
