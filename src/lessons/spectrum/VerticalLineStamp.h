#pragma once

// The pixels of a vertical line of a wide solid pen, as a surface draws it,
// written straight into its picture. A line's pixels depend only on its two
// rounded end rows, its column and the pen: every such line has the same
// rounded ends and the same full width between them, so one line drawn once on
// a blank strip tells them all. Graphs that draw thousands of them (spectrum
// fills, a grating's front view) save the surface's per-row work.

#include <QImage>

#include <vector>

namespace Decomposition_Prisme {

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

private:
    int m_margin = 0;
    bool m_upward = true;
    bool m_valid = false;
    Span m_full;
    std::vector<Span> m_nearFirst, m_nearSecond; // rows -margin..margin from each end
};

} // namespace Decomposition_Prisme
