#pragma once

// The draw of a colour-vision plate and what each plate reads.

#include <QString>

namespace Dalton {

// The plate number for a random r in [0, 1) among `count` plates:
// (count - 1) r + 1 in single precision, rounded half to even. Plates 1 and
// `count` come up half as often as the others.
int tirePlanche(float r, int count);

// The result shown for plate n (1-16), its paragraphs separated by CRLF CRLF.
QString reponse(int n);

} // namespace Dalton
