#pragma once

// Small text routines of the version check.

#include <QString>

namespace ModFonctions {

// Replaces every occurrence of `searched` (exact, case-sensitive), left to
// right; the search goes on after each inserted replacement. An empty text or
// an empty searched text leaves `text` unchanged.
void RemplaceTexte(QString& text, const QString& searched, const QString& replacement);

// The lines of `text` (a line break is CR LF; a lone CR or LF is none), each
// trimmed of spaces, joined by `separator`. When no line break comes after a
// non-blank first line, the text is returned as it stands.
QString JoindreLignes(const QString& text, const QString& separator);

// Removes leading and trailing spaces only (tabs and line breaks stay).
QString TrimSpaces(const QString& text);

} // namespace ModFonctions
