// Pixel passes of the picture windows on a 12-megapixel photograph-sized
// picture (4000 × 3000): the negative, the RGB component split (seven
// pictures) and the four-colour separation (fifteen plates). The result
// pictures are allocated once before timing and reused, as a window reuses
// them from pass to pass; the *FreshResults variants include allocating them
// (on this sandbox the first touch of fresh memory dominates that figure).
// A window works on a picture fitted into its slide, a few hundred pixels
// each way: the *InWindow variants run a 640 × 480 pass through the window's
// own pass code (progress bar, events let run), read against the same pass
// run bare, and the *FreshResults variant at that size shows what a resize,
// which makes the result pictures anew, adds to a pass. Loading the
// photograph from a file to the kept picture, as a lesson does, is timed for
// each format (a 24-bit and a run-length BMP, JPEG, PNG, GIF, and PNG and
// GIF interlaced; the run-length BMP and the GIFs hold a paletted version of
// it), each read against the same file decoded bare by its library (by Qt's
// reader for the BMPs and the interlaced PNG); on a busy machine, run them
// with --benchmark_enable_random_interleaving and several repetitions, so
// that a load and its reference share the same moments.

#include "GuiBenchmarkMain.h"
#include "ReferenceBenchmarks.h"
#include "lessons/images/CadreImage.h"
#include "lessons/images/Decomposition_RVB.h"
#include "lessons/images/Quadrichromie_CMJN.h"
#include "lessons/images/frmQuadri.h"

#include "BenchPictures.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

// libjpeg's header needs FILE and size_t declared before it.
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

namespace {

const QImage& photo()
{
    return bench_pictures::photo12MP();
}

void BM_Negative12MP(benchmark::State& state)
{
    QImage negative;
    CadreImage::CalculNegatif(photo(), negative);
    for (auto _ : state) {
        CadreImage::CalculNegatif(photo(), negative);
        benchmark::DoNotOptimize(negative.constBits());
    }
    state.SetItemsProcessed(state.iterations() * photo().width() * photo().height());
}
BENCHMARK(BM_Negative12MP)->Unit(benchmark::kMillisecond);

void BM_ComponentSplit12MP(benchmark::State& state)
{
    std::array<QImage, 7> parts;
    Decomposition_RVB::CalculComposantesRVB(photo(), parts);
    for (auto _ : state) {
        Decomposition_RVB::CalculComposantesRVB(photo(), parts);
        benchmark::DoNotOptimize(parts[6].constBits());
    }
    state.SetItemsProcessed(state.iterations() * photo().width() * photo().height());
}
BENCHMARK(BM_ComponentSplit12MP)->Unit(benchmark::kMillisecond);

void BM_FifteenPlates12MP(benchmark::State& state)
{
    std::array<QImage, 15> plates;
    Quadrichromie_CMJN::CalculCMJN(photo(), plates);
    for (auto _ : state) {
        Quadrichromie_CMJN::CalculCMJN(photo(), plates);
        benchmark::DoNotOptimize(plates[14].constBits());
    }
    state.SetItemsProcessed(state.iterations() * photo().width() * photo().height());
}
BENCHMARK(BM_FifteenPlates12MP)->Unit(benchmark::kMillisecond);

// The same pass with a per-row callback, as the window runs it (progress and
// a cancel check at every row).
void BM_FifteenPlates12MPWithRowCallback(benchmark::State& state)
{
    std::array<QImage, 15> plates;
    Quadrichromie_CMJN::CalculCMJN(photo(), plates);
    int last = 0;
    for (auto _ : state) {
        Quadrichromie_CMJN::CalculCMJN(photo(), plates, [&](int y) {
            last = y;
            return true;
        });
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_FifteenPlates12MPWithRowCallback)->Unit(benchmark::kMillisecond);

void BM_ComponentSplit12MPFreshResults(benchmark::State& state)
{
    photo();
    for (auto _ : state) {
        std::array<QImage, 7> parts;
        Decomposition_RVB::CalculComposantesRVB(photo(), parts);
        benchmark::DoNotOptimize(parts[6].constBits());
    }
}
BENCHMARK(BM_ComponentSplit12MPFreshResults)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FifteenPlates12MPFreshResults(benchmark::State& state)
{
    photo();
    for (auto _ : state) {
        std::array<QImage, 15> plates;
        Quadrichromie_CMJN::CalculCMJN(photo(), plates);
        benchmark::DoNotOptimize(plates[14].constBits());
    }
}
BENCHMARK(BM_FifteenPlates12MPFreshResults)->Unit(benchmark::kMillisecond)->Iterations(2);

// Reducing the loaded photograph to the working picture of the left slide.
void BM_StretchToSlide(benchmark::State& state)
{
    for (auto _ : state) {
        QImage small = CadreImage::stretchPicture(photo(), QSize(600, 450));
        benchmark::DoNotOptimize(small.constBits());
    }
}
BENCHMARK(BM_StretchToSlide)->Unit(benchmark::kMillisecond);

// ---- Loading a photograph -------------------------------------------------------

void putLittleEndian(QByteArray& b, quint32 v, int bytes)
{
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char*>(&le), bytes);
}

// A BMP file of w × h pixels of `bits` whose `palette` and stored `pixels`
// (compressed as `compression` says) are given.
QByteArray bmpFile(int w, int h, int bits, quint32 compression, const QList<QRgb>& palette,
                   const QByteArray& pixels)
{
    const quint32 offset = 54 + quint32(palette.size()) * 4;
    QByteArray b;
    b.append("BM");
    for (quint32 v : {quint32(offset + pixels.size()), 0u, offset, 40u, quint32(w), quint32(h)})
        putLittleEndian(b, v, 4);
    putLittleEndian(b, 1, 2);
    putLittleEndian(b, quint32(bits), 2);
    for (quint32 v : {compression, quint32(pixels.size()), 2835u, 2835u, quint32(palette.size()), 0u})
        putLittleEndian(b, v, 4);
    for (QRgb c : palette)
        putLittleEndian(b, c & 0xFFFFFFu, 4);
    return b + pixels;
}

// The photograph as a BMP file of 24 bits a pixel, bottom row first.
QByteArray photoBmp()
{
    const QImage& image = photo();
    const int w = image.width(), h = image.height();
    const int rowBytes = (w * 24 + 31) / 32 * 4;
    QByteArray pixels;
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const qsizetype start = pixels.size();
        for (int x = 0; x < w; ++x)
            putLittleEndian(pixels, row[x] & 0xFFFFFFu, 3);
        pixels.append(QByteArray(rowBytes - (pixels.size() - start), '\0'));
    }
    return bmpFile(w, h, 24, 0, {}, pixels);
}

