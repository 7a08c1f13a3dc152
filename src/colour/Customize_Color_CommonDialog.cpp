/*
 * Builds the sixteen custom greys and opens the colour-dialog service with them, so each opening
 * starts from the same greys whatever the user added before.
 */
#include "colour/Customize_Color_CommonDialog.h"

namespace Customize_Color_CommonDialog {

std::array<vb::Color, 16> CustomGreys()
{
    std::array<vb::Color, 16> greys{};
    for (int k = 0; k < 16; ++k) {
        const int level = 15 * (k + 1);
        // Red sits in the low byte, green in the next and blue above it: level 240 gives 240 +
        // 61440 + 15728640.
        greys[static_cast<std::size_t>(k)] = level + 256 * level + 65536 * level;
    }
    return greys;
}

std::optional<vb::Color> ChooseColor(vb::ColorDialogService& dialog, QWidget* owner, vb::Color current,
                                     std::array<vb::Color, 16>& customColours)
{
    customColours = CustomGreys();
    return dialog.chooseColor(owner, current, customColours);
}

} // namespace Customize_Color_CommonDialog
