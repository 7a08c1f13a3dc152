/*
 * Answers a page's requests for style sheets and pictures while drawing down running budgets kept
 * in PageResources. styleImports finds the addresses a sheet imports. styleSheet records an import
 * depth for each of them by resolved path, so a later request for that path is judged at that
 * depth. picture picks a decoder from the first bytes and decodes into a PagePicture sink. It
 * subtracts whatever the sink charged whether or not decoding finished, and any refusal gives the
 * shared one-pixel transparent picture.
 */
#include "platform/formats/PageResources.h"

#include "platform/formats/PictureDecoding.h"

#include <QBuffer>

#include <cstring>
#include <new>

namespace vb {

namespace {

// Keeps a picture of a page whole, with its alpha, when it fits in what the
// page leaves. The page is charged what the picture takes once decoded as
// soon as its header is accepted, whether its decoding then goes to its end
// or not: the pictures a page tries to decode, and so the work they cost, stay
// within the page's bound as the pictures it keeps do.
class PagePicture : public PictureSink {
public:
    PagePicture(qint64 bytesLeft, qint64 fileBytes) : m_bytesLeft(bytesLeft), m_fileBytes(fileBytes) {}

    int accept(const PictureHeader& header) override
    {
        // A picture of one pixel is a page's spacer.
        if (judgeSize(header, 1, kMaxPicturePixels, m_fileBytes) != HeaderVerdict::Accepted)
            return 0;
        // Four bytes a pixel as ARGB32: a 100 × 50 picture is charged 20000 bytes. decoderBytes
        // must fit too, but is not charged.
        const qint64 pixels = qint64(header.size.width()) * header.size.height();
        if (header.decoderBytes + pixels * 4 > m_bytesLeft - m_charged)
            return 0;
        m_charged += pixels * 4;
        // 1 asks the decoder for the picture at full size, never a reduction.
        return 1;
    }
    void begin(QSize decoded) override
    {
        m_image = QImage(decoded, QImage::Format_ARGB32);
        m_image.fill(Qt::transparent);
    }
    void row(int y, const QRgb* pixels, int width) override
    {
        // Rows outside the image are dropped, and a row longer than the image is cut to its width.
        if (!m_image.isNull() && y >= 0 && y < m_image.height())
            std::memcpy(m_image.scanLine(y), pixels,
                        std::size_t(std::min(width, m_image.width())) * sizeof(QRgb));
    }
    void pixels(int y, int x0, int step, const QRgb* pixels, int count) override
    {
        if (m_image.isNull() || y < 0 || y >= m_image.height() || x0 < 0 || step <= 0)
            return;
        auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        // Pixels arrive x0, x0 + step, … along the row; the loop stops at the image's right edge.
        for (qsizetype i = 0, x = x0; i < count && x < m_image.width(); ++i, x += step)
            line[x] = pixels[i];
    }
    bool keepsAlpha() const override { return true; }

    qint64 charged() const { return m_charged; }
    // The same format as blankPicture, so every answer has one format.
    QImage take() { return std::move(m_image).convertToFormat(QImage::Format_ARGB32_Premultiplied); }

private:
    qint64 m_bytesLeft;
    qint64 m_fileBytes;
    qint64 m_charged = 0;
    QImage m_image;
};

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
            // An '@' that doesn't start "@import" is passed by one byte.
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
        // Text ending right after the keyword ends the scan.
        if (at == css.size())
            break;
        const char quote = css[at] == '"' || css[at] == '\'' ? css[at] : '\0';
        // An unquoted address outside url( is skipped; the scan goes on past the keyword.
        if (!quote && !inUrl)
            continue;
        const qsizetype from = quote ? at + 1 : at;
        qsizetype to = from;
        // A quoted address runs to its closing quote, an unquoted one to ')' or a blank: "@import
        // url( a.css )" gives "a.css", "@import url('c.css')" gives "c.css".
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
    // A path no answered sheet imports is at depth 0, so depths 0 to kMaxStyleImportDepth are
    // answered.
    const int depth = m_depths.value(address.path(), 0);
    const int selectors = styleSelectors(bytes);
    if (bytes.isEmpty() || m_sheetsLeft == 0 || depth > kMaxStyleImportDepth || selectors > m_selectorsLeft ||
        bytes.size() > m_styleBytesLeft)
        return QString();
    // The budgets are drawn only once every check has passed.
    --m_sheetsLeft;
    m_selectorsLeft -= selectors;
    m_styleBytesLeft -= bytes.size();
    for (const QByteArray& imported : styleImports(bytes)) {
        const QString path = m_base.resolved(QUrl(QString::fromUtf8(imported))).path();
        // The first depth recorded for a path is kept.
        if (!m_depths.contains(path))
            m_depths.insert(path, depth + 1);
    }
    return QString::fromUtf8(bytes);
}

QImage PageResources::picture(QByteArrayView bytes)
{
    // The bytes left also bound the decoder's own memory.
    PagePicture kept(m_pictureBytesLeft, bytes.size());
    DecodeStatus status = DecodeStatus::Unsupported;
    try {
        if (const PictureFormat format =
                pictureFormatOf(bytes.first(std::min<qsizetype>(16, bytes.size())).toByteArray());
            format != PictureFormat::Other) {
            // fromRawData wraps the bytes without copying them; they outlive the buffer, which
            // ends with this block.
            QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
            QBuffer buffer(&data);
            buffer.open(QIODevice::ReadOnly);
            status = decodePicture(format, buffer, kept, m_pictureBytesLeft);
        }
    } catch (const std::bad_alloc&) {
        status = DecodeStatus::OutOfMemory;
    }
    // The charge stays even when decoding fails or is refused part-way.
    m_pictureBytesLeft -= kept.charged();
    if (status != DecodeStatus::Done)
        return blankPicture();
    QImage image = kept.take();
    return image.isNull() ? blankPicture() : image;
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
