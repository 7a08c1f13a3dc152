#pragma once

// Sets the decimal separator of number texts for the life of the object and
// then puts the previous one back. The separator follows the user's locale, so
// a test that asserts on "1.8" or on "1,8" says which one it means.

#include "platform/numeric/Numeric.h"

namespace test_support {

class DecimalSeparator {
public:
    explicit DecimalSeparator(QChar separator) : m_previous(vb::decimalSeparator())
    {
        vb::setDecimalSeparator(separator);
    }
    ~DecimalSeparator() { vb::setDecimalSeparator(m_previous); }
    DecimalSeparator(const DecimalSeparator&) = delete;
    DecimalSeparator& operator=(const DecimalSeparator&) = delete;

private:
    QChar m_previous;
};

} // namespace test_support
