#include "lessons/Lessons.h"

#include "platform/forms/LessonForm.h"

// ---- Synthesis, complementary colours, objects under coloured light ----------
#include "lessons/characteristics/frmCompl.h"
#include "lessons/characteristics/frmSynth.h"

namespace {

void registerSynthesisLessons()
{
    vb::Forms::registerForm(QStringLiteral("frmSynth"), [] { return new frmSynth; });
    vb::Forms::registerForm(QStringLiteral("frmCompl"), [] { return new frmCompl; });
}

} // namespace
// ---- end of synthesis, complementary colours, objects under coloured light ---

void registerCharacteristicsLessons()
{
    registerSynthesisLessons();
}
