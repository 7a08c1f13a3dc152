/*
 * Registers the spectrum lessons' windows by name, each with a factory returning a new form; the
 * dispersion window registers itself.
 */
#include "lessons/Lessons.h"

#include "lessons/spectrum/frmFiltres.h"
#include "lessons/spectrum/frmPrisme.h"
#include "lessons/spectrum/frmSpectre.h"

#include "platform/forms/LessonForm.h"

void registerSpectrumLessons()
{
    vb::Forms::registerForm(QStringLiteral("frmSpectre"), [] { return new frmSpectre; });
    vb::Forms::registerForm(QStringLiteral("frmFiltres"), [] { return new frmFiltres; });
    registerDispersionWindow();
}
