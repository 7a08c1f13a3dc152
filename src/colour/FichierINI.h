#pragma once

#include <QHash>
#include <QString>

// Reading one value from an INI-format file (the colour-name files).
namespace FichierINI {

// The value of `key` in `section` of the INI file at `path`, or "" when the
// file, the section or the key is missing, or the file can't be read.
//
// - Section and key names match whatever their capitals; blanks around names
//   and values don't count; one pair of quotes around a value is removed.
// - Only the first section of a name is searched: a key that lies in a later
//   section of the same name is not found.
// - Lines starting with ";" are comments; a line that is neither a section
//   header nor a comment is a key, with an empty value when it has no "=".
// - The text is read in the Windows-1252 code page (the files carry French
//   names with accents), or as UTF-8 / UTF-16 when it starts with their byte
//   order mark.
// - A value longer than 10239 characters is cut to that length.
// - The file is read afresh at each call. Anything that is not a regular file
//   (a folder, a device, a pipe) or a file above 16 MiB gives "" without being
//   read, so a wrong path never hangs the caller.
QString LireValeurINI(const QString& path, const QString& section, const QString& key);

// A whole INI-format file read once and kept, for windows that look up many
// values of one file: the same rules as LireValeurINI, without reading the file
// again at each look-up.
class IniFile {
public:
    // The file at `path`, read now; empty where LireValeurINI would find nothing.
    static IniFile read(const QString& path);
    // The value of `key` in `section`, or "".
    QString value(const QString& section, const QString& key) const;

private:
    // Case-folded section name -> case-folded key -> value; the first section
    // of a name and the first key of a name in it only.
    QHash<QString, QHash<QString, QString>> m_sections;
};

} // namespace FichierINI
