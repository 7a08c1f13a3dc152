#include "platform/formats/PageResources.h"

#include <QBuffer>
#include <QImageReader>

namespace vb {

namespace {

// The pictures a page may show: the help window decodes no other kind.
bool isPictureFormat(const QByteArray& format)
{
    return format == "png" || format == "jpeg" || format == "jpg" || format == "gif" || format == "bmp" ||
           format == "ico";
}

bool isCssBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

} // namespace

QList<QByteArray> styleImports(QByteArrayView css)
{
    static constexpr QByteArrayView keyword("@import");
    QList<QByteArray> addresses;
    qsizetype at = 0;
    while ((at = css.indexOf('@', at)) >= 0) {
        if (css.size() - at < keyword.size() ||
            css.sliced(at, keyword.size()).compare(keyword, Qt::CaseInsensitive) != 0) {
            ++at;
            continue;
        }
        at += keyword.size();
        while (at < css.size() && isCssBlank(css[at]))
            ++at;
        bool inUrl = false;
        if (css.size() - at >= 4 && css.sliced(at, 4).compare("url(", Qt::CaseInsensitive) == 0) {
            at += 4;
            inUrl = true;
            while (at < css.size() && isCssBlank(css[at]))
                ++at;
        }
        if (at == css.size())
            break;
        const char quote = css[at] == '"' || css[at] == '\'' ? css[at] : '\0';
        if (!quote && !inUrl)
            continue;
        const qsizetype from = quote ? at + 1 : at;
        qsizetype to = from;
        while (to < css.size() && css[to] != quote && (quote || (css[to] != ')' && !isCssBlank(css[to]))))
            ++to;
        addresses << css.sliced(from, to - from).toByteArray();
        at = to;
    }
    return addresses;
}

PageResources::PageResources(const PageShape& shape, const QUrl& base)
    : m_base(base), m_selectorsLeft(shape.selectorsBorne() - shape.selectors)
{
}

QString PageResources::styleSheet(const QUrl& address, QByteArrayView bytes)
{
    const int depth = m_depths.value(address.path(), 0);
    const int selectors = styleSelectors(bytes);
    if (bytes.isEmpty() || m_sheetsLeft == 0 || depth > kMaxStyleImportDepth || selectors > m_selectorsLeft ||
        bytes.size() > m_styleBytesLeft)
        return QString();
    --m_sheetsLeft;
    m_selectorsLeft -= selectors;
    m_styleBytesLeft -= bytes.size();
    for (const QByteArray& imported : styleImports(bytes)) {
        const QString path = m_base.resolved(QUrl(QString::fromUtf8(imported))).path();
        if (!m_depths.contains(path))
            m_depths.insert(path, depth + 1);
    }
    return QString::fromUtf8(bytes);
}

QImage PageResources::picture(QByteArrayView bytes)
{
    QImage image;
    if (!bytes.isEmpty()) {
        QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        // Qt tells an icon by its file's name alone: one in the help file is told by its header.
        if (bytes.size() >= 6 && bytes.startsWith(QByteArrayView("\0\0\1\0", 4)) && (bytes[4] || bytes[5]))
            reader.setFormat("ico");
        const QSize size = reader.size();
        const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : -1;
        if (isPictureFormat(reader.format()) && pixels > 0 && pixels <= kMaxPicturePixels &&
            pixels * 4 <= m_pictureBytesLeft)
            image = reader.read();
    }
    if (image.isNull())
        return blankPicture();
    m_pictureBytesLeft -= image.sizeInBytes();
    return image;
}

const QImage& blankPicture()
{
    static const QImage blank = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        return image;
    }();
    return blank;
}

} // namespace vb
