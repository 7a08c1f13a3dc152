#pragma once

#include <cstdint>

// Splits a colour value laid out 0x00BBGGRR into its red, green and blue bytes.
// The split uses division truncating toward zero, not shifts, so a negative
// value splits the way the windows expect: -1 gives 255, 0, 0 (not 255, 255, 255).
// A caller that may hold -1 ("no colour", e.g. a point outside a surface) tests
// for it before splitting.
class RVB {
public:
    void setCouleur(std::int32_t lCouleur) { m_couleur = lCouleur; }

    std::uint8_t Rouge() const { return byteOf(m_couleur); }
    std::uint8_t Vert() const { return byteOf(m_couleur / 256); }
    std::uint8_t Bleu() const { return byteOf(m_couleur / 65536); }

private:
    // The low eight bits in two's complement.
    static std::uint8_t byteOf(std::int32_t v)
    {
        return static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) & 255u);
    }

    std::int32_t m_couleur = 0;
};
