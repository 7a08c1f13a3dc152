#!/usr/bin/env python3
"""Generates the two measured-spectra tables of the solutions lessons.

The lessons carry two constant tables on one grid of 255 wavelengths: the
absorbance of twelve coloured solutions, and the absorbance of one solution at
six concentrations.  Only some rows and cells of the original measurements are
known (the "known" data below, copied verbatim into the output), together with
the features each column must keep: where its maxima, dips and second bands
lie, where it is exactly zero, its smallest values, and, for the dilutions,
their ratio to the stock solution.  The other cells are rebuilt here:

1. anchors per column: the known cells, the zero stretches and a few shape
   points (shoulders, band edges, points next to minima), chosen by hand;
2. monotone piecewise-cubic Hermite interpolation (Fritsch-Carlson) over the
   row index: it never overshoots its anchors, so maxima stay maxima, values
   stay non-negative and equal neighbouring anchors give a flat stretch;
   the dilutions are interpolated as a ratio to the stock solution, so that
   they keep its band shape, with their band ratios shifted by a constant
   found by bisection until the band mean ratio is the required one;
3. rounding as the instrument does: it read the transmittance T = 10^-A to
   0.01 %, and the absorbance is -log10(T) to eight decimals; a cell outside a
   zero stretch keeps T at 99.99 % at most, so it never becomes 0;
4. the known cells are written back verbatim, the zero stretches forced, and
   order relations that the rounding may have broken are repaired by one
   transmittance step;
5. every feature is checked (the same checks run in the C++ tests); the tool
   stops with an error rather than write a table that breaks one.

Usage: gen_absorbance_tables.py [output.cpp]
(default: src/tables/SpectralTablesData.cpp of the repository).  It reads no
data file: everything it starts from is written below.
The output is deterministic; run it again after changing an anchor.
"""

import math
import os
import sys

ROWS = 255


def wavelength_hundredths(r):
    # 400 + r * 201/128 nm, cut (never rounded up) to two decimals.
    return 40000 + (5025 * r) // 32


def wavelength(r):
    return wavelength_hundredths(r) / 100.0


def row_of(wl):
    h = round(wl * 100)
    for r in range(ROWS):
        if wavelength_hundredths(r) == h:
            return r
    raise ValueError("no row at %.2f nm" % wl)


def rows_between(wl_from, wl_to):
    return list(range(row_of(wl_from), row_of(wl_to) + 1))


# ---------------------------------------------------------------- known data

ABS_ROWS = {
    0: [0.16877031, 0.14399655, 0.33114835, 0.14236601, 0.29533481, 0.12188052, 0.34122568, 0.13436311,
        0.58838029, 0.40120949, 0.46750041, 0.34246611],
    32: [0.04866248, 0.00952795, 1.11520464, 0.27302842, 0.06003171, 0.00568285, 1.18976748, 0.45087407,
         1.20551195, 0.14327111, 1.35163999, 0.20978523],
    64: [0.48571795, 0, 0.25476902, 0.83743559, 0.03063069, 0, 1.28483264, 1.27327279, 0.83238733,
         0.21903497, 1.16941133, 0.74112337],
    95: [0.9905491, 0.00621119, 0, 0.90517962, 0.15608236, 0.09712721, 0.17999569, 1.05305673, 0.49880376,
         0.68172792, 0.27083521, 2.24412514],
    127: [0.11182051, 0.06545105, 0, 0.06889825, 0.80576325, 0.62251162, 0, 0.02149993, 0.88173527,
          1.49485002, 0.08932225, 0.36552273],
    159: [0.05467916, 0.25080496, 0, 0, 1.75696195, 1.1106983, 0, 0.00418937, 0.69897, 1.15490196,
          0.07628981, 0.07211659],
    191: [0.01551769, 0.62251162, 0, 0, 0.05394094, 0, 0, 0.00235155, 0.0292813, 0.06803389, 0.07473949,
          0.07753405],
    223: [0, 0.99697053, 0, 0, 0.00340078, 0, 0, 0.0009565, 0, 0.00348833, 0.07577242, 0.082232],
    242: [0, 1.1123827, 0, 0, 0.0051112, 0, 0, 0, 0, 0.0074023, 0.07473949, 0.08013775],
    254: [0, 1.14691047, 0, 0, 0.01399007, 0, 0.00379489, 0.00533098, 0.00445255, 0.01732181, 0.08581557,
          0.0893756],
}

