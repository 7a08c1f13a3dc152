#pragma once

// Number conversions and texts with the rules the program's windows were written
// against: integers by halves to even, number texts with a blank for the sign,
// format patterns rounding halves away from zero, colour values laid out
// 0x00BBGGRR and sizes in twips.

#include <QChar>
#include <QColor>
#include <QRgb>
#include <QString>

#include <concepts>
#include <cstdint>

namespace vb {

// A colour value laid out 0x00BBGGRR (red in the low byte); -1 stands for "none".
// Values with the top bit set and an index in the low byte are system colours.
using Color = std::int32_t;

// ---- Integers -------------------------------------------------------------

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4). Values
// beyond the 16-bit range clamp to -32768 / 32767; NaN gives 0.
int CInt(double value);
// Same for the 32-bit range.
std::int32_t CLng(double value);
// Integer part toward zero (-2.7 -> -2).
double Fix(double value);
// Integer part toward minus infinity (-2.7 -> -3).
double Int(double value);

// ---- Reading a number from a text -------------------------------------------

// Blanks, tabs and line feeds are skipped wherever they stand; then an optional
// sign, digits, at most one "." and an optional exponent (E or D) are read up to
// the first character that can't continue the number. "&H" / "&O" start a
// hexadecimal / octal integer. A text that does not start with a number gives 0.
// The decimal point is always "." whatever the user's settings.
double Val(const QString& text);

// ---- Number texts -----------------------------------------------------------

// The plain number text: a blank before a number that is not negative, "." as
// the decimal point, no "0" before the point of a magnitude below 1
// (0.5 -> " .5", -0.25 -> "-.25"), 15 significant digits for a double and 7 for
// a single; exponent form from 1E+15 (1E+7 for a single) and below 1E-04.
QString Str(double value);
QString Str(float value);
template <std::integral T> QString Str(T value)
{
    return Str(static_cast<double>(value));
}

// A number written by a text conversion without a pattern: the same digits as
// Str, with the user's decimal separator, a "0" before the separator of a
// magnitude below 1 and no leading blank (1.5 -> "1,5" with a comma setting).
QString NumberText(double value);
QString NumberText(float value);
template <std::integral T> QString NumberText(T value)
{
    return NumberText(static_cast<double>(value));
}

// Upper-case hexadecimal digits without leading zeros; a negative value in the
// 32-bit range is written as its 32-bit two's complement (-1 -> "FFFFFFFF").
QString Hex(std::int64_t value);

// A number through a pattern of "0" (a digit always written) and "#" (a digit
// written only when significant), with an optional "." standing for the user's
// decimal separator: "##0", "###", "0", "000", "0.0", "0.00", "#0.0", "0.000"...
// Rounds halves away from zero on the number's decimal digits (15 significant
// digits for a double, 7 for a single). "###" of 0 is "". A result that rounds
// to zero carries no minus sign. Characters other than "0", "#" and "." before
// the first or after the last placeholder are copied as they stand.
QString Format(double value, const QString& pattern);
QString Format(float value, const QString& pattern);
template <std::integral T> QString Format(T value, const QString& pattern)
{
    return Format(static_cast<double>(value), pattern);
}

// The user's decimal separator used by Format and NumberText. Taken from the
// system locale on first use; the program may set it, tests fix it.
QChar decimalSeparator();
void setDecimalSeparator(QChar separator);

// ---- Colours ------------------------------------------------------------------

// Red, green and blue each clamped to 0..255, packed 0x00BBGGRR.
Color RGB(int r, int g, int b);

// System colours: the top bit set and the colour's index in the low byte. They
// resolve through the application's palette when converted.
inline constexpr Color vbScrollBars = static_cast<Color>(0x80000000u);
inline constexpr Color vbDesktop = static_cast<Color>(0x80000001u);
inline constexpr Color vbWindowBackground = static_cast<Color>(0x80000005u);
inline constexpr Color vbWindowText = static_cast<Color>(0x80000008u);
inline constexpr Color vbHighlight = static_cast<Color>(0x8000000Du);
inline constexpr Color vbHighlightText = static_cast<Color>(0x8000000Eu);
inline constexpr Color vbButtonFace = static_cast<Color>(0x8000000Fu);
inline constexpr Color vbButtonShadow = static_cast<Color>(0x80000010u);
inline constexpr Color vbGrayText = static_cast<Color>(0x80000011u);
inline constexpr Color vbButtonText = static_cast<Color>(0x80000012u);
inline constexpr Color vbInfoText = static_cast<Color>(0x80000017u);
inline constexpr Color vbInfoBackground = static_cast<Color>(0x80000018u);

// Common colour constants, 0x00BBGGRR.
inline constexpr Color vbBlack = 0x000000;
inline constexpr Color vbRed = 0x0000FF;
inline constexpr Color vbGreen = 0x00FF00;
inline constexpr Color vbYellow = 0x00FFFF;
inline constexpr Color vbBlue = 0xFF0000;
inline constexpr Color vbMagenta = 0xFF00FF;
inline constexpr Color vbCyan = 0xFFFF00;
inline constexpr Color vbWhite = 0xFFFFFF;

bool isSystemColor(Color c);
// A system colour resolved to its 0x00BBGGRR value; other values unchanged.
Color resolveColor(Color c);
// Opaque QRgb of a colour value (a system colour through the palette).
QRgb toQRgb(Color c);
// The colour value of a QRgb, alpha dropped.
Color fromQRgb(QRgb rgb);
QColor toQColor(Color c);
inline Color fromQColor(const QColor& c)
{
    return fromQRgb(c.rgb());
}

// ---- Twips --------------------------------------------------------------------

inline constexpr int TwipsPerPixel = 15;
// Twips to pixels, halves to even.
int twipsToPx(double twips);
double pxToTwips(int px);

} // namespace vb
