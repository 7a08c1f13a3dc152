#pragma once

#include "lessons/radiation/frmBlackBodyBase.h"

// The incandescent-lamp lesson: a filament treated as a black body from 1200 K
// to 3800 K, on an ordinate fixed at the peak radiance at 3800 K, with the
// colour of its light.
class frmLampIncand : public BlackBodyFormBase {
public:
    frmLampIncand();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void sldTemperature_Change() override;
    void cmdCopy_Click() override;
};
