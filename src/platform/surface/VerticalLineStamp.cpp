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
    drawOutside(image, {x, row1, row2, colour}, 1, 0);
}

void VerticalLineStamp::drawOutside(QImage& image, const Stripe& line, int skipFirst, int skipLast) const
{
    const int w = image.width(), h = image.height();
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int x = line.x, row1 = line.row1, row2 = line.row2;
    const QRgb colour = line.colour;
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
    const auto block = [&](int from, int to) {
        if (from <= to && x1 <= x2)
            fillBlock(bits + from * stride + qsizetype{x1} * 4, stride, x2 - x1 + 1, to - from + 1, colour);
    };
    if (skipFirst > skipLast) {
        block(first, last);
    } else {
        block(first, std::min(last, skipFirst - 1));
        block(std::max(first, skipLast + 1), last);
    }
    end(bottom, bottom == row1 ? m_nearFirst : m_nearSecond);
}

namespace {

// Rows first..last of stripes `count` pixels wide from the columns `at`: each
// row written stripe after stripe, so a pixel two stripes share ends in the
// later one's colour, as drawn one by one.
template <int Count>
void fillAcrossRows(uchar* bits, qsizetype stride, int first, int last,
                    const std::vector<std::pair<int, QRgb>>& at)
{
    for (int y = first; y <= last; ++y) {
        auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
        for (const auto& [x, colour] : at) {
            // Copies, so that the stores cannot be taken to change them.
            QRgb* const to = row + x;
            const QRgb c = colour;
            for (int i = 0; i < Count; ++i)
                to[i] = c;
        }
    }
}

template <int... Counts>
void fillAcrossOf(std::integer_sequence<int, Counts...>, uchar* bits, qsizetype stride, int first, int last,
                  int count, const std::vector<std::pair<int, QRgb>>& at)
{
    const bool fixed =
        ((count == Counts + 1 ? (fillAcrossRows<Counts + 1>(bits, stride, first, last, at), true) : false) ||
         ...);
    if (!fixed)
        for (int y = first; y <= last; ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            for (const auto& [x, colour] : at)
                std::fill_n(row + x, count, colour);
        }
}

} // namespace

void VerticalLineStamp::drawAll(QImage& image, const std::vector<Stripe>& stripes) const
{
    if (stripes.empty())
        return;
    const int w = image.width(), h = image.height();
    const int count = m_full.last - m_full.first + 1;
    // The rows where a stripe is at full width inside the picture, and
    // whether its full width lies inside the picture.
    const auto fullRows = [&](const Stripe& s) {
        return std::pair{std::max(std::min(s.row1, s.row2) + m_margin + 1, 0),
                         std::min(std::max(s.row1, s.row2) - m_margin - 1, h - 1)};
    };
    const auto inside = [&](const Stripe& s) { return s.x + m_full.first >= 0 && s.x + m_full.last < w; };
    // Groups of a few neighbours whose full rows overlap well: a group
    // stops growing when the next stripe would cut its shared rows by more
    // than a quarter. Few neighbours keep a row's stores within a few cache
    // lines.
    constexpr std::size_t kGroup = 16;
    constexpr int kFewRows = 8;
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    std::vector<std::pair<int, QRgb>> at;
    std::size_t k = 0;
    while (k < stripes.size()) {
        auto [first, last] = fullRows(stripes[k]);
        std::size_t end = k + 1;
        if (inside(stripes[k]) && last - first + 1 >= kFewRows) {
            for (; end < stripes.size() && end - k < kGroup && inside(stripes[end]); ++end) {
                const auto [f, l] = fullRows(stripes[end]);
                const int shared = std::min(last, l) - std::max(first, f) + 1;
                if (shared < kFewRows || 4 * shared < 3 * (last - first + 1))
                    break;
                first = std::max(first, f);
                last = std::min(last, l);
            }
        }
        if (end - k == 1) {
            drawOutside(image, stripes[k], 1, 0);
            k = end;
            continue;
        }
        // Every stripe of the group outside the shared rows, then the shared
        // rows across the group: no pixel is written by both passes, and each
        // keeps the stripes' order.
        at.clear();
        for (std::size_t j = k; j < end; ++j) {
            drawOutside(image, stripes[j], first, last);
            at.emplace_back(stripes[j].x + m_full.first, stripes[j].colour);
        }
        fillAcrossOf(std::make_integer_sequence<int, 16>{}, bits, stride, first, last, count, at);
        k = end;
    }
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