# Column -> {row: value}: maxima, second bands and smallest values.
ABS_CELLS = {
    1: {85: 1.07314329, 97: 1.03292027},
    2: {241: 1.11125904, 253: 1.1511953},
    3: {35: 1.12726117},
    4: {83: 1.05650548},
    5: {155: 1.82973829, 234: 0.00043451},
    6: {150: 1.52870829, 18: 0.15552282},
    7: {57: 1.36151074},
    8: {75: 1.39469495},
    9: {38: 1.2069084, 142: 1.06550155},
    10: {142: 1.72584215},
    11: {49: 1.4202164, 50: 1.4202164, 175: 0.07216787},
    12: {99: 2.29242982, 100: 2.29242982, 162: 0.07180905},
}

# Column -> rows that hold exactly 0.
ABS_ZEROS = {
    1: rows_between(750.17, 798.85),
    2: [35, 38, 42, 46, 50, 54, 58, 61, 64, 68, 72, 76, 80, 85],
    3: rows_between(527.19, 798.85),
    4: rows_between(616.70, 798.85),
    6: rows_between(451.82, 503.64) + rows_between(699.92, 798.85),
    7: rows_between(590.00, 627.69) + rows_between(630.83, 655.96) + rows_between(666.95, 791.00),
    8: rows_between(754.89, 783.15),
    9: rows_between(723.48, 791.00),
}

# Shape anchors (row: absorbance), added to the known cells.
ABS_ANCHORS = {
    1: {16: .07, 48: .18, 75: .85, 91: .96, 110: .45, 140: .08, 175: .03, 210: .004, 222: .0005},
    2: {16: .05, 26: .0099, 33: .008, 40: .004, 48: .003, 60: .001, 75: .001, 90: .004, 98: .0095,
        99: .0105, 110: .03, 175: .42, 207: .82, 232: 1.07, 247: 1.13, 251: 1.145},
    3: {16: .62, 45: .95, 55: .6, 72: .06, 78: .005, 80: .0004},
    4: {16: .17, 48: .5, 75: 1.0, 90: .99, 110: .45, 134: .005, 137: .0004},
    5: {16: .14, 48: .032, 56: .025, 80: .06, 110: .35, 140: 1.3, 150: 1.75, 170: .9, 180: .25, 205: .012,
        230: .0012, 238: .0012},
    6: {10: .145, 26: .08, 67: .0004, 72: .006, 80: .03, 110: .25, 140: 1.25, 170: .4, 180: .05, 188: .003,
        190: .0004},
    7: {16: .75, 45: 1.31, 80: .75, 105: .05, 115: .006, 120: .0004, 146: .0003, 164: .0002, 166: .0006,
        169: .0002, 250: .0004, 252: .0021},
    8: {16: .25, 48: .8, 85: 1.3, 110: .3, 225: .0003, 245: .0005},
    9: {16: .95, 48: 1.1, 80: .55, 105: .55, 175: .25, 200: .004, 205: .0003, 250: .0005, 252: .002},
    10: {16: .22, 45: .13, 80: .4, 110: 1.05, 175: .4, 205: .012, 232: .0025},
    11: {16: .9, 42: 1.41, 58: 1.39, 80: .65, 110: .12},
    12: {16: .25, 48: .35, 80: 1.5, 90: 2.1, 105: 2.1, 115: 1.2, 140: .12, 150: .08, 170: .074},
}

