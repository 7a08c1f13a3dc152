#pragma once

// The program's identity, shared by the frame (About box, version check) and
// by every window that signs the graphs it copies.

#include <QString>

namespace vb {

inline constexpr int kVersionMajor = 3;
inline constexpr int kVersionMinor = 6;
inline constexpr int kVersionRevision = 2;

inline QString programTitle()
{
    return QStringLiteral("VESPAL");
}

// Major "." minor, as signatures and titles write the version ("3.6").
inline QString versionMajorMinor()
{
    return QStringLiteral("%1.%2").arg(kVersionMajor).arg(kVersionMinor);
}

// The credit with which every graph signature begins.
inline QString AuthorCredit()
{
    return QStringLiteral("Leçons de lumière et de couleur");
}

// The signature written along a copied graph: the credit, the marker and the
// version ("… - VESPAL v.3.6"). The dispersion window signs with a marker of its own.
inline QString graphSignature(const QString& marker = QStringLiteral(" - VESPAL v."))
{
    return AuthorCredit() + marker + versionMajorMinor();
}

} // namespace vb
