#include "platform/surface/VerticalLineStamp.h"

#include "platform/surface/Surface.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vb {

namespace {

// Rows this far apart stay well inside what the surface draws without
// cutting a segment first.
constexpr int kFarRow = 100000;

// `rows` rows of `count` pixels from `at`, `stride` bytes apart. Stripes are
// a few pixels wide: a width known when compiled becomes a few plain stores
// per row instead of a general fill's set-up.
template <int Count> void fillRows(uchar* at, qsizetype stride, int rows, QRgb colour)
{
    for (; rows > 0; --rows, at += stride) {
        auto* row = reinterpret_cast<QRgb*>(at);
        for (int i = 0; i < Count; ++i)
            row[i] = colour;
    }
}

template <int... Counts>
void fillBlockOf(std::integer_sequence<int, Counts...>, uchar* at, qsizetype stride, int count, int rows,
                 QRgb colour)
{
    const bool fixed =
        ((count == Counts + 1 ? (fillRows<Counts + 1>(at, stride, rows, colour), true) : false) || ...);
    if (!fixed)
        for (; rows > 0; --rows, at += stride)
            std::fill_n(reinterpret_cast<QRgb*>(at), count, colour);
}

void fillBlock(uchar* at, qsizetype stride, int count, int rows, QRgb colour)
{
    fillBlockOf(std::make_integer_sequence<int, 16>{}, at, stride, count, rows, colour);
}

} // namespace

VerticalLineStamp::VerticalLineStamp(int width, bool upward) : m_margin(width + 2), m_upward(upward)
{
    if (width < 2)
        return;
    const int length = 4 * m_margin + 4;
    const int rows = length + 2 * m_margin + 1;
    const int columns = 2 * m_margin + 1;
    const int lower = m_margin + length, higher = m_margin;
    const int row1 = upward ? lower : higher, row2 = upward ? higher : lower;
    vb::Surface strip(columns, rows);
    strip.setBackColor(vb::vbBlack);
    strip.Cls();
    strip.ScalePixels();
    strip.setDrawWidth(width);
    strip.setDrawStyle(vb::vbSolid);
    strip.Line(m_margin, row1, m_margin, row2, vb::vbWhite);

    const QImage& image = strip.image();
    std::vector<Span> spans(static_cast<std::size_t>(rows));
    for (int y = 0; y < rows; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        Span& span = spans[static_cast<std::size_t>(y)];
        for (int x = 0; x < columns; ++x) {
            if ((row[x] & 0xFFFFFFu) == 0)
                continue;
            if (!span.empty() && span.last != x - m_margin - 1)
                return; // not one run
            if (span.empty())
                span.first = x - m_margin;
            span.last = x - m_margin;
        }
        // A line reaching the strip's edges may be wider than the strip shows.
        if (!span.empty() && (span.first == -m_margin || span.last == m_margin || y == 0 || y == rows - 1))
            return;
    }
    m_full = spans[static_cast<std::size_t>((row1 + row2) / 2)];
    if (m_full.empty())
        return;
    for (int y = higher + m_margin + 1; y < lower - m_margin; ++y)
        if (!(spans[static_cast<std::size_t>(y)] == m_full))
            return;
    for (int offset = -m_margin; offset <= m_margin; ++offset) {
        m_nearFirst.push_back(spans[static_cast<std::size_t>(row1 + offset)]);
        m_nearSecond.push_back(spans[static_cast<std::size_t>(row2 + offset)]);
    }
    m_valid = true;
}

bool VerticalLineStamp::fits(int row1, int row2) const
{
    if (!m_valid || std::abs(row1) > kFarRow || std::abs(row2) > kFarRow)
        return false;
    const int rise = m_upward ? row1 - row2 : row2 - row1;
    return rise > 2 * m_margin + 1;
}

VerticalLineStamp::Span VerticalLineStamp::at(int row1, int row2, int y) const
{
    if (std::abs(y - row1) <= m_margin)
        return m_nearFirst[static_cast<std::size_t>(y - row1 + m_margin)];
    if (std::abs(y - row2) <= m_margin)
        return m_nearSecond[static_cast<std::size_t>(y - row2 + m_margin)];
    if (y > std::min(row1, row2) && y < std::max(row1, row2))
        return m_full;
    return {};
}

