#pragma once

#include "lessons/radiation/frmBlackBodyBase.h"

// The black-body radiation lesson: Planck's law from 2000 K to 40000 K on a
// fixed ordinate of 160000 W·m⁻²·sr⁻¹·nm⁻¹, Wien's locus, the body's colour.
class frmBlackBody : public BlackBodyFormBase {
public:
    frmBlackBody();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void cmdCopy_Click() override;
};
