#pragma once

#include "platform/services/ServiceTypes.h"

#include <array>
#include <optional>

class QWidget;

// The colour dialog as the hue and lightness windows open it: on the window's
// current colour, fully open, with sixteen greys as custom colours. The dialog
// itself (centred on the screen, French title and buttons) is the platform's
// colour-dialog service, so tests answer it with their fake.
namespace Customize_Color_CommonDialog {

// Custom colour k (0-15) is the grey 15 (k + 1): 15, 15, 15 up to 240, 240, 240.
std::array<vb::Color, 16> CustomGreys();

// Refills `customColours` with the greys (colours the user added last time are
// gone), opens `dialog` modal to `owner` on `current` and returns the chosen
// colour, or nothing when the user cancelled or closed it. The caller's colour
// is left to the caller: on nothing it keeps it unchanged. The windows pass the
// colour-dialog service of vb::services().
std::optional<vb::Color> ChooseColor(vb::ColorDialogService& dialog, QWidget* owner, vb::Color current,
                                     std::array<vb::Color, 16>& customColours);

} // namespace Customize_Color_CommonDialog
