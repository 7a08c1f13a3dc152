/*
 * Registers the two solution lesson windows by name, each with a factory that builds a new window
 * per call.
 */
#include "lessons/Lessons.h"

#include "lessons/solutions/frmAbsorbance.h"
#include "lessons/solutions/frmBeer.h"
#include "platform/forms/LessonForm.h"

void registerSolutionsLessons()
{
    vb::Forms::registerForm(QStringLiteral("frmAbsorbance"), [] { return new frmAbsorbance; });
    vb::Forms::registerForm(QStringLiteral("frmBeer"), [] { return new frmBeer; });
}
