/*
 * Registers the spaces lessons with the platform: the crosshair as resource cursor 3, and the four
 * lesson windows by name, each factory making a new window every time it is called.
 */
#include "lessons/Lessons.h"

#include "lessons/spaces/MaxwellRGB.h"
#include "lessons/spaces/frmCIE.h"
#include "lessons/spaces/frmHSV.h"
#include "lessons/spaces/frmRGB.h"
#include "lessons/spaces/frmRGBHSV.h"
#include "platform/forms/LessonForm.h"
#include "platform/resources/Resources.h"

void registerSpacesLessons()
{
    vb::registerResourceCursor(3, [] { return MaxwellRGB::CrosshairPointer(); });
    vb::Forms::registerForm(QStringLiteral("frmRGB"), [] { return new frmRGB; });
    vb::Forms::registerForm(QStringLiteral("frmHSV"), [] { return new frmHSV; });
    vb::Forms::registerForm(QStringLiteral("frmRGBHSV"), [] { return new frmRGBHSV; });
    vb::Forms::registerForm(QStringLiteral("frmCIE"), [] { return new frmCIE; });
}
