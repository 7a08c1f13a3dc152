#pragma once

#include "colour/FichierINI.h"

#include <QDateTime>
#include <QString>

// The French and English names of a colour, from the two colour-name files of
// the program folder ("ColorList.txt" French, "ColorChart.txt" English), each
// an INI file with one section "R-G-B" per named colour holding "NameColor".
// Only an exact match names a colour. A missing or unreadable file, section or
// key reads as "no name".
namespace ColourNames {

inline constexpr const char* FrenchFile = "ColorList.txt";
inline constexpr const char* EnglishFile = "ColorChart.txt";

// The section of a colour: "255-128-0".
QString SectionName(int Red, int Green, int Blue);

// The two files of one folder as a window reads them: each file is read at the
// first look-up and again only once it has changed on disk (another size or
// time of change), so that moving a slider does not decode them anew.
class NameFiles {
public:
    explicit NameFiles(QString folder);

    // The French name (or "Pas de nom en français"), CR LF, the English name
    // (or "Pas de nom en anglais").
    QString NameText(int Red, int Green, int Blue);

private:
    struct File {
        QString path;
        bool read = false;
        bool present = false;
        qint64 size = -1;
        QDateTime modified;
        FichierINI::IniFile names;
    };
    static const FichierINI::IniFile& upToDate(File& file);

    File m_french;
    File m_english;
};

// The same text read afresh from the files of `folder`.
QString NameText(const QString& folder, int Red, int Green, int Blue);

} // namespace ColourNames