void VerticalLineStamp::draw(QImage& image, int x, int row1, int row2, QRgb colour) const
{
    const int w = image.width(), h = image.height();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const auto paint = [&](int y, Span span) {
        const int x1 = std::max(x + span.first, 0), x2 = std::min(x + span.last, w - 1);
        if (x1 <= x2)
            std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + x1, x2 - x1 + 1, colour);
    };
    const int top = std::min(row1, row2), bottom = std::max(row1, row2);
    // The rounded ends row by row, straight from the spans near each end.
    const auto end = [&](int row, const std::vector<Span>& near) {
        for (int y = std::max(row - m_margin, 0); y <= std::min(row + m_margin, h - 1); ++y)
            paint(y, near[static_cast<std::size_t>(y - row + m_margin)]);
    };
    end(top, top == row1 ? m_nearFirst : m_nearSecond);
    // The full width between them: the same columns on every row, cut to the
    // picture once.
    const int first = std::max(top + m_margin + 1, 0), last = std::min(bottom - m_margin - 1, h - 1);
    const int x1 = std::max(x + m_full.first, 0), x2 = std::min(x + m_full.last, w - 1);
    if (first <= last && x1 <= x2)
        fillBlock(bits + first * stride + qsizetype{x1} * 4, stride, x2 - x1 + 1, last - first + 1, colour);
    end(bottom, bottom == row1 ? m_nearFirst : m_nearSecond);
}

bool VerticalLineStamp::samples(const QImage& image, int row1, int row2, int sample) const
{
    const int top = std::min(row1, row2), bottom = std::max(row1, row2);
    return fits(row1, row2) && sample > top + m_margin && sample < bottom - m_margin && sample >= 0 &&
           sample < image.height();
}

void VerticalLineStamp::drawRun(QImage& image, int row1, int row2, int sample, int count,
                                const std::function<Line(int)>& lineAt) const
{
    const int w = image.width(), h = image.height();
    const int top = std::min(row1, row2), bottom = std::max(row1, row2);
    struct Row {
        int y;
        Span span;
    };
    // Rows stamped line by line: the sample, and the rows near the ends where
    // a line is narrower than its full width. The other rows are copied.
    std::vector<Row> stamped{{sample, m_full}};
    std::vector<int> copied;
    for (int y = std::max(top - m_margin, 0); y <= std::min(bottom + m_margin, h - 1); ++y) {
        const Span span = at(row1, row2, y);
        if (y == sample || span.empty())
            continue;
        if (span == m_full)
            copied.push_back(y);
        else
            stamped.push_back({y, span});
    }

    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    std::vector<bool> covers(static_cast<std::size_t>(w), false);
    for (int k = 0; k < count; ++k) {
        const Line line = lineAt(k);
        for (const Row& row : stamped) {
            const int x1 = std::max(line.x + row.span.first, 0), x2 = std::min(line.x + row.span.last, w - 1);
            if (x1 <= x2)
                std::fill_n(reinterpret_cast<QRgb*>(bits + row.y * stride) + x1, x2 - x1 + 1, line.colour);
        }
        for (int c = std::max(line.x + m_full.first, 0); c <= std::min(line.x + m_full.last, w - 1); ++c)
            covers[static_cast<std::size_t>(c)] = true;
    }
    // The covered columns as runs, each copied whole.
    std::vector<std::pair<int, int>> runs;
    for (int c = 0; c < w; ++c) {
        if (!covers[static_cast<std::size_t>(c)])
            continue;
        if (!runs.empty() && runs.back().second == c)
            ++runs.back().second;
        else
            runs.emplace_back(c, c + 1);
    }
    const auto* source = reinterpret_cast<const QRgb*>(bits + sample * stride);
    for (const int y : copied) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        for (const auto& [first, end] : runs)
            std::copy(source + first, source + end, row + first);
    }
}

} // namespace vb
