/*
 * Registers the characteristics topic. Each lesson window gets a factory under its class name.
 * Pictures are registered for the palette swatch, the colour-vision plates and the flags, so forms
 * and menu can find them by name or by picture number.
 */
#include "lessons/Lessons.h"

#include "lessons/characteristics/frmClarte.h"
#include "lessons/characteristics/frmCompl.h"
#include "lessons/characteristics/frmContraste.h"
#include "lessons/characteristics/frmDalton.h"
#include "lessons/characteristics/frmObjetColor.h"
#include "lessons/characteristics/frmSaturation.h"
#include "lessons/characteristics/frmSynth.h"
#include "lessons/characteristics/frmTeinte.h"
#include "platform/forms/LessonForm.h"
#include "platform/resources/Resources.h"
#include "resources/Flags.h"
#include "resources/IshiharaPlates.h"
#include "resources/PaletteSwatch.h"

void registerCharacteristicsLessons()
{
    // Hue, saturation, lightness, contrasts and the colour-vision test.
    vb::registerResourcePicture(1, app_resources::paletteSwatch);
    vb::Forms::registerForm(QStringLiteral("frmTeinte"), [] { return new frmTeinte; });
    vb::Forms::registerForm(QStringLiteral("frmSaturation"), [] { return new frmSaturation; });
    vb::Forms::registerForm(QStringLiteral("frmClarte"), [] { return new frmClarte; });
    vb::Forms::registerForm(QStringLiteral("frmContraste"), [] { return new frmContraste; });
    // Plates 1 to kIshiharaPlateCount take consecutive picture numbers. Plate n gets
    // kIshiharaFirstPicture + n - 1, so plate 1 sits on kIshiharaFirstPicture itself.
    for (int n = 1; n <= app_resources::kIshiharaPlateCount; ++n)
        vb::registerResourcePicture(app_resources::kIshiharaFirstPicture + n - 1,
                                    [n] { return app_resources::ishiharaPlate(n); });
    vb::Forms::registerForm(QStringLiteral("frmDalton"), [] { return new frmDalton; });

    // Synthesis, complementary colours, objects under coloured light.
    vb::Forms::registerForm(QStringLiteral("frmSynth"), [] { return new frmSynth; });
    vb::Forms::registerForm(QStringLiteral("frmCompl"), [] { return new frmCompl; });
    vb::Forms::registerForm(QStringLiteral("frmObjetColor"), [] { return new frmObjetColor; });
    flags::registerFlagResources();
}
