/*
 * Converts numbers to and from texts, integers, packed colours and pixel sizes. Number texts go
 * through a Decimal, the significant digits and decimal exponent that toDecimal takes from
 * std::to_chars. plainText lays it out for Str and NumberText, while Format first rounds the
 * Decimal with roundAwayFromZero and then writes it through its pattern. Val gathers the
 * characters it accepts into an ASCII string for std::from_chars. NumberText and Format read one
 * stored decimal separator.
 */
#include "platform/numeric/Numeric.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPalette>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace vb {

// ---- Integers -------------------------------------------------------------

namespace {

template <typename Int> Int roundClamped(double value)
{
    if (std::isnan(value))
        return 0;
    const double r = std::nearbyint(value); // halves to even under the default rounding mode
    // The comparison is made in double before the cast, which keeps the cast in range; both types'
    // limits are exact in a double. CInt(40000.4) rounds to 40000, which is at least 32767, so it
    // gives 32767.
    if (r <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    if (r >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}

} // namespace

int CInt(double value)
{
    return roundClamped<std::int16_t>(value);
}

std::int32_t CLng(double value)
{
    return roundClamped<std::int32_t>(value);
}

double Fix(double value)
{
    return std::trunc(value);
}

double Int(double value)
{
    return std::floor(value);
}

// ---- Reading a number from a text -------------------------------------------

namespace {

int digitValue(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    // 99 exceeds every radix used (8 or 16), so any other character ends the digits in
    // readRadixInteger.
    return 99;
}

// There is no sign, and the value accumulates in a double: "&HFFFF" is 65535, "&H1G" is 1, and
// "&H" alone is 0.
double readRadixInteger(const QString& s, qsizetype from, int radix)
{
    double value = 0;
    for (qsizetype i = from; i < s.size(); ++i) {
        const int digit = digitValue(s.at(i));
        if (digit >= radix)
            break;
        value = value * radix + digit;
    }
    return value;
}

} // namespace

double Val(const QString& text)
{
    // Blanks, tabs and line feeds count for nothing wherever they stand.
    QString s;
    s.reserve(text.size());
    for (const QChar ch : text) {
        if (ch != QLatin1Char(' ') && ch != QLatin1Char('\t') && ch != QLatin1Char('\n'))
            s.append(ch);
    }

    // Blanks are already gone, so "& h1F" reads as hexadecimal 31; an "&" followed by any other
    // letter gives 0.
    if (s.size() >= 2 && s.at(0) == QLatin1Char('&')) {
        const QChar kind = s.at(1).toUpper();
        if (kind == QLatin1Char('H'))
            return readRadixInteger(s, 2, 16);
        if (kind == QLatin1Char('O'))
            return readRadixInteger(s, 2, 8);
        return 0;
    }

    // std::from_chars takes no leading "+" and always reads "." as the point, so a "+" is dropped
    // and a "-" is copied.
    std::string number;
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        if (s.at(i) == QLatin1Char('-'))
            number += '-';
        ++i;
    }
    bool digits = false;
    bool point = false;
    // Stops at a second point or at any other character: "12.5.3" keeps "12.5", and "-.5" keeps
    // all three characters.
    for (; i < s.size(); ++i) {
        const QChar ch = s.at(i);
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            number += static_cast<char>(ch.unicode());
            digits = true;
        } else if (ch == QLatin1Char('.') && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;

    bool negativeExponent = false;
    if (i < s.size()) {
        const QChar e = s.at(i).toUpper();
        // The exponent is added only once it has a digit, so "1E" and "2D+" read as 1 and 2, while
        // "1D3" reads as 1000.
        if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
            qsizetype j = i + 1;
            std::string exponent = "e";
            if (j < s.size() && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-'))) {
                negativeExponent = s.at(j) == QLatin1Char('-');
                if (negativeExponent)
                    exponent += '-';
                ++j;
            }
            bool exponentDigits = false;
            for (; j < s.size() && s.at(j) >= QLatin1Char('0') && s.at(j) <= QLatin1Char('9'); ++j) {
                exponent += static_cast<char>(s.at(j).unicode());
                exponentDigits = true;
            }
            if (exponentDigits)
                number += exponent;
        }
    }

    double value = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    // On this error the value is left at 0. A negative exponent is taken as underflow and gives 0;
    // otherwise the result is the largest finite double with the number's sign.
    if (ec == std::errc::result_out_of_range) {
        if (negativeExponent)
            return 0;
        return number.front() == '-' ? -std::numeric_limits<double>::max()
                                     : std::numeric_limits<double>::max();
    }
    return value;
}

// ---- Number texts -----------------------------------------------------------

namespace {

// A finite number as decimal digits: value = d0.d1d2... x 10^exponent, without
// trailing zeros (zero is "0" with exponent 0).
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int exponent = 0;

