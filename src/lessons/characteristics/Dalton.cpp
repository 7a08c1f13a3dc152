/*
 * Turns a random number into a plate number and builds each plate's French answer text. Plates 1,
 * 2 and 16 are written out in full. Plates 3 to 15 come from a table indexed by n - 3 and are
 * joined from shared sentence starts.
 */
#include "lessons/characteristics/Dalton.h"

#include "platform/numeric/Numeric.h"

#include <array>

namespace Dalton {

int tirePlanche(float r, int count)
{
    // With count 16 and r 0.5, 15 * 0.5 + 1 = 8.5, which rounds to 8. As r stays below 1, the
    // value stays below 16, so plate 16 is reached only by rounding up from 15.5 or more.
    const float v = float(count - 1) * r + 1.0f;
    return vb::CInt(v);
}

QString reponse(int n)
{
    const QString N = QStringLiteral("Les sujets ayant une vision chromatique normale doivent lire");
    const QString Z = QString::fromUtf8("Les sujets ayant une vision chromatique normale ne perçoivent");
    const QString crlf2 = QStringLiteral("\r\n\r\n");
    const QString rougeVert = QString::fromUtf8("Les sujets présentant une déficience rouge-vert ");
    const QString rien =
        QString::fromUtf8("Les sujets présentant une déficience chromatique ne perçoivent rien.");

    struct Row {
        bool normal; // N, else Z
        const char* ending;
        const char* deficiency; // after the common start for plates 3-9 and 13-15
    };
    // Plates 3 to 15; 1, 2 and 16 are written out below.
    static const std::array<Row, 13> rows = {{
        {true, " le chiffre 8.", "lisent le chiffre 3."},
        {true, " le chiffre 6.", "lisent le chiffre 5."},
        {true, " le nombre 29.", "lisent le nombre 70."},
        {true, " le nombre 57.", "lisent le nombre 35."},
        {true, " le chiffre 5.", "lisent le chiffre 2."},
        {true, " le chiffre 3.", "lisent le chiffre 5."},
        {true, " le nombre 15.", "lisent le nombre 17."},
        {true, " le chiffre 6.", nullptr},
        {true, " le nombre 97.", nullptr},
        {true, " le nombre 73.", nullptr},
        {false, " aucun chiffre.", "perçoivent le chiffre 5."},
        {false, " aucun chiffre.", "perçoivent le chiffre 2."},
        {false, " aucun chiffre.", "perçoivent le nombre 45."},
    }};

    switch (n) {
    case 1:
        return N + QStringLiteral(" le nombre 35.") + crlf2 +
               QStringLiteral("Les sujets atteints de protanopie lisent seulement le chiffre 5.") + crlf2 +
               QString::fromUtf8(" Les deutéranopes lisent seulement le chiffre 3.");
    case 2:
        return QStringLiteral("Tout le monde doit pouvoir lire le nombre 12.");
    case 16:
        return N + QStringLiteral(" le nombre 42.") + crlf2 +
               QStringLiteral("Les sujets atteints de protanopie lisent seulement le chiffre 2.") + crlf2 +
               QString::fromUtf8(" Les deutéranopes lisent seulement le chiffre 4.");
    default:
        break;
    }
    // Checked after the switch, since 1, 2 and 16 have already returned. Any other n outside 3-15
    // gives an empty string and never indexes past the table.
    if (n < 3 || n > 15)
        return QString();
    const Row& row = rows[size_t(n - 3)];
    const QString second = row.deficiency ? rougeVert + QString::fromUtf8(row.deficiency) : rien;
    // Plate 3 gives N, then " le chiffre 8.", then CRLF CRLF, then the red-green start and "lisent
    // le chiffre 3.".
    return (row.normal ? N : Z) + QString::fromUtf8(row.ending) + crlf2 + second;
}

} // namespace Dalton
