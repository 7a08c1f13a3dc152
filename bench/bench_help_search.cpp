// The help window's search over French pages of 1 to 32 MiB: the first search
// of a window reads each page's text and folds it (BM_ReadAndSearch), later
// ones look through the folded text again (BM_SearchAgain), the words of the
// query absent so that every byte is looked at. Each figure comes with its
// time per MiB of page ("ms_per_MiB", the same at every size when the search
// grows linearly) and as a ratio "x_memchr" against one memchr over the same
// bytes timed between its iterations (BM_MemchrReference is the memchr
// against itself, about 1).

#include "platform/formats/HelpText.h"

#include "ReferenceBenchmarks.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <cstring>
#include <map>

namespace {

// A help page of `mib` MiB: paragraphs of accented French with the markup and
// references pages use.
const QByteArray& page(int mib)
{
    static std::map<int, QByteArray> pages;
    QByteArray& html = pages[mib];
    if (html.isEmpty()) {
        const QByteArray paragraph =
            "<p>La <b>clarté</b> d'une couleur dit si elle est sombre ou lumineuse, indépendamment de sa "
            "teinte et de sa saturation&nbsp;: un bleu marine et un bleu ciel peuvent avoir la même teinte. "
            "À valeur égale, un jaune paraît bien plus lumineux qu'un bleu &eacute;clairé.</p>\n";
        html = "<html><head><meta charset=\"utf-8\"><title>Clarté</title></head><body>";
        html += paragraph.repeated(int(qint64(mib) * 1024 * 1024 / paragraph.size()));
        html += "</body></html>\n";
    }
    return html;
}

const QList<QByteArray>& absentWords()
{
    static const QList<QByteArray> words = vb::searchWords(QStringLiteral("spectrophotomètre zzz"));
    return words;
}

// Runs `search` per iteration, each followed by one memchr over the page's
// bytes, for the ratio of the two timed under the same conditions.
template <class Search> void timed(benchmark::State& state, Search search)
{
    const QByteArray& html = page(int(state.range(0)));
    const SecondsBeside seconds = timedBeside(
        state, [&] { search(html); },
        [&] { benchmark::DoNotOptimize(std::memchr(html.constData(), '\x01', std::size_t(html.size()))); });
    state.counters["x_memchr"] = seconds.runs / seconds.references;
    state.counters["ms_per_MiB"] = seconds.runs * 1e3 / double(state.iterations()) / double(state.range(0));
    state.SetBytesProcessed(state.iterations() * html.size());
}

void BM_MemchrReference(benchmark::State& state)
{
    timed(state, [](const QByteArray& html) {
        benchmark::DoNotOptimize(std::memchr(html.constData(), '\x01', std::size_t(html.size())));
    });
}
BENCHMARK(BM_MemchrReference)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMillisecond);

void BM_ReadAndSearch(benchmark::State& state)
{
    timed(state, [](const QByteArray& html) {
        const vb::PageText text = vb::pageText(html);
        benchmark::DoNotOptimize(text.containsAll(absentWords()));
    });
}
BENCHMARK(BM_ReadAndSearch)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMillisecond);

void BM_SearchAgain(benchmark::State& state)
{
    const vb::PageText text = vb::pageText(page(int(state.range(0))));
    timed(state, [&text](const QByteArray&) { benchmark::DoNotOptimize(text.containsAll(absentWords())); });
}
BENCHMARK(BM_SearchAgain)->RangeMultiplier(2)->Range(1, 32)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
