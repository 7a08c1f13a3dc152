#include "lessons/spaces/ColourNames.h"

#include "colour/FichierINI.h"

namespace ColourNames {

namespace {

QString lookUp(const QString& folder, const char* file, const QString& section)
{
    return FichierINI::LireValeurINI(folder + QLatin1Char('/') + QLatin1String(file), section,
                                     QStringLiteral("NameColor"));
}

} // namespace

QString SectionName(int Red, int Green, int Blue)
{
    return QStringLiteral("%1-%2-%3").arg(Red).arg(Green).arg(Blue);
}

QString NameText(const QString& folder, int Red, int Green, int Blue)
{
    const QString section = SectionName(Red, Green, Blue);
    QString french = lookUp(folder, FrenchFile, section);
    if (french.isEmpty())
        french = QStringLiteral("Pas de nom en français");
    const QString english = lookUp(folder, EnglishFile, section);
    return french + QStringLiteral("\r\n") +
           (english.isEmpty() ? QStringLiteral("Pas de nom en anglais") : english);
}

} // namespace ColourNames