BEER_ROWS = {
    0: [0.12534427, 0.14892519, 0.08942895, 0.09151498, 0.04978123, 0.03706271],
    32: [0.02877055, 0.06706986, 0.02081597, 0.03484535, 0.02410886, 0.01103993],
    64: [0.33761998, 0.30181243, 0.18782223, 0.14539036, 0.05933413, 0.03114363],
    83: [0.71130374, 0.59636481, 0.3910463, 0.28433086, 0.10796108, 0.05779346],
    85: [0.75276345, 0.62948691, 0.4160082, 0.30207356, 0.11543119, 0.062031],
    86: [0.75055704, 0.62653628, 0.41544264, 0.30137757, 0.11565785, 0.06238182],
    92: [0.64187471, 0.53895191, 0.34872199, 0.25602013, 0.09794269, 0.05178271],
    95: [0.6920763, 0.57921938, 0.37602749, 0.27368039, 0.1031983, 0.055172],
    97: [0.7235382, 0.60537324, 0.39577395, 0.287182, 0.10812817, 0.05848857],
    98: [0.72262003, 0.60414962, 0.39718066, 0.28743447, 0.10784972, 0.05873709],
    127: [0.06777999, 0.08349341, 0.03555179, 0.03287342, 0.01215505, 0.00563885],
    159: [0.02872415, 0.04793441, 0.01202108, 0.01682493, 0.00541892, 0.00270101],
    191: [0.00621119, 0.02682595, 0, 0.0070049, 0.00392635, 0.00187149],
    223: [0, 0.01986022, 0, 0.00480371, 0.00577086, 0.00467199],
    242: [0, 0.01309397, 0, 0, 0.00034757, 0.00174066],
    254: [0, 0.01736701, 0, 0, 0.00427708, 0.00366348],
}

BEER_CELLS = {
    1: {192: 0.00585889, 201: 0.00047799},
    2: {202: 0.02264227, 238: 0.01175328},
    3: {189: 0.00013031},
    4: {239: 0.0002172, 251: 0.00047799},
    5: {241: 0.00017375},
    6: {172: 0.00104356, 173: 0.00104356},
}

BEER_ZEROS = {
    1: list(range(202, 255)),
    3: list(range(190, 255)),
    4: list(range(240, 251)) + list(range(252, 255)),
}

BEER_C1_ANCHORS = {16: .06, 24: .035, 40: .05, 50: .15, 58: .25, 61: .29, 62: .305, 72: .5, 80: .66,
                   105: .55, 112: .38, 116: .305, 117: .28, 121: .18, 140: .045, 175: .015, 196: .003,
                   200: .0008}

# The band where the stock solution absorbs at least 0.3, and the ratio of each
# dilution to it there: (mean, smallest, largest), to three decimals.
BAND = range(62, 117)
BAND_RATIO = {2: (0.856, 0.835, 0.901), 3: (0.550, 0.539, 0.567), 4: (0.407, 0.395, 0.437),
              5: (0.158, 0.149, 0.186), 6: (0.084, 0.078, 0.103)}

# Ratio anchors inside the band; those at the free rows 70, 76, 103, 108, 110
# and 116 move together to give the band mean.
BAND_RATIO_ANCHORS = {
    2: {62: .901, 70: .86, 76: .845, 89: .838, 103: .85, 110: .87, 116: .885},
    3: {62: .567, 70: .553, 76: .55, 89: .548, 103: .545, 108: .539, 116: .55},
    4: {62: .437, 70: .415, 76: .405, 89: .40, 103: .405, 110: .415, 116: .425},
    5: {62: .186, 70: .165, 76: .158, 89: .153, 103: .155, 110: .165, 116: .175},
    6: {62: .103, 70: .088, 76: .084, 89: .082, 103: .079, 108: .078, 116: .082},
}
BAND_SHIFTED_ROWS = (70, 76, 103, 110, 116)

# Ratio anchors outside the band (column 4 is column 3 times the factor g).
OUTER_RATIO_ANCHORS = {
    2: {16: 1.6, 45: 1.15, 50: 1.05, 54: 1.012, 55: .99, 58: .95, 61: .915, 117: .90, 120: .95, 123: .99,
        124: 1.01, 140: 1.4, 175: 2.5},
    3: {16: .72, 45: .66, 55: .62, 61: .575, 117: .55, 140: .48, 175: .2},
    5: {16: .6, 45: .5, 55: .3, 61: .2, 117: .18, 140: .18, 175: .3},
    6: {16: .33, 45: .25, 55: .15, 61: .11, 117: .085, 140: .09, 175: .2},
}
C4_OVER_C3 = {16: 1.3, 38: 1.1, 41: 1.006, 42: .994, 50: .9, 55: .85, 61: .78, 117: .80, 122: .88, 131: .96,
              136: .994, 137: 1.006, 145: 1.15, 175: 1.4}

