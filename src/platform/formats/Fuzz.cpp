/*
 * Fuzz entry points that push arbitrary bytes through the help file reader, the page measurer and
 * painter, the LZX decoder, the picture decoders and the HTTP answer parser, each returning an
 * outcome a harness can tally. helpPage cuts its input at zero bytes: the first piece is the page,
 * and the later pieces are the files its style sheets and pictures are answered from by number.
 * lzxStream and httpAnswer take their settings from leading bytes, so one input also picks the
 * decoder's window and reset period, or how the answer is cut up.
 */
#include "platform/formats/Fuzz.h"

#include "platform/formats/ChmArchive.h"
#include "platform/formats/HelpText.h"
#include "platform/formats/Lzx.h"
#include "platform/formats/PageResources.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QString>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <new>
#include <vector>

namespace vb::fuzz {

namespace {

QByteArray asBytes(Bytes bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Every entry of a contents or index tree, as the help window walks it.
std::size_t walk(const std::vector<SitemapEntry>& entries)
{
    // An explicit stack instead of recursion, so a deep tree costs heap rather than call stack;
    // each entry is counted once.
    std::size_t count = 0;
    std::vector<const std::vector<SitemapEntry>*> pending{&entries};
    while (!pending.empty()) {
        const std::vector<SitemapEntry>* list = pending.back();
        pending.pop_back();
        for (const SitemapEntry& e : *list) {
            ++count;
            pending.push_back(&e.children);
        }
    }
    return count;
}

// A page laid out as the help window lays one out, its style sheets and
// pictures answered from the files that came with it, within its bounds.
class FuzzedPage : public QTextDocument {
public:
    FuzzedPage(const QList<QByteArrayView>& files, const PageShape& shape)
        : m_files(files), m_resources(shape, kAddress)
    {
        setBaseUrl(kAddress);
    }

protected:
    QVariant loadResource(int type, const QUrl& name) override
    {
        const QString path = name.path();
        bool numbered = false;
        // A reference whose last segment is a number n reads the n-th file after the page: ".../2"
        // gives m_files[1]. A name that isn't a number, zero, or a number past the list gives an
        // empty view, as QList::value does for an index out of range.
        const int number = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1).toInt(&numbered);
        const QByteArrayView bytes = numbered ? m_files.value(number - 1) : QByteArrayView();
        switch (type) {
        case QTextDocument::ImageResource:
            return m_resources.picture(bytes);
        case QTextDocument::StyleSheetResource:
            return m_resources.styleSheet(name, bytes);
        default:
            // Never null: the document would then read the address itself.
            return QString();
        }
    }

private:
    inline static const QUrl kAddress = QUrl(QStringLiteral("chm:/page.html"));
    QList<QByteArrayView> m_files;
    PageResources m_resources;
};

} // namespace

bool helpFile(Bytes file)
{
    const std::unique_ptr<ChmArchive> archive = ChmArchive::fromBytes(asBytes(file));
    if (!archive->isOpen())
        return false;
    for (const QString& list : {archive->contentsFile(), archive->indexFile()})
        if (!list.isEmpty())
            walk(parseSitemap(archive->object(list)));
    // Each page as the window measures it before showing it, and as its search reads it.
    const QList<QByteArray> words = searchWords(u"clarte teinte");
    for (const QString& page : archive->pages()) {
        const QByteArray html = archive->object(page);
        pageShape(html);
        pageText(html).containsAll(words);
    }
    return true;
}

PageFit helpPage(Bytes input)
{
    const QByteArrayView all(input.data(), qsizetype(input.size()));
    QList<QByteArrayView> parts;
    for (qsizetype from = 0;;) {
        const qsizetype nul = all.indexOf('\0', from);
        // "a\0b\0" gives "a", "b" and a trailing "", and input with no zero byte gives one piece,
        // so takeFirst below always has a piece to take.
        parts << all.sliced(from, (nul < 0 ? all.size() : nul) - from);
        if (nul < 0)
            break;
        from = nul + 1;
    }
    const QByteArrayView page = parts.takeFirst();
    walk(parseSitemap(page));
    pageText(page).containsAll(searchWords(u"clarte teinte"));
    // Only the first 64 KiB of the page goes through reference resolving and folding.
    folded(withReferencesResolved(page.first(std::min<qsizetype>(page.size(), 64 * 1024))));
    const PageShape shape = pageShape(page);
    // Only a page that fits is laid out at 640 wide and painted, so oversized pages are measured
    // but never rendered.
    if (shape.fit == PageFit::Fits) {
        FuzzedPage document(parts, shape);
        document.setTextWidth(640);
        document.setHtml(QString::fromUtf8(page));
        document.documentLayout()->documentSize();
        QImage shown(640, 480, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&shown);
        document.drawContents(&painter, QRectF(shown.rect()));
    }
    return shape.fit;
}

int lzxStream(Bytes stream)
{
    if (stream.size() < 2)
        return 0;
    // The first byte picks window bits within the decoder's range, wrapping by modulo; the second
    // picks a reset every 1 to 4 frames.
    const int windowBits = kLzxMinWindowBits + stream[0] % (kLzxMaxWindowBits - kLzxMinWindowBits + 1);
    const int framesPerReset = 1 + stream[1] % 4;
    LzxDecoder decoder(windowBits);
    std::vector<std::uint8_t> output;
    const auto number = [&stream](std::size_t at) {
        return std::size_t(stream[at]) | std::size_t(stream[at + 1]) << 8;
    };
    std::size_t at = 2;
    int frames = 0;
    // Each frame is preceded by two little-endian 16-bit numbers: its compressed length, clipped
    // to the bytes left, then its expanded length, where 0 or more than a frame means a whole
    // frame. "05 00 00 00" reads 5 compressed bytes into a whole frame.
    while (at + 4 <= stream.size()) {
        const std::size_t length = std::min(number(at), stream.size() - at - 4);
        const std::size_t decoded = number(at + 2);
        at += 4;
        output.resize(decoded == 0 || decoded > kLzxFrame ? kLzxFrame : decoded);
        // The decoder starts afresh at frame 0 and every framesPerReset frames after it; the count
        // returned stops at the first frame that fails.
        if (frames % framesPerReset == 0)
            decoder.reset();
        if (!decoder.decodeFrame(stream.subspan(at, length), output))
            break;
        at += length;
        ++frames;
    }
    return frames;
}

DecodeStatus picture(Bytes file)
{
    QBuffer buffer;
    buffer.setData(asBytes(file));
    buffer.open(QIODevice::ReadOnly);
    // peek leaves the buffer at its start, so the decoder still reads the file from its first
    // byte.
    const PictureFormat format = pictureFormatOf(buffer.peek(16));
    if (format == PictureFormat::Other)
        return DecodeStatus::Unsupported;
    const LoadLimits limits;
    KeptPicture sink(limits, buffer.size(), limits.decodeBytes);
    // A failed allocation becomes a status here instead of an exception that would end the run.
    try {
        const DecodeStatus status = decodePicture(format, buffer, sink, limits.decodeBytes);
        if (status == DecodeStatus::Done)
            oriented(sink.take(), sink.orientation());
        return status;
    } catch (const std::bad_alloc&) {
        return DecodeStatus::OutOfMemory;
    }
}

HttpAnswer::State httpAnswer(Bytes answer)
{
    if (answer.empty())
        return HttpAnswer::State::Failed;
    // Pieces are 1 to 256 bytes, and a first byte of 0 feeds the answer one byte at a time.
    // Feeding stops once the parser leaves Pending, and end() gives the final state.
    const std::size_t piece = std::size_t(answer[0]) + 1;
    const Bytes rest = answer.subspan(1);
    HttpAnswer parser(64 * 1024);
    for (std::size_t at = 0; at < rest.size() && parser.state() == HttpAnswer::State::Pending; at += piece) {
        const Bytes part = rest.subspan(at, std::min(piece, rest.size() - at));
        parser.feed(QByteArrayView(part.data(), static_cast<qsizetype>(part.size())));
    }
    return parser.end();
}

} // namespace vb::fuzz