    bool isZero() const { return digits == "0"; }
};

// Needs a finite value. For 0.1 at 15 digits, to_chars gives "1.00000000000000e-01"; dropping the
// point and the trailing zeros leaves digits "1" with exponent -1. A negative zero equals 0 and
// gives the unsigned zero.
template <typename Real> Decimal toDecimal(Real value, int significantDigits)
{
    Decimal d;
    if (value == 0)
        return d;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                      significantDigits - 1);
    const std::string text(buffer, result.ptr);
    std::size_t pos = 0;
    if (text[pos] == '-') {
        d.negative = true;
        ++pos;
    }
    const std::size_t ePos = text.find('e');
    std::string digits;
    for (std::size_t k = pos; k < ePos; ++k) {
        if (text[k] != '.')
            digits += text[k];
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    d.digits = digits;
    d.exponent = std::stoi(text.substr(ePos + 1));
    return d;
}

// The digit at the decimal position p (10^p), or 0 outside the digits.
char digitAt(const Decimal& d, int p)
{
    // Position 10^p lies exponent - p digits into the string. For 12.5 (digits "125", exponent 1),
    // p = 1 gives '1', p = -1 gives '5' and p = 2 gives '0'.
    const int index = d.exponent - p;
    if (index < 0 || index >= static_cast<int>(d.digits.size()))
        return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

// Digits of a plain number text. `leadingZero`: "0.5" rather than ".5".
// `exponentFrom`: the decimal exponent from which the exponent form is used.
QString plainText(const Decimal& d, QChar separator, bool leadingZero, int exponentFrom)
{
    QString out;
    if (d.isZero())
        return QStringLiteral("0");
    if (d.negative)
        out += QLatin1Char('-');
    // The exponent form is used at or above 10^exponentFrom or below 1E-04: with 15, 1E+15 gives
    // "1E+15", 0.0001 stays ".0001" and 0.00001 gives "1E-05". The exponent has at least two
    // digits.
    if (d.exponent >= exponentFrom || d.exponent < -4) {
        out += QLatin1Char(d.digits[0]);
        if (d.digits.size() > 1) {
            out += separator;
            out += QString::fromLatin1(d.digits.substr(1));
        }
        out += QLatin1Char('E');
        out += d.exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
        const QString e = QString::number(std::abs(d.exponent));
        out += e.size() < 2 ? QLatin1Char('0') + e : e;
        return out;
    }
    if (d.exponent >= 0) {
        for (int p = d.exponent; p >= 0; --p)
            out += QLatin1Char(digitAt(d, p));
    } else if (leadingZero) {
        out += QLatin1Char('0');
    }
    // This is the position of the last digit, and a separator is written only when it lies below
    // the units: 0.05 (digits "5", exponent -2) gives ".05", while 1200 gives 2 and has no
    // fraction.
    const int lastPosition = d.exponent - static_cast<int>(d.digits.size()) + 1;
    if (lastPosition < 0) {
        out += separator;
        for (int p = -1; p >= lastPosition; --p)
            out += QLatin1Char(digitAt(d, p));
    }
    return out;
}

QString strOf(const Decimal& d, int exponentFrom)
{
    const QString text = plainText(d, QLatin1Char('.'), false, exponentFrom);
    return d.negative && !d.isZero() ? text : QLatin1Char(' ') + text;
}

// Rounds to `decimals` digits after the point, halves away from zero.
Decimal roundAwayFromZero(Decimal d, int decimals)
{
    if (d.isZero())
        return d;
    // keep is the number of digits left after rounding. 2.345 (digits "2345", exponent 0) to 2
    // decimals keeps 3, and its fourth digit, '5', rounds it up to 2.35.
    const int keep = d.exponent + decimals + 1; // digits kept
    if (keep >= static_cast<int>(d.digits.size()))
        return d;
    Decimal r;
    r.negative = d.negative;
    // A negative keep means every digit lies below the rounding place, so the result is zero
    // (0.004 to 1 decimal). The sign is kept, but formatDecimal writes no minus for zero.
    if (keep < 0)
        return r;
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    std::string digits = d.digits.substr(0, static_cast<std::size_t>(keep));
    int exponent = d.exponent;
    // A carry through nines can add a leading digit: 9.96 to 1 decimal becomes "1" with exponent
    // 1, that is 10. With keep 0, 0.06 becomes "1" at exponent -1, that is 0.1.
    if (up) {
        int k = keep - 1;
        while (k >= 0 && digits[static_cast<std::size_t>(k)] == '9') {
            digits[static_cast<std::size_t>(k)] = '0';
            --k;
        }
        if (k >= 0) {
            ++digits[static_cast<std::size_t>(k)];
        } else {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    if (digits.empty())
        return r;
    r.digits = digits;
    r.exponent = exponent;
    return r;
}

QString formatDecimal(const Decimal& value, const QString& pattern, QString (*fallback)(const Decimal&))
{
    auto isPlaceholder = [](QChar ch) {
        return ch == QLatin1Char('0') || ch == QLatin1Char('#') || ch == QLatin1Char('.');
    };
    qsizetype first = -1;
    qsizetype last = -1;
    // The placeholders run from the first to the last "0", "#" or "."; the text around that run
    // becomes prefix and suffix, and other characters inside it are ignored.
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (isPlaceholder(pattern.at(i))) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // With no placeholder the whole pattern is dropped: Format(1.5, "abc") gives the plain number
    // text "1.5" with a "." setting.
    if (first < 0)
        return fallback(value);
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);

    int integerZeros = 0;
    int decimals = 0;
    int requiredDecimals = 0;
    bool point = false;
    // For "#0.0#" this gives integerZeros 1, decimals 2 and requiredDecimals 1, and a second "."
    // is ignored. 3.14159 then writes "3.14", 3.1 writes "3.1" and 0 writes "0.0".
    for (qsizetype i = first; i <= last; ++i) {
        const QChar ch = pattern.at(i);
        if (ch == QLatin1Char('.') && !point) {
            point = true;
        } else if (ch == QLatin1Char('0') || ch == QLatin1Char('#')) {
            if (!point) {
                if (ch == QLatin1Char('0'))
                    ++integerZeros;
            } else {
                ++decimals;
                if (ch == QLatin1Char('0'))
                    requiredDecimals = decimals;
            }
        }
    }

    const Decimal r = roundAwayFromZero(value, decimals);
    QString integer;
    if (!r.isZero()) {
        // Leading zeros are stripped, so a value below 1 leaves this empty, and only integerZeros
        // can put a "0" there.
        for (int p = std::max(r.exponent, 0); p >= 0; --p)
            integer += QLatin1Char(digitAt(r, p));
        while (integer.startsWith(QLatin1Char('0')))
            integer.remove(0, 1);
    }
    if (integer.size() < integerZeros)
        integer.prepend(QString(integerZeros - integer.size(), QLatin1Char('0')));

    QString fraction;
    for (int p = -1; p >= -decimals; --p)
        fraction += QLatin1Char(r.isZero() ? '0' : digitAt(r, p));
    while (fraction.size() > requiredDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString out = prefix;
    // The minus goes after the prefix and before any padding zeros: Format(-5, "x00") gives
    // "x-05".
    if (r.negative && !r.isZero())
        out += QLatin1Char('-');
    out += integer;
    if (point)
        out += decimalSeparator() + fraction;
    out += suffix;
    return out;
}

constexpr int DoubleDigits = 15;
constexpr int SingleDigits = 7;

QString nonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    return value < 0 ? QStringLiteral("-Inf") : QStringLiteral("Inf");
}

QString numberTextOfDouble(const Decimal& d)
{
    return plainText(d, decimalSeparator(), true, DoubleDigits);
}

QString numberTextOfSingle(const Decimal& d)
{
    return plainText(d, decimalSeparator(), true, SingleDigits);
}

QChar& separatorStorage()
{
    // Runs on the first call of either decimalSeparator or setDecimalSeparator; an empty locale
    // decimal point falls back to ".".
    static QChar separator = [] {
        const QString point = QLocale::system().decimalPoint();
        return point.isEmpty() ? QLatin1Char('.') : point.at(0);
    }();
    return separator;
}

} // namespace

QString Str(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return strOf(toDecimal(value, DoubleDigits), DoubleDigits);
}

QString Str(float value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return strOf(toDecimal(value, SingleDigits), SingleDigits);
}

QString NumberText(double value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return numberTextOfDouble(toDecimal(value, DoubleDigits));
}

QString NumberText(float value)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return numberTextOfSingle(toDecimal(value, SingleDigits));
}

QString Hex(std::int64_t value)
{
    std::uint64_t bits = static_cast<std::uint64_t>(value);
    // Only negatives down to the 32-bit minimum are cut to 32 bits: -2147483648 gives "80000000",
    // while a smaller value keeps all 16 digits of its 64-bit pattern.
    if (value < 0 && value >= std::numeric_limits<std::int32_t>::min())
        bits &= 0xFFFFFFFFu;
    return QString::number(bits, 16).toUpper();
}

QString Format(double value, const QString& pattern)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return formatDecimal(toDecimal(value, DoubleDigits), pattern, &numberTextOfDouble);
}