// The palette entry of each pixel of the paletted photograph: bands of a few
// colours, as a drawing has them.
int paletteEntry(int x, int y)
{
    return ((x / 37) * 7 + (y / 23) * 3) % 256;
}

QList<QRgb> photoPalette()
{
    QList<QRgb> palette;
    for (int i = 0; i < 256; ++i)
        palette.append(qRgb(i, (i * 7) & 0xFF, 255 - i));
    return palette;
}

// The paletted photograph as an 8-bit run-length encoded BMP.
QByteArray photoRleBmp()
{
    const int w = photo().width(), h = photo().height();
    QByteArray data;
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w;) {
            int n = 1;
            while (x + n < w && n < 255 && paletteEntry(x + n, y) == paletteEntry(x, y))
                ++n;
            data.append(char(n)).append(char(paletteEntry(x, y)));
            x += n;
        }
        data.append("\0\0", 2);
    }
    data.append("\0\1", 2);
    return bmpFile(w, h, 8, 1, photoPalette(), data);
}

// The first row and the step of each pass of an interlaced GIF.
const std::vector<std::pair<int, int>> kGifPasses{{0, 8}, {4, 8}, {2, 4}, {1, 2}};

int appendGif(GifFileType* gif, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

// The paletted photograph as a GIF, its rows in order or interlaced.
QByteArray photoGif(bool interlaced)
{
    const int w = photo().width(), h = photo().height();
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, appendGif, &error);
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    const QList<QRgb> palette = photoPalette();
    for (int i = 0; i < 256; ++i)
        map->Colors[i] = {GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                          GifByteType(qBlue(palette[i]))};
    EGifPutScreenDesc(gif, w, h, 8, 0, map);
    EGifPutImageDesc(gif, 0, 0, w, h, interlaced, nullptr);
    std::vector<GifPixelType> line(static_cast<std::size_t>(w));
    for (const auto& [start, step] : interlaced ? kGifPasses : std::vector<std::pair<int, int>>{{0, 1}}) {
        for (int y = start; y < h; y += step) {
            for (int x = 0; x < w; ++x)
                line[std::size_t(x)] = GifPixelType(paletteEntry(x, y));
            EGifPutLine(gif, line.data(), w);
        }
    }
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

void appendPng(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), qsizetype(length));
}