# Where the ratio model ends and the red end is interpolated directly.
RATIO_END = {2: 191, 3: 159, 4: 191, 5: 191, 6: 159}
RED_END_ANCHORS = {
    2: {196: .0245, 210: .021, 230: .016, 236: .0125, 240: .0122, 248: .0148},
    3: {165: .008, 175: .003, 183: .0009, 187: .0003},
    4: {200: .006, 210: .0055, 230: .0025, 236: .0008},
    5: {200: .0045, 210: .0052, 230: .0035, 236: .0014, 240: .00023, 248: .0018},
    6: {165: .0018, 170: .00115, 174: .00115, 180: .0014, 200: .0025, 210: .0038, 230: .0036, 248: .0025},
}

# Rows where a dilution absorbs more than a stronger solution (measured, not
# derived: the dilutions scatter more light outside the band).
C2_ABOVE_C1 = set(range(0, 55)) | set(range(124, 255))
C4_ABOVE_C3 = set(range(0, 42)) | set(range(137, 240)) | {251}


# ---------------------------------------------------------- interpolation

def pchip(anchors):
    """Fritsch-Carlson monotone cubic through {row: value}, evaluated on every row."""
    xs = sorted(anchors)
    ys = [anchors[x] for x in xs]
    n = len(xs)
    h = [xs[i + 1] - xs[i] for i in range(n - 1)]
    d = [(ys[i + 1] - ys[i]) / h[i] for i in range(n - 1)]
    m = [0.0] * n
    for i in range(1, n - 1):
        if d[i - 1] * d[i] > 0:
            w1 = 2 * h[i] + h[i - 1]
            w2 = h[i] + 2 * h[i - 1]
            m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i])
    if n > 1:
        m[0] = end_slope(h[0], h[1] if n > 2 else h[0], d[0], d[1] if n > 2 else d[0])
        m[-1] = end_slope(h[-1], h[-2] if n > 2 else h[-1], d[-1], d[-2] if n > 2 else d[-1])
    out = [0.0] * ROWS
    j = 0
    for r in range(ROWS):
        if r <= xs[0]:
            out[r] = ys[0]
            continue
        if r >= xs[-1]:
            out[r] = ys[-1]
            continue
        while xs[j + 1] < r:
            j += 1
        t = (r - xs[j]) / h[j]
        h00 = (1 + 2 * t) * (1 - t) ** 2
        h10 = t * (1 - t) ** 2
        h01 = t * t * (3 - 2 * t)
        h11 = t * t * (t - 1)
        out[r] = h00 * ys[j] + h10 * h[j] * m[j] + h01 * ys[j + 1] + h11 * h[j] * m[j + 1]
    return out


def end_slope(h0, h1, d0, d1):
    m = ((2 * h0 + h1) * d0 - h0 * d1) / (h0 + h1)
    if m * d0 <= 0:
        return 0.0
    if d0 * d1 <= 0 and abs(m) > abs(3 * d0):
        return 3 * d0
    return m


# ---------------------------------------------------------------- rounding

def to_t(a):
    return 10.0 ** (-a)


def from_t(t):
    return round(-math.log10(t), 8)


def quantise(a):
    """Rounds an absorbance as the instrument reads it: T to 0.0001, never 1."""
    t = round(to_t(max(a, 0.0)), 4)
    t = min(max(t, 0.0001), 0.9999)
    return from_t(t)


def t_step(a, steps):
    """The absorbance one or more transmittance steps away (positive: more absorbance)."""
    t = round(to_t(a), 4) - 0.0001 * steps
    t = min(max(t, 0.0001), 0.9999)
    return from_t(t)


# ------------------------------------------------------------ building

