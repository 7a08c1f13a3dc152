#include "platform/formats/Fuzz.h"

#include "platform/formats/ChmArchive.h"
#include "platform/formats/HelpText.h"
#include "platform/formats/Lzx.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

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

PageFit helpPage(Bytes html)
{
    const QByteArrayView page(html.data(), qsizetype(html.size()));
    walk(parseSitemap(page));
    pageText(page).containsAll(searchWords(u"clarte teinte"));
    folded(withReferencesResolved(page.first(std::min<qsizetype>(page.size(), 64 * 1024))));
    return pageShape(page).fit;
}

int lzxStream(Bytes stream)
{
    if (stream.size() < 2)
        return 0;
    const int windowBits = kLzxMinWindowBits + stream[0] % (kLzxMaxWindowBits - kLzxMinWindowBits + 1);
    const int framesPerReset = 1 + stream[1] % 4;
    LzxDecoder decoder(windowBits);
    std::vector<std::uint8_t> output;
    const auto number = [&stream](std::size_t at) {
        return std::size_t(stream[at]) | std::size_t(stream[at + 1]) << 8;
    };
    std::size_t at = 2;
    int frames = 0;
    while (at + 4 <= stream.size()) {
        const std::size_t length = std::min(number(at), stream.size() - at - 4);
        const std::size_t decoded = number(at + 2);
        at += 4;
        output.resize(decoded == 0 || decoded > kLzxFrame ? kLzxFrame : decoded);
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
    const PictureFormat format = pictureFormatOf(buffer.peek(16));
    if (format == PictureFormat::Other)
        return DecodeStatus::Unsupported;
    const LoadLimits limits;
    KeptPicture sink(limits, buffer.size(), limits.decodeBytes);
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
