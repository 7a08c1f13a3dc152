#pragma once

// The program's identity and its two web settings.

#include "platform/numeric/ProgramIdentity.h"

#include <QString>

namespace app {

inline constexpr int kMajor = vb::kVersionMajor;
inline constexpr int kMinor = vb::kVersionMinor;
inline constexpr int kRevision = vb::kVersionRevision;
inline const QString kTitle = vb::programTitle();

// The maker's web site (the "Aide" menu and the new-version notice) and the
// server holding the version file. Both come from the build settings and are
// empty by default: the web item is then disabled and the version check skipped.
QString MakerSiteAddress();
QString VersionFileAddress();
// Tests point both at a server of their own.
void setMakerSiteAddress(const QString& address);
void setVersionFileAddress(const QString& address);

// Where the version file is stored on the server.
inline const QString kVersionFilePath = QStringLiteral("/physique/vespal/version_vespal.txt");

} // namespace app
