/*
 * Keeps the maker's site and version-file addresses in two function-local statics. Each starts
 * from its build macro, or from an empty string when the build defines none. The getters return
 * the current value, and the setters replace it for later calls.
 */
#include "app/AppIdentity.h"

#ifndef VESPAL_MAKER_SITE_ADDRESS
#define VESPAL_MAKER_SITE_ADDRESS ""
#endif
#ifndef VESPAL_VERSION_FILE_ADDRESS
#define VESPAL_VERSION_FILE_ADDRESS ""
#endif

namespace app {
namespace {
// The function-local static is built on first use, so its value does not depend on the order in
// which globals are initialised.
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
} // namespace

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
