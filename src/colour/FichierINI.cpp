#include "colour/FichierINI.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringView>

#include <algorithm>
#include <array>

namespace FichierINI {
namespace {

// The longest value returned: a 10240-character buffer less its terminating zero.
constexpr qsizetype MaxValueLength = 10239;
// Colour-name files are a few tens of kilobytes; anything far larger is not one.
constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

// Windows-1252 bytes 0x80-0x9F; the five bytes the code page leaves undefined
// keep their own code, as the system's conversion does.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString decodeCp1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? Cp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

QString decodeUtf16(QByteArrayView body, bool bigEndian)
{
    const qsizetype units = body.size() / 2;
    QString text(units, Qt::Uninitialized);
    for (qsizetype i = 0; i < units; ++i) {
        const auto first = static_cast<unsigned char>(body[2 * i]);
        const auto second = static_cast<unsigned char>(body[2 * i + 1]);
        text[i] = QChar(static_cast<char16_t>(bigEndian ? (first << 8) | second : first | (second << 8)));
    }
    return text;
}

// A byte-order mark names the encoding. Without one, a file saved by a current
// editor is UTF-8, and bytes that are not valid UTF-8 come from the program's
// own Windows-1252 files.
QString decode(const QByteArray& bytes)
{
    const QByteArrayView all(bytes);
    if (all.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(all.sliced(3));
    if (all.startsWith("\xFF\xFE"))
        return decodeUtf16(all.sliced(2), false);
    if (all.startsWith("\xFE\xFF"))
        return decodeUtf16(all.sliced(2), true);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(all);
    if (!utf8.hasError())
        return text;
    return decodeCp1252(all);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimmed(QStringView s)
{
    qsizetype first = 0;
    qsizetype last = s.size();
    while (first < last && isBlank(s[first]))
        ++first;
    while (last > first && isBlank(s[last - 1]))
        --last;
    return s.sliced(first, last - first);
}

// Names match whatever their capitals and the blanks around them.
QString foldedName(QStringView name)
{
    return trimmed(name).toString().toCaseFolded();
}

QString valueText(QStringView raw)
{
    QStringView v = trimmed(raw);
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    // A zero byte ends the text, as in the caller's character buffer.
    const qsizetype zero = v.indexOf(QChar(0));
    if (zero >= 0)
        v = v.first(zero);
    return v.first(std::min(v.size(), MaxValueLength)).toString();
}

QByteArray readFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > MaxFileSize)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(MaxFileSize);
}

} // namespace

IniFile IniFile::read(const QString& path)
{
    IniFile ini;
    const QString text = decode(readFile(path));
    QString current;      // the section being read, case-folded
    bool reading = false; // false outside any section and in a repeated one
    qsizetype pos = 0;
    const qsizetype size = text.size();
    while (pos < size) {
        qsizetype end = pos;
        while (end < size && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView line = trimmed(QStringView(text).sliced(pos, end - pos));
        pos = end + 1;
        if (end < size && text[end] == u'\r' && pos < size && text[pos] == u'\n')
            ++pos;

        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            if (close < 0)
                continue; // not a header: skipped, the current section goes on
            // Only the first section of a name is ever searched.
            current = foldedName(line.sliced(1, close - 1));
            reading = !ini.m_sections.contains(current);
            if (reading)
                ini.m_sections.insert(current, {});
            continue;
        }
        if (!reading)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        const QString name = foldedName(equals < 0 ? line : line.first(equals));
        QHash<QString, QString>& keys = ini.m_sections[current];
        if (!keys.contains(name))
            keys.insert(name, equals < 0 ? QString() : valueText(line.sliced(equals + 1)));
    }
    return ini;
}

QString IniFile::value(const QString& section, const QString& key) const
{
    const auto found = m_sections.constFind(foldedName(section));
    return found == m_sections.cend() ? QString() : found->value(foldedName(key));
}

QString LireValeurINI(const QString& path, const QString& section, const QString& key)
{
    return IniFile::read(path).value(section, key);
}

} // namespace FichierINI
