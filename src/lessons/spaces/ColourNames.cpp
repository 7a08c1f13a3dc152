/*
 * Looks up colour names in two INI files through NameFiles, which caches each parsed file and
 * reads it again only when a check of existence, size or modification time finds a change. The
 * free NameText builds a fresh NameFiles, so it reads both files at every call.
 */
#include "lessons/spaces/ColourNames.h"

#include <QFileInfo>

namespace ColourNames {

QString SectionName(int Red, int Green, int Blue)
{
    return QStringLiteral("%1-%2-%3").arg(Red).arg(Green).arg(Blue);
}

NameFiles::NameFiles(QString folder)
{
    m_french.path = folder + QLatin1Char('/') + QLatin1String(FrenchFile);
    m_english.path = folder + QLatin1Char('/') + QLatin1String(EnglishFile);
}

const FichierINI::IniFile& NameFiles::upToDate(File& file)
{
    const QFileInfo info(file.path);
    const bool present = info.exists();
    // A missing file records size -1 and a null time, so its later appearance counts as a change.
    const qint64 size = present ? info.size() : -1;
    const QDateTime modified = present ? info.lastModified() : QDateTime();
    if (!file.read || present != file.present || size != file.size || modified != file.modified) {
        file.names = FichierINI::IniFile::read(file.path);
        file.read = true;
        file.present = present;
        file.size = size;
        file.modified = modified;
    }
    return file.names;
}

QString NameFiles::NameText(int Red, int Green, int Blue)
{
    const QString section = SectionName(Red, Green, Blue);
    const QString key = QStringLiteral("NameColor");
    QString french = upToDate(m_french).value(section, key);
    // An empty value, whether from a missing file, section or key, takes the French placeholder.
    if (french.isEmpty())
        french = QStringLiteral("Pas de nom en français");
    const QString english = upToDate(m_english).value(section, key);
    return french + QStringLiteral("\r\n") +
           (english.isEmpty() ? QStringLiteral("Pas de nom en anglais") : english);
}

QString NameText(const QString& folder, int Red, int Green, int Blue)
{
    return NameFiles(folder).NameText(Red, Green, Blue);
}

} // namespace ColourNames
