#pragma once

// Reference wavelengths that the spectrum strip turns into lines: the dark
// Fraunhofer lines of sunlight and the visible lines of eight elements, each
// element table picked by its French name as the element list shows it.

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace spectrum {

// One element's lines in nm, in stored order (entry 1 first). The order matters:
// some entries are drawn wider by their position, and two tables are not sorted.
struct ElementLines {
    QStringView key;
    std::span<const double> lines;
};

// The 31 Fraunhofer lines in stored order; 516.891 nm is there twice, and six
// entries lie outside 380-780 nm (drawn all the same, off any strip).
std::span<const double> fraunhoferLines();

// The eight element tables, in the order the lookup tries them (alphabetical).
std::span<const ElementLines> elementTables();

// The table whose key equals `key` character by character (case and accents
// count); none for any other text, the empty text included.
std::optional<std::span<const double>> elementLines(QStringView key);

} // namespace spectrum
