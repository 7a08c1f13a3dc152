#pragma once

// Fetching the version file and reading the version it announces.

#include <QString>

#include <optional>

namespace Distant_File_MAJ {

// Limits of the download: start-up never waits longer than this for the whole
// transfer, and a version file is never larger than this.
inline constexpr int kTimeoutMs = 5000;
inline constexpr qint64 kMaxBytes = 64 * 1024;
// The announced version is shown in a message box: longer texts are cut.
inline constexpr qsizetype kMaxShownVersion = 40;

// Downloads `address` into the file `path`; true when the file was written.
bool DownloadFile(const QString& address, const QString& path);

// The announced version: the text after its first "=" (the whole text without
// one), trimmed of spaces, its lines trimmed and joined with nothing between.
QString RemoteVersion(const QString& remoteText);

// Compares two dotted versions part by part as whole numbers ("3.10" is newer
// than "3.9", "4" newer than "3.6", "3.6" equal to "3.6.0"). Blanks, tabs and
// line feeds are skipped as the number reader does; reading stops at the first
// character that is neither a digit nor a dot between digits. nullopt when the
// text holds no version at all.
std::optional<int> CompareVersions(const QString& local, const QString& remote);

// True when `remote` announces a version newer than `local`.
bool IsNewerVersion(const QString& local, const QString& remote);

// The notice text for a newer version, with the maker's web site when the
// build has one.
QString NewVersionNotice(const QString& remoteVersion, const QString& makerSite);

// The folder that receives "Delete_Me.txt": the program folder when writable,
// else the user's cache folder. Tests choose their own.
QString DownloadFolder();
void setDownloadFolder(const QString& folder);

} // namespace Distant_File_MAJ