def build_absorbance():
    cols = {}
    for c in range(1, 13):
        anchors = dict(ABS_ANCHORS[c])
        for r, vals in ABS_ROWS.items():
            anchors[r] = vals[c - 1]
        anchors.update(ABS_CELLS[c])
        zeros = set(ABS_ZEROS.get(c, []))
        if c != 2:  # the scattered zeros of column 2 lie inside a low noise floor
            for r in zeros:
                anchors[r] = 0.0
        curve = pchip(anchors)
        col = [quantise(v) for v in curve]
        for r in zeros:
            col[r] = 0.0
        for r, v in anchors.items():
            if r in known_abs_cells(c):
                col[r] = v
        cols[c] = col
    return cols


def known_abs_cells(c):
    cells = {r: vals[c - 1] for r, vals in ABS_ROWS.items()}
    cells.update(ABS_CELLS[c])
    return cells


def known_beer_cells(c):
    cells = {r: vals[c - 1] for r, vals in BEER_ROWS.items()}
    cells.update(BEER_CELLS[c])
    cells[92] = BEER_ROWS[92][c - 1]
    return cells


def stock_curve():
    anchors = dict(BEER_C1_ANCHORS)
    anchors.update(known_beer_cells(1))
    for r in BEER_ZEROS[1]:
        anchors[r] = 0.0
    return pchip(anchors)


def dilution_curve(c, c1, shift, c3=None):
    """Continuous curve of dilution column c (2..6) with its band anchors shifted.

    Column 4 follows column 3 (the continuous curve `c3`) times a factor
    outside the band, which sets where it absorbs more than column 3.
    """
    known = known_beer_cells(c)
    stock = known_beer_cells(1)
    end = RATIO_END[c]
    band = {r: v + (shift if r in BAND_SHIFTED_ROWS else 0.0) for r, v in BAND_RATIO_ANCHORS[c].items()}
    if c == 4:
        band.update({r: v / stock[r] for r, v in known.items() if r in BAND})
        band_ratio = pchip(band)
        g_anchors = dict(C4_OVER_C3)
        k3 = known_beer_cells(3)
        g_anchors.update({r: v / k3[r] for r, v in known.items() if r <= end and k3.get(r, 0) > 0
                          and r not in BAND})
        g = pchip(g_anchors)
        out = [band_ratio[r] * c1[r] if r in BAND else c3[r] * g[r] for r in range(ROWS)]
    else:
        ratio_anchors = dict(OUTER_RATIO_ANCHORS[c])
        ratio_anchors.update(band)
        for r, v in known.items():
            if r <= end and stock.get(r, c1[r]) > 0:
                ratio_anchors[r] = v / stock.get(r, c1[r])
        ratio_anchors = {r: v for r, v in ratio_anchors.items() if r <= end}
        ratio = pchip(ratio_anchors)
        out = [ratio[r] * c1[r] for r in range(ROWS)]
    # The red end, where the stock solution fades to zero, directly.
    red = dict(RED_END_ANCHORS[c])
    red.update({r: v for r, v in known.items() if r >= end})
    for r in BEER_ZEROS.get(c, []):
        red[r] = 0.0
    red_curve = pchip(red)
    for r in range(end, ROWS):
        out[r] = red_curve[r]
    return out


def build_beer():
    c1_curve = stock_curve()
    cols = {1: finish_beer(1, c1_curve)}
    c1 = cols[1]
    curves = {}
    for c in range(2, 7):
        target = BAND_RATIO[c][0]
        lo, hi = -0.05, 0.05
        for _ in range(50):
            mid = (lo + hi) / 2
            col = finish_beer(c, dilution_curve(c, c1_curve, mid, curves.get(3)))
            mean = sum(col[r] / c1[r] for r in BAND) / len(BAND)
            if mean < target:
                lo = mid
            else:
                hi = mid
        curves[c] = dilution_curve(c, c1_curve, (lo + hi) / 2, curves.get(3))
        cols[c] = finish_beer(c, curves[c])
    return cols


def finish_beer(c, curve):
    col = [quantise(v) for v in curve]
    for r in BEER_ZEROS.get(c, []):
        col[r] = 0.0
    for r, v in known_beer_cells(c).items():
        col[r] = v
    return col


# ------------------------------------------------------------- repairs

