/*
 * Serves the new-version check. It downloads a file through the download service within a time and
 * size limit, and takes the version after the first '=' of the remote text. It compares dotted
 * versions part by part as digit strings, builds the French notice, and picks the folder for the
 * download. A folder set through setDownloadFolder takes precedence over the program's folder and
 * the user's cache.
 */
#include "app/Distant_File_MAJ.h"

#include "app/ModFonctions.h"
#include "platform/services/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <vector>

namespace Distant_File_MAJ {
namespace {

QString& chosenFolder()
{
    static QString folder;
    return folder;
}

// The parts of a dotted version as digit strings without leading zeros, so that
// any length compares without overflow. Empty when there is no version.
std::vector<QString> versionParts(const QString& text)
{
    // Spaces, tabs and newlines are dropped first, so "1. 2" reads as 1.2.
    QString compact;
    for (const QChar c : text)
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            compact += c;
    std::vector<QString> parts;
    QString current;
    qsizetype i = 0;
    for (; i < compact.size(); ++i) {
        const QChar c = compact[i];
        // Only ASCII digits count; QChar::isDigit alone also accepts digits from other scripts.
        if (c.isDigit() && c.unicode() < 128) {
            current += c;
        } else if (c == QLatin1Char('.') && !current.isEmpty() && i + 1 < compact.size() &&
                   compact[i + 1].isDigit() && compact[i + 1].unicode() < 128) {
            parts.push_back(current);
            current.clear();
        } else {
            break;
        }
    }
    // Text that does not start with a digit, such as "v1.2", gives no version.
    if (current.isEmpty())
        return {};
    parts.push_back(current);
    for (QString& p : parts) {
        qsizetype zeros = 0;
        // Leading zeros are stripped but one digit is kept: "007" becomes "7" and "000" becomes
        // "0".
        while (zeros + 1 < p.size() && p[zeros] == QLatin1Char('0'))
            ++zeros;
        p.remove(0, zeros);
    }
    return parts;
}

int compareNumberTexts(const QString& a, const QString& b)
{
    // With no leading zeros, the longer digit string is the larger number: "10" beats "9". At
    // equal length, comparing ASCII digits one by one gives numeric order.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace

bool DownloadFile(const QString& address, const QString& path)
{
    // An empty address or path returns false without calling the service.
    if (address.isEmpty() || path.isEmpty())
        return false;
    return vb::services().download->downloadToFile(address, path, kTimeoutMs, kMaxBytes);
}

QString RemoteVersion(const QString& remoteText)
{
    const qsizetype equals = remoteText.indexOf(QLatin1Char('='));
    // "version=1.4" gives "1.4". Text with no '=' is taken whole.
    const QString after = equals >= 0 ? remoteText.mid(equals + 1) : remoteText;
    return ModFonctions::JoindreLignes(ModFonctions::TrimSpaces(after), QString());
}

std::optional<int> CompareVersions(const QString& local, const QString& remote)
{
    const auto a = versionParts(local);
    const auto b = versionParts(remote);
    // Returns nullopt when either side has no readable version.
    if (a.empty() || b.empty())
        return std::nullopt;
    // Missing parts count as zero: "1.2" equals "1.2.0" and is older than "1.2.1".
    const std::size_t n = std::max(a.size(), b.size());
    const QString zero = QStringLiteral("0");
    for (std::size_t i = 0; i < n; ++i) {
        const int c = compareNumberTexts(i < a.size() ? a[i] : zero, i < b.size() ? b[i] : zero);
        if (c != 0)
            return c;
    }
    return 0;
}

bool IsNewerVersion(const QString& local, const QString& remote)
{
    const auto c = CompareVersions(local, remote);
    // Only a remote version strictly newer than the local one gives true; an unreadable version
    // gives false.
    return c && *c < 0;
}

QString NewVersionNotice(const QString& remoteVersion, const QString& makerSite)
{
    QString shown = remoteVersion;
    // A remote version longer than kMaxShownVersion is cut to that length and ends with an
    // ellipsis.
    if (shown.size() > kMaxShownVersion)
        shown = shown.left(kMaxShownVersion) + QStringLiteral("…");
    // A build without a web site names no place to download from: the notice
    // would end on "sur" and nothing.
    if (makerSite.trimmed().isEmpty())
        return QStringLiteral("La version ") + shown + QStringLiteral(" de VESPAL est disponible.");
    return QStringLiteral("La version ") + shown + QStringLiteral(" de VESPAL est téléchargeable sur\r\n") +
           makerSite;
}

QString DownloadFolder()
{
    if (!chosenFolder().isEmpty())
        return chosenFolder();
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The program's own folder is used only when it is known and writable.
    if (!programFolder.isEmpty() && QFileInfo(programFolder).isWritable())
        return programFolder;
    // A read-only install: the check still works from the user's cache.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cache);
    return cache;
}

void setDownloadFolder(const QString& folder)
{
    chosenFolder() = folder;
}

} // namespace Distant_File_MAJ
