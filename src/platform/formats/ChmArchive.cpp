#include "platform/formats/ChmArchive.h"

#include "platform/formats/HelpText.h"
#include "platform/formats/Lzx.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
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

bool isWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The value of the attribute `name` among a tag's attributes, as written: the
// first `word = value`, the value quoted or running to a blank.
QByteArrayView attribute(QByteArrayView attributes, QByteArrayView name)
{
    const char* p = attributes.data();
    const char* end = p + attributes.size();
    while (p < end) {
        if (!isWordByte(*p)) {
            ++p;
            continue;
        }
        const char* word = p;
        while (p < end && isWordByte(*p))
            ++p;
        const QByteArrayView key(word, p - word);
        const char* q = p;
        while (q < end && isBlank(*q))
            ++q;
        if (q == end || *q != '=')
            continue;
        ++q;
        while (q < end && isBlank(*q))
            ++q;
        QByteArrayView value;
        const char* close = q < end && (*q == '"' || *q == '\'') ? std::find(q + 1, end, *q) : end;
        if (close != end) {
            value = QByteArrayView(q + 1, close - q - 1);
            p = close + 1;
        } else {
            const char* v = q;
            while (v < end && !isBlank(*v) && *v != '>')
                ++v;
            if (v == q)
                continue;
            value = QByteArrayView(q, v - q);
            p = v;
        }
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// An attribute's value as text, its references resolved, cut to what an entry keeps.
QString entryText(QByteArrayView value)
{
    if (value.size() > kMaxSitemapText) {
        qsizetype cut = kMaxSitemapText;
        while (cut > 0 && (uchar(value[cut]) & 0xc0) == 0x80)
            --cut;
        value.truncate(cut);
    }
    return withReferencesResolved(value).left(kMaxSitemapText);
}

// The tag name at `p` when it is one a sitemap uses, followed by no more of a word.
QByteArrayView sitemapTag(const char* p, const char* end)
{
    for (const QByteArrayView name :
         {QByteArrayView("ul"), QByteArrayView("object"), QByteArrayView("param")})
        if (end - p > name.size() && QByteArrayView(p, name.size()).compare(name, Qt::CaseInsensitive) == 0 &&
            !isWordByte(p[name.size()]))
            return name;
    return {};
}

} // namespace

std::vector<SitemapEntry> parseSitemap(QByteArrayView html)
{
    std::vector<SitemapEntry> root;
    if (html.isEmpty())
        return root;
    // Lists nested deeper than this are read as part of the deepest one kept,
    // so that nothing walking the entries recurses without end.
    constexpr std::size_t kMaxDepth = kMaxSitemapDepth;
    // The lists being filled, innermost last: the first <UL> is the top list, and
    // each further <UL> holds the children of the entry just before it.
    std::vector<std::vector<SitemapEntry>*> stack;
    SitemapEntry current;
    bool inObject = false;
    int entries = 0;
    const char* p = html.data();
    const char* end = p + html.size();
    // The tags <ul>, <object> and <param>, opening or closing, up to their ">".
    while (entries < kMaxSitemapEntries && (p = static_cast<const char*>(std::memchr(p, '<', end - p)))) {
        const char* q = p + 1;
        const bool closing = q < end && *q == '/';
        if (closing)
            ++q;
        const QByteArrayView tag = sitemapTag(q, end);
        if (tag.isEmpty()) {
            ++p;
            continue;
        }
        const char* attributes = q + tag.size();
        const auto* gt = static_cast<const char*>(std::memchr(attributes, '>', end - attributes));
        if (!gt)
            break;
        p = gt + 1;
        if (tag == "ul") {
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
        } else if (tag == "object") {
            if (!closing) {
                current = SitemapEntry();
                inObject = true;
            } else if (inObject) {
                inObject = false;
                if (!current.name.isEmpty() || !current.local.isEmpty()) {
                    (stack.empty() ? root : *stack.back()).push_back(std::move(current));
                    ++entries;
                }
            }
        } else if (inObject) {
            const QByteArrayView tagAttributes(attributes, gt - attributes);
            const QByteArrayView name = attribute(tagAttributes, "name");
            if (name.compare("Name", Qt::CaseInsensitive) == 0 && current.name.isEmpty())
                current.name = entryText(attribute(tagAttributes, "value"));
            else if (name.compare("Local", Qt::CaseInsensitive) == 0 && current.local.isEmpty())
                current.local = entryText(attribute(tagAttributes, "value"));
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
    if (std::optional<QByteArray> bytes = readRegularFile(path, kMaxHelpFile))
        read(std::move(*bytes));
}

std::unique_ptr<ChmArchive> ChmArchive::fromBytes(QByteArray bytes)
{
    std::unique_ptr<ChmArchive> archive(new ChmArchive);
    if (!bytes.isEmpty() && bytes.size() <= kMaxHelpFile)
        archive->read(std::move(bytes));
    return archive;
}

void ChmArchive::read(QByteArray bytes)
{
    std::optional<ChmLayout> layout = checkChmLayout(bytes);
    if (!layout)
        return;
    if (layout->compressed) {
        LzxSection section;
        section.compressed =
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()) + layout->compressedOffset,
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
    m_file = std::move(bytes);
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