def repair_strict_max(col, keep_rows, rows, known):
    """Lowers, by transmittance steps, cells of `rows` that reach the maximum at `keep_rows`."""
    top = col[keep_rows[0]]
    for r in rows:
        if r in keep_rows or r in known:
            continue
        while col[r] >= top:
            col[r] = t_step(col[r], -1)


def repair_strict_min(col, keep_rows, rows, known):
    low = col[keep_rows[0]]
    for r in rows:
        if r in keep_rows or r in known or col[r] == 0:
            continue
        while col[r] <= low:
            col[r] = t_step(col[r], +1)


def repair_absorbance(cols):
    maxima = {1: [85], 2: [241], 3: [35], 4: [83], 5: [155], 6: [150], 7: [57], 8: [75], 9: [38], 10: [142],
              11: [49, 50], 12: [99, 100]}
    for c, keep in maxima.items():
        repair_strict_max(cols[c], keep, range(0, 242), known_abs_cells(c))
    repair_strict_max(cols[1], [97], range(90, 242), known_abs_cells(1))
    repair_strict_max(cols[6], [18], range(0, 33), known_abs_cells(6))
    repair_strict_max(cols[9], [142], range(80, 242), known_abs_cells(9))
    repair_strict_max(cols[2], [253], range(0, 255), known_abs_cells(2))
    repair_strict_min(cols[5], [234], range(0, 255), known_abs_cells(5))
    repair_strict_min(cols[11], [175], range(0, 255), known_abs_cells(11))
    repair_strict_min(cols[12], [162], range(0, 255), known_abs_cells(12))
    col2 = cols[2]
    for r in range(ROWS):
        if r in known_abs_cells(2) or col2[r] == 0:
            continue
        if 440 <= wavelength(r) <= 555:
            while col2[r] >= 0.01:
                col2[r] = t_step(col2[r], -1)
        else:
            while col2[r] < 0.01:
                col2[r] = t_step(col2[r], +1)


def repair_beer(cols):
    for c in range(1, 7):
        known = known_beer_cells(c)
        main = 85 if c <= 4 else 86
        second = {1: 97, 2: 97, 3: 98, 4: 98, 5: 97, 6: 98}[c]
        repair_strict_max(cols[c], [main], range(0, 255), known)
        repair_strict_max(cols[c], [second], range(92, 255), known)
    repair_strict_min(cols[1], [201], range(0, 255), known_beer_cells(1))
    repair_strict_min(cols[2], [238], range(0, 255), known_beer_cells(2))
    repair_strict_min(cols[3], [189], range(0, 255), known_beer_cells(3))
    repair_strict_min(cols[5], [241], range(0, 255), known_beer_cells(5))
    repair_strict_min(cols[6], [172, 173], range(0, 255), known_beer_cells(6))
    # Order relations between a dilution and the stronger solution.
    for (weak, strong, above) in ((2, 1, C2_ABOVE_C1), (4, 3, C4_ABOVE_C3)):
        kw, ks = known_beer_cells(weak), known_beer_cells(strong)
        for r in range(ROWS):
            if r in kw and r in ks:
                continue
            w, s = cols[weak], cols[strong]
            if r in above:
                while w[r] <= s[r]:
                    if r not in kw:
                        w[r] = t_step(w[r], +1)
                    else:
                        s[r] = t_step(s[r], -1)
            else:
                while w[r] > s[r]:
                    if r not in kw:
                        w[r] = t_step(w[r], -1)
                    else:
                        s[r] = t_step(s[r], +1)


# ----------------------------------------------------------------- checks

class Checker:
    def __init__(self):
        self.failures = []

    def expect(self, ok, what):
        if not ok:
            self.failures.append(what)


def strict_max_at(col, keep, rows):
    top = col[keep[0]]
    return all(col[k] == top for k in keep) and all(col[r] < top for r in rows if r not in keep)


def strict_min_at(col, keep, rows, nonzero=True):
    low = col[keep[0]]
    return all(col[k] == low for k in keep) and all(
        col[r] > low for r in rows if r not in keep and not (nonzero and col[r] == 0))


def eight_decimals(v):
    return abs(v * 1e8 - round(v * 1e8)) < 1e-4


