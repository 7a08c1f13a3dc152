#include "lessons/Lessons.h"

#include "platform/forms/LessonForm.h"

// ---- Synthesis, complementary colours, objects under coloured light ----------
#include "lessons/characteristics/frmCompl.h"
#include "lessons/characteristics/frmObjetColor.h"
#include "lessons/characteristics/frmSynth.h"
#include "resources/Flags.h"

namespace {

void registerSynthesisLessons()
{
    vb::Forms::registerForm(QStringLiteral("frmSynth"), [] { return new frmSynth; });
    vb::Forms::registerForm(QStringLiteral("frmCompl"), [] { return new frmCompl; });
    vb::Forms::registerForm(QStringLiteral("frmObjetColor"), [] { return new frmObjetColor; });
    flags::registerFlagResources();
}

} // namespace
// ---- end of synthesis, complementary colours, objects under coloured light ---

void registerCharacteristicsLessons()
{
    registerSynthesisLessons();
}
