#include "app/AppIdentity.h"

#include <QCoreApplication>

#ifndef VESPAL_MAKER_SITE_ADDRESS
#define VESPAL_MAKER_SITE_ADDRESS ""
#endif
#ifndef VESPAL_VERSION_FILE_ADDRESS
#define VESPAL_VERSION_FILE_ADDRESS ""
#endif

namespace app {
namespace {
QString& makerSite()
{
    static QString address = QStringLiteral(VESPAL_MAKER_SITE_ADDRESS);
    return address;
}
QString& versionServer()
{
    static QString address = QStringLiteral(VESPAL_VERSION_FILE_ADDRESS);
    return address;
}
QString& programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder()
{
    const QString& set = programFolderOverride();
    return set.isEmpty() ? QCoreApplication::applicationDirPath() : set;
}
void setProgramFolder(const QString& folder)
{
    programFolderOverride() = folder;
}

QString MakerSiteAddress()
{
    return makerSite();
}
QString VersionFileAddress()
{
    return versionServer();
}
void setMakerSiteAddress(const QString& address)
{
    makerSite() = address;
}
void setVersionFileAddress(const QString& address)
{
    versionServer() = address;
}

} // namespace app