def check_absorbance(cols, ck):
    for c in range(1, 13):
        col = cols[c]
        ck.expect(all(v >= 0 and eight_decimals(v) for v in col), "abs c%d values" % c)
        for r, v in known_abs_cells(c).items():
            ck.expect(col[r] == v, "abs c%d known row %d" % (c, r))
    maxima = {1: [85], 2: [241], 3: [35], 4: [83], 5: [155], 6: [150], 7: [57], 8: [75], 9: [38], 10: [142],
              11: [49, 50], 12: [99, 100]}
    for c, keep in maxima.items():
        ck.expect(strict_max_at(cols[c], keep, range(0, 242)), "abs c%d main maximum" % c)
    ck.expect(strict_max_at(cols[1], [97], range(90, 242)) and cols[1][96] < cols[1][97], "abs c1 second max")
    ck.expect(strict_max_at(cols[6], [18], range(0, 33)), "abs c6 small band")
    ck.expect(strict_max_at(cols[9], [142], range(80, 242)), "abs c9 second band")
    ck.expect(strict_max_at(cols[2], [253], range(0, 255)), "abs c2 column maximum")
    zeros = 0
    for c in range(1, 13):
        z = [r for r in range(ROWS) if cols[c][r] == 0]
        zeros += len(z)
        if c == 2:
            ck.expect(z == ABS_ZEROS[2], "abs c2 zeros")
        else:
            ck.expect(z == sorted(ABS_ZEROS.get(c, [])), "abs c%d zeros" % c)
    ck.expect(zeros == 620, "abs zero count %d" % zeros)
    for c, r in ((5, 234), (11, 175), (12, 162)):
        ck.expect(strict_min_at(cols[c], [r], range(ROWS), nonzero=False), "abs c%d smallest" % c)
    ck.expect(max(max(cols[c]) for c in cols) == 2.29242982, "abs table maximum")
    for r in range(ROWS):
        if cols[2][r] == 0:
            continue
        low = cols[2][r] < 0.01
        ck.expect(low == (440 <= wavelength(r) <= 555), "abs c2 low band at row %d" % r)


def check_beer(cols, ck):
    for c in range(1, 7):
        col = cols[c]
        ck.expect(all(v >= 0 and eight_decimals(v) for v in col), "beer c%d values" % c)
        for r, v in known_beer_cells(c).items():
            ck.expect(col[r] == v, "beer c%d known row %d" % (c, r))
        main = 85 if c <= 4 else 86
        second = {1: 97, 2: 97, 3: 98, 4: 98, 5: 97, 6: 98}[c]
        ck.expect(strict_max_at(col, [main], range(ROWS)), "beer c%d main maximum" % c)
        ck.expect(strict_max_at(col, [second], range(92, ROWS)), "beer c%d second maximum" % c)
        ck.expect(all(col[r] > col[92] for r in range(main, second + 1) if r != 92), "beer c%d dip" % c)
        ck.expect(col[second - 1] < col[second] and col[second + 1] < col[second], "beer c%d local" % c)
    ck.expect(max(max(cols[c]) for c in cols) == 0.75276345, "beer table maximum")
    zeros = 0
    for c in range(1, 7):
        z = [r for r in range(ROWS) if cols[c][r] == 0]
        zeros += len(z)
        ck.expect(z == BEER_ZEROS.get(c, []), "beer c%d zeros" % c)
    ck.expect(zeros == 132, "beer zero count")
    ck.expect(strict_min_at(cols[1], [201], range(ROWS)), "beer c1 smallest non-zero")
    ck.expect(strict_min_at(cols[2], [238], range(ROWS), nonzero=False), "beer c2 smallest")
    ck.expect(strict_min_at(cols[3], [189], range(ROWS)), "beer c3 smallest non-zero")
    ck.expect(strict_min_at(cols[5], [241], range(ROWS), nonzero=False), "beer c5 smallest")
    ck.expect(strict_min_at(cols[6], [172, 173], range(ROWS), nonzero=False), "beer c6 smallest")
    ck.expect([r for r in range(ROWS) if cols[1][r] >= 0.3] == list(BAND), "beer c1 band")
    for c, (mean, lo, hi) in BAND_RATIO.items():
        ratios = [cols[c][r] / cols[1][r] for r in BAND]
        m = sum(ratios) / len(ratios)
        ck.expect(round(m, 3) == mean and round(min(ratios), 3) == lo and round(max(ratios), 3) == hi,
                  "beer c%d ratio %.4f %.4f %.4f" % (c, m, min(ratios), max(ratios)))
    n21 = sum(1 for r in range(ROWS) if cols[2][r] > cols[1][r])
    n43 = sum(1 for r in range(ROWS) if cols[4][r] > cols[3][r])
    ck.expect(n21 == 186, "beer c2 > c1 in %d rows" % n21)
    ck.expect(n43 == 146, "beer c4 > c3 in %d rows" % n43)
    check_line_end(cols, ck)