// The photograph as an interlaced PNG (Qt's writer makes none).
QByteArray interlacedPhotoPng()
{
    const QImage rgb = photo().convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, appendPng, nullptr);
    png_set_IHDR(png, info, png_uint_32(rgb.width()), png_uint_32(rgb.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_bytep> rows(static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y)
        rows[std::size_t(y)] = const_cast<png_bytep>(rgb.constScanLine(y));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

QByteArray encodedPhoto(const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    photo().save(&buffer, format, 90);
    return bytes;
}

enum Format { Bmp24, BmpRle, Jpeg, Png, Gif, InterlacedPng, InterlacedGif };

// The photograph in each format, written once into a temporary folder.
const QString& photoFile(Format format)
{
    static QTemporaryDir dir;
    static std::map<Format, QString> paths;
    QString& path = paths[format];
    if (path.isEmpty()) {
        const struct {
            const char* name;
            QByteArray (*bytes)();
        } files[] = {{"photo24.bmp", photoBmp},
                     {"photorle.bmp", photoRleBmp},
                     {"photo.jpg", [] { return encodedPhoto("JPG"); }},
                     {"photo.png", [] { return encodedPhoto("PNG"); }},
                     {"photo.gif", [] { return photoGif(false); }},
                     {"photo-interlaced.png", interlacedPhotoPng},
                     {"photo-interlaced.gif", [] { return photoGif(true); }}};
        path = dir.filePath(QString::fromLatin1(files[format].name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(files[format].bytes());
    }
    return path;
}

void everyFormat(benchmark::internal::Benchmark* b)
{
    b->ArgName("format");
    for (Format f : {Bmp24, BmpRle, Jpeg, Png, Gif, InterlacedPng, InterlacedGif})
        b->Arg(f);
    b->Unit(benchmark::kMillisecond);
}

// loadPicture as a lesson calls it: the file to the kept picture (the
// photograph is kept at its own size).
void BM_LoadPicture12MP(benchmark::State& state)
{
    const QString& path = photoFile(Format(state.range(0)));
    for (auto _ : state) {
        const CadreImage::PictureLoad load = CadreImage::loadPicture(path);
        if (!load.ok() || load.image.size() != photo().size())
            state.SkipWithError("the picture was not loaded");
        benchmark::DoNotOptimize(load.image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * photo().width() * photo().height());
}
BENCHMARK(BM_LoadPicture12MP)->Apply(everyFormat);

// The references, each the same file decoded bare into a new picture of
// 0xFFRRGGBB pixels: by libjpeg, libpng and giflib as their simplest callers
// use them (giflib's codes turned into colours), and by Qt's reader for the
// BMPs and the interlaced PNG.
void BM_ReferenceDecode12MP(benchmark::State& state)
{
    const Format format = Format(state.range(0));
    const QString& path = photoFile(format);
    const QByteArray name = QFile::encodeName(path);
    const int w = photo().width(), h = photo().height();
    for (auto _ : state) {
        // A new picture each time, as a decoder gives (its memory is first
        // touched by the decoding, as the kept picture's is).
        const std::unique_ptr<QRgb[]> pixels(new QRgb[std::size_t(w) * std::size_t(h)]);
        const std::unique_ptr<GifPixelType[]> indices(new GifPixelType[std::size_t(w) * std::size_t(h)]);
        switch (format) {
        case Bmp24:
        case BmpRle:
        case InterlacedPng: {
            const QImage image = QImage(path).convertToFormat(QImage::Format_RGB32);
            if (image.size() != photo().size())
                state.SkipWithError("Qt did not read the picture");
            benchmark::DoNotOptimize(image.constBits());
            break;
        }
        case Jpeg: {
            jpeg_decompress_struct info{};
            jpeg_error_mgr errors{};
            info.err = jpeg_std_error(&errors);
            jpeg_create_decompress(&info);
            FILE* file = std::fopen(name.constData(), "rb");
            jpeg_stdio_src(&info, file);
            jpeg_read_header(&info, TRUE);
            info.out_color_space = JCS_EXT_BGRA;
            jpeg_start_decompress(&info);
            while (info.output_scanline < info.output_height) {
                JSAMPROW row =
                    reinterpret_cast<JSAMPROW>(pixels.get() + std::size_t(info.output_scanline) * w);
                jpeg_read_scanlines(&info, &row, 1);
            }
            jpeg_finish_decompress(&info);
            jpeg_destroy_decompress(&info);
            std::fclose(file);
            break;
        }
        case Png: {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            png_image_begin_read_from_file(&image, name.constData());
            image.format = PNG_FORMAT_BGRA;
            png_image_finish_read(&image, nullptr, pixels.get(), 0, nullptr);
            png_image_free(&image);
            break;
        }
        case Gif:
        case InterlacedGif: {
            int error = 0;
            GifFileType* gif = DGifOpenFileName(name.constData(), &error);
            GifRecordType record = UNDEFINED_RECORD_TYPE;
            while (DGifGetRecordType(gif, &record) == GIF_OK && record != IMAGE_DESC_RECORD_TYPE) {
            }
            DGifGetImageDesc(gif);
            std::array<QRgb, 256> colours{};
            for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
                const GifColorType& c = gif->SColorMap->Colors[i];
                colours[std::size_t(i)] = qRgb(c.Red, c.Green, c.Blue);
            }
            for (const auto& [start, step] :
                 gif->Image.Interlace ? kGifPasses : std::vector<std::pair<int, int>>{{0, 1}}) {
                for (int y = start; y < h; y += step) {
                    GifPixelType* line = indices.get() + std::size_t(y) * w;
                    DGifGetLine(gif, line, w);
                    QRgb* out = pixels.get() + std::size_t(y) * w;
                    for (int x = 0; x < w; ++x)
                        out[x] = colours[line[x]];
                }
            }
            DGifCloseFile(gif, &error);
            break;
        }
        }
        benchmark::DoNotOptimize(pixels.get());
        benchmark::DoNotOptimize(indices.get());
    }
    state.SetItemsProcessed(state.iterations() * w * h);
}
BENCHMARK(BM_ReferenceDecode12MP)->Apply(everyFormat);

// ---- A slide-sized picture, bare and through the window ---------------------

const QImage& vgaPicture()
{
    static const QImage image = CadreImage::stretchPicture(photo(), QSize(640, 480));
    return image;
}

// The four-colour window, shown, with its pass runner reachable.
class PassWindow : public frmQuadri {
public:
    using frmCadreImage::runPass;
};

PassWindow& passWindow()
{
    static PassWindow* window = [] {
        auto* w = new PassWindow;
        w->resize(1200, 800);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }();
    return *window;
}

// Argument 0: the negative; 1: the fifteen plates.
void runVgaPass(int kind, QImage& negative, std::array<QImage, 15>& plates,
                const CadreImage::RowProgress& onRow)
{
    if (kind == 0)
        CadreImage::CalculNegatif(vgaPicture(), negative, onRow);
    else
        Quadrichromie_CMJN::CalculCMJN(vgaPicture(), plates, onRow);
}

void BM_Pass640x480(benchmark::State& state)
{
    QImage negative;
    std::array<QImage, 15> plates;
    runVgaPass(int(state.range(0)), negative, plates, {});
    for (auto _ : state) {
        runVgaPass(int(state.range(0)), negative, plates, {});
        benchmark::DoNotOptimize(negative.constBits());
        benchmark::DoNotOptimize(plates[14].constBits());
    }
}
BENCHMARK(BM_Pass640x480)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same with result pictures made anew at every pass, as after a resize.
void BM_Pass640x480FreshResults(benchmark::State& state)
{
    vgaPicture();
    for (auto _ : state) {
        QImage negative;
        std::array<QImage, 15> plates;
        runVgaPass(int(state.range(0)), negative, plates, {});
        benchmark::DoNotOptimize(negative.constBits());
        benchmark::DoNotOptimize(plates[14].constBits());
    }
}
BENCHMARK(BM_Pass640x480FreshResults)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Pass640x480InWindow(benchmark::State& state)
{
    PassWindow& window = passWindow();
    QImage negative;
    std::array<QImage, 15> plates;
    runVgaPass(int(state.range(0)), negative, plates, {});
    const int rows = vgaPicture().height();
    for (auto _ : state) {
        window.runPass(rows, [&](const CadreImage::RowProgress& onRow) {
            runVgaPass(int(state.range(0)), negative, plates, onRow);
            return true;
        });
        benchmark::DoNotOptimize(negative.constBits());
        benchmark::DoNotOptimize(plates[14].constBits());
    }
}
BENCHMARK(BM_Pass640x480InWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK(BM_ReferenceCopy12MP)->Unit(benchmark::kMillisecond);

VESPAL_GUI_BENCHMARK_MAIN();
