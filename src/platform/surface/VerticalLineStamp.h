#pragma once

// The pixels of a vertical line of a wide solid pen, as a surface draws it,
// written straight into its picture. A line's pixels depend only on its two
// rounded end rows, its column and the pen: every such line has the same
// rounded ends and the same full width between them, so one line drawn once on
// a blank strip tells them all. Graphs that draw thousands of them (spectrum
// fills, a grating's front view) save the surface's per-row work.

#include <QImage>

#include <functional>
#include <vector>

namespace vb {

class VerticalLineStamp {
public:
    // The columns a line fills in one row, relative to its own pixel column;
    // first beyond last for none.
    struct Span {
        int first = 1, last = 0;
        bool empty() const { return first > last; }
        bool operator==(const Span&) const = default;
    };

    // Lines of a solid pen `width` (more than 1) pixels wide, drawn from a
    // lower row up to a higher one on the screen when `upward`, else down.
    VerticalLineStamp(int width, bool upward);

    // False when the strip did not show a line of the expected shape: then
    // lines are to be drawn by the surface.
    bool valid() const { return m_valid; }
    // Whether a line from row1 to row2 (the surface's rounded rows) can be
    // stamped: it runs the stamp's way and its ends are far enough apart.
    bool fits(int row1, int row2) const;
    // Rows a line's pixels reach beyond its end rows.
    int margin() const { return m_margin; }
    // The columns of row y of a line from row1 to row2 (one that fits).
    Span at(int row1, int row2, int y) const;
    // The full width between the ends.
    Span full() const { return m_full; }
    // The line at pixel column x from row1 to row2 (one that fits) in
    // `colour`, what the surface's Line draws, cut to the picture.
    void draw(QImage& image, int x, int row1, int row2, QRgb colour) const;

    // A line to draw among others: its pixel column, rounded rows (a line
    // that fits) and colour.
    struct Stripe {
        int x, row1, row2;
        QRgb colour;
    };
    // The stripes drawn in turn, each as `draw` draws it, with the pixels of
    // drawing them one by one. Neighbouring stripes share the rows where all
    // of them are at full width: those rows are written across the stripes
    // row by row, a few cache lines per row instead of a line per stripe.
    void drawAll(QImage& image, const std::vector<Stripe>& stripes) const;

    // A line of a run: its pixel column and colour.
    struct Line {
        int x;
        QRgb colour;
    };
    // `count` lines all from row1 to row2 (lines that fit), `lineAt(k)` asked
    // for line k just before it is drawn, with the lines so far finished on
    // row `sample` (a row between the rounded ends, inside the picture). Every
    // row between the ends is the same under the lines, so each line is
    // stamped only near its ends and on `sample`, which is then copied over
    // the other rows of full width on the columns the lines cover: the pixels
    // of every line drawn whole in turn.
    void drawRun(QImage& image, int row1, int row2, int sample, int count,
                 const std::function<Line(int)>& lineAt) const;
    // Whether `sample` can serve drawRun for lines from row1 to row2.
    bool samples(const QImage& image, int row1, int row2, int sample) const;

private:
    // `draw` leaving out rows skipFirst..skipLast, rows where the line is at
    // full width.
    void drawOutside(QImage& image, const Stripe& line, int skipFirst, int skipLast) const;

    int m_margin = 0;
    bool m_upward = true;
    bool m_valid = false;
    Span m_full;
    std::vector<Span> m_nearFirst, m_nearSecond; // rows -margin..margin from each end
};

} // namespace vb
