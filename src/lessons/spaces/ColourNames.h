#pragma once

#include <QString>

// The French and English names of a colour, from the two colour-name files of
// the program folder ("ColorList.txt" French, "ColorChart.txt" English), each
// an INI file with one section "R-G-B" per named colour holding "NameColor".
// Only an exact match names a colour. The files are read afresh at each call;
// a missing or unreadable file, section or key reads as "no name".
namespace ColourNames {

inline constexpr const char* FrenchFile = "ColorList.txt";
inline constexpr const char* EnglishFile = "ColorChart.txt";

// The section of a colour: "255-128-0".
QString SectionName(int Red, int Green, int Blue);

// The French name (or "Pas de nom en français"), CR LF, the English name (or
// "Pas de nom en anglais").
QString NameText(const QString& folder, int Red, int Green, int Blue);

} // namespace ColourNames