QString Format(float value, const QString& pattern)
{
    if (!std::isfinite(value))
        return nonFinite(value);
    return formatDecimal(toDecimal(value, SingleDigits), pattern, &numberTextOfSingle);
}

QChar decimalSeparator()
{
    return separatorStorage();
}

void setDecimalSeparator(QChar separator)
{
    separatorStorage() = separator;
}

// ---- Colours ------------------------------------------------------------------

Color RGB(int r, int g, int b)
{
    // Channels outside 0..255 are clamped: RGB(300, -5, 128) packs 255, 0 and 128 into 0x8000FF.
    auto channel = [](int v) { return std::clamp(v, 0, 255); };
    return channel(r) | (channel(g) << 8) | (channel(b) << 16);
}

bool isSystemColor(Color c)
{
    const auto bits = static_cast<std::uint32_t>(c);
    // The top byte must be 0x80, the middle two bytes zero and the index 0 to 24, which keeps
    // every index inside the 25-entry table; 0x80000019 is a plain value.
    return (bits & 0xFFFFFF00u) == 0x80000000u && (bits & 0xFFu) <= 24;
}

namespace {

// The classic defaults, used when no application palette exists.
constexpr QRgb ClassicSystemColors[25] = {
    qRgb(200, 200, 200), qRgb(0, 128, 128),   qRgb(0, 0, 128),     qRgb(128, 128, 128), qRgb(240, 240, 240),
    qRgb(255, 255, 255), qRgb(100, 100, 100), qRgb(0, 0, 0),       qRgb(0, 0, 0),       qRgb(255, 255, 255),
    qRgb(180, 180, 180), qRgb(244, 247, 252), qRgb(171, 171, 171), qRgb(0, 120, 215),   qRgb(255, 255, 255),
    qRgb(240, 240, 240), qRgb(160, 160, 160), qRgb(109, 109, 109), qRgb(0, 0, 0),       qRgb(0, 0, 0),
    qRgb(255, 255, 255), qRgb(105, 105, 105), qRgb(227, 227, 227), qRgb(0, 0, 0),       qRgb(255, 255, 225),
};

QRgb systemColor(int index)
{
    // Without a QGuiApplication every index reads the table; with one, the indices not listed
    // below, such as vbDesktop's, still do.
    if (!qGuiApp)
        return ClassicSystemColors[index];
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 5:
        return palette.color(QPalette::Base).rgb();
    case 8:
        return palette.color(QPalette::Text).rgb();
    case 4:
    case 15:
        return palette.color(QPalette::Button).rgb();
    case 7:
    case 18:
        return palette.color(QPalette::ButtonText).rgb();
    case 13:
        return palette.color(QPalette::Highlight).rgb();
    case 14:
        return palette.color(QPalette::HighlightedText).rgb();
    case 16:
        return palette.color(QPalette::Dark).rgb();
    case 17:
        return palette.color(QPalette::Disabled, QPalette::Text).rgb();
    case 20:
        return palette.color(QPalette::Light).rgb();
    case 21:
        return palette.color(QPalette::Shadow).rgb();
    case 22:
        return palette.color(QPalette::Midlight).rgb();
    case 23:
        return palette.color(QPalette::ToolTipText).rgb();
    case 24:
        return palette.color(QPalette::ToolTipBase).rgb();
    default:
        return ClassicSystemColors[index];
    }
}

} // namespace

Color resolveColor(Color c)
{
    if (!isSystemColor(c))
        return c;
    return fromQRgb(systemColor(static_cast<int>(static_cast<std::uint32_t>(c) & 0xFFu)));
}

QRgb toQRgb(Color c)
{
    const Color v = resolveColor(c);
    // qRgb adds full alpha. A non-system value with its top byte set, such as -1, is read from its
    // low three bytes only, so -1 gives white.
    return qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

Color fromQRgb(QRgb rgb)
{
    return qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16);
}

QColor toQColor(Color c)
{
    return QColor(toQRgb(c));
}

// ---- Twips --------------------------------------------------------------------

int twipsToPx(double twips)
{
    // At 15 twips a pixel, 37.5 twips is 2.5 px and rounds to 2. Infinities clamp to ±1e9, so the
    // cast cannot overflow.
    const double px = std::nearbyint(twips / TwipsPerPixel);
    if (std::isnan(px))
        return 0;
    return static_cast<int>(std::clamp(px, -1.0e9, 1.0e9));
}

double pxToTwips(int px)
{
    return static_cast<double>(px) * TwipsPerPixel;
}

} // namespace vb
