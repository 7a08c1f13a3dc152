/*
 * Moves the set window into or out of the topmost band and records the value.
 */
#include "platform/forms/FrmFlottante.h"

#include "platform/services/Services.h"

void FrmFlottante::setOnTop(int value)
{
    if (m_device)
        vb::services().windowOrder->setTopmost(m_device, value != 0);
    m_onTop = value;
}
