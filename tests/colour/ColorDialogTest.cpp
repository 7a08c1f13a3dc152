#include "colour/Customize_Color_CommonDialog.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

using Customize_Color_CommonDialog::ChooseColor;
using Customize_Color_CommonDialog::CustomGreys;

constexpr vb::Color grey(int level) { return level + 256 * level + 65536 * level; }

TEST(ColorDialog, CustomColoursAreSixteenGreys)
{
    const auto greys = CustomGreys();
    EXPECT_EQ(greys.front(), grey(15));
    EXPECT_EQ(greys.back(), grey(240));
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(greys[static_cast<std::size_t>(k)], grey(15 * (k + 1)));
}

TEST(ColorDialog, OpensOnTheCurrentColourWithFreshGreysAndReturnsTheChoice)
{
    test_support::installFakeServices();
    auto* dialog = test_support::fakes().colorDialog;
    std::array<vb::Color, 16> custom{};
    custom.fill(0x00123456);  // colours the user added at the last opening

    dialog->answers.push_back(0x0000FF00);
    EXPECT_EQ(ChooseColor(nullptr, 0x00336699, custom), std::optional<vb::Color>(0x0000FF00));
    ASSERT_EQ(dialog->initials.size(), 1u);
    EXPECT_EQ(dialog->initials[0], 0x00336699);
    EXPECT_EQ(dialog->lastCustom, CustomGreys());

    // Cancelling gives nothing; the greys are back again whatever was added.
    custom[3] = 0x000000FF;
    EXPECT_EQ(ChooseColor(nullptr, 0x0000FF00, custom), std::nullopt);
    EXPECT_EQ(dialog->lastCustom, CustomGreys());
    EXPECT_EQ(dialog->initials.back(), 0x0000FF00);
}

} // namespace