def check_line_end(cols, ck):
    # The plot against concentration ends its fitted line on the top of the frame
    # when the line passes above it; that needs a positive slope there.
    fractions = [1.0, 0.8, 0.6, 0.4, 0.2, 0.1]
    bad = 0
    for lam in range(400, 781):
        r = next(i for i in range(ROWS) if abs(wavelength(i) - lam) < 1)
        for mask in range(1, 64):
            for l in (0.5, 1.0, 1.5):
                xs = [fractions[k] for k in range(6) if mask >> k & 1] + [0.0]
                ys = [l * cols[k + 1][r] for k in range(6) if mask >> k & 1] + [0.0]
                n = len(xs)
                xm, ym = sum(xs) / n, sum(ys) / n
                sxx = sum((x - xm) ** 2 for x in xs)
                sxy = sum((x - xm) * (y - ym) for x, y in zip(xs, ys))
                a = sxy / sxx
                b = ym - a * xm
                for amax10 in range(1, 13):
                    if a + b > amax10 / 10 and a <= 0:
                        bad += 1
    ck.expect(bad == 0, "line end with a non-positive slope in %d cases" % bad)


# ---------------------------------------------------------------- output

def literal(v):
    if v == 0:
        return "0.0"
    s = repr(round(v, 8))
    assert float(s) == v
    return s


HEADER = """\
// Generated by tools/gen_absorbance_tables.py: do not edit by hand; change the
// tool's anchors and run it again.
//
// Decadic absorbances measured between 400.00 and 798.85 nm on a grid of 255
// rows (row r at 400 + r * 201/128 nm cut to two decimals), for a 1 cm cell.
// The cells known from the measurements are copied verbatim; the others are
// rebuilt by monotone interpolation and rounded as the spectrophotometer reads
// (transmittance to 0.01 %, absorbance to eight decimals).

#include "lessons/solutions/SpectralTablesData.h"

namespace solutions {
"""


def emit(path, abs_cols, beer_cols):
    out = [HEADER]
    out.append("// Twelve coloured solutions, in the order of the absorbance lesson's list.")
    out.append("const double kAbsorbanceCells[kSpectralRows][kAbsorbanceColumns] = {")
    for r in range(ROWS):
        out.append("    {" + ", ".join(literal(abs_cols[c][r]) for c in range(1, 13)) + "},  // %.2f" % wavelength(r))
    out.append("};")
    out.append("")
    out.append("// One solution at 100, 80, 60, 40, 20 and 10 % of its stock concentration.")
    out.append("const double kBeerLambertCells[kSpectralRows][kBeerLambertColumns] = {")
    for r in range(ROWS):
        out.append("    {" + ", ".join(literal(beer_cols[c][r]) for c in range(1, 7)) + "},  // %.2f" % wavelength(r))
    out.append("};")
    out.append("")
    out.append("} // namespace solutions")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "src", "tables", "SpectralTablesData.cpp")
    abs_cols = build_absorbance()
    repair_absorbance(abs_cols)
    beer_cols = build_beer()
    repair_beer(beer_cols)
    ck = Checker()
    check_absorbance(abs_cols, ck)
    check_beer(beer_cols, ck)
    if ck.failures:
        for f in ck.failures:
            print("FAILED:", f, file=sys.stderr)
        return 1
    emit(path, abs_cols, beer_cols)
    print("wrote", os.path.normpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
