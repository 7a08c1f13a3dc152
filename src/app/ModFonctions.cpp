/*
 * Text helpers: a left-to-right replace-all, a trim of spaces alone, and a joiner that cuts the
 * text at each CR LF, trims every piece with TrimSpaces and joins the pieces with a separator.
 */
#include "app/ModFonctions.h"

namespace ModFonctions {

void RemplaceTexte(QString& text, const QString& searched, const QString& replacement)
{
    if (text.isEmpty() || searched.isEmpty())
        return;
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(searched, from);
        if (at < 0)
            break;
        out += QStringView(text).mid(from, at - from);
        out += replacement;
        // The search resumes after the match, so an inserted replacement is never searched again:
        // replacing "a" by "aa" in "aa" gives "aaaa" and cannot loop forever.
        from = at + searched.size();
    }
    out += QStringView(text).mid(from);
    text = out;
}

QString TrimSpaces(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == QLatin1Char(' '))
        ++first;
    while (last > first && text[last - 1] == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

QString JoindreLignes(const QString& text, const QString& separator)
{
    static const QString kBreak = QStringLiteral("\r\n");
    QString result;
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(kBreak); at >= 0; at = text.indexOf(kBreak, start)) {
        const QString line = TrimSpaces(text.mid(start, at - start));
        // While result is still empty, a line replaces it with no separator, so blank leading
        // lines vanish: "\r\nb\r\nc" gives "b" + separator + "c".
        if (result.isEmpty())
            result = line;
        else
            result += separator + line;
        start = at + kBreak.size();
    }
    // With no CR LF at all, or only blank lines before the last break, the original text comes
    // back untrimmed, e.g. "  x  " stays "  x  ".
    if (result.isEmpty())
        return text;
    const QString tail = TrimSpaces(text.mid(start));
    return tail.isEmpty() ? result : result + separator + tail;
}

} // namespace ModFonctions
