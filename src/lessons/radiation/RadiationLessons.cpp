/*
 * Registers the five radiation lesson windows with the form registry, each under its class name.
 * Every factory builds a new window of its class each time the registry calls it.
 */
#include "lessons/Lessons.h"

#include "lessons/radiation/frmAllIllum.h"
#include "lessons/radiation/frmBlackBody.h"
#include "lessons/radiation/frmIlluminantD.h"
#include "lessons/radiation/frmLampIncand.h"
#include "lessons/radiation/frmSunSpectrum.h"
#include "platform/forms/LessonForm.h"

void registerRadiationLessons()
{
    vb::Forms::registerForm(QStringLiteral("frmBlackBody"), [] { return new frmBlackBody; });
    vb::Forms::registerForm(QStringLiteral("frmLampIncand"), [] { return new frmLampIncand; });
    vb::Forms::registerForm(QStringLiteral("frmAllIllum"), [] { return new frmAllIllum; });
    vb::Forms::registerForm(QStringLiteral("frmSunSpectrum"), [] { return new frmSunSpectrum; });
    vb::Forms::registerForm(QStringLiteral("frmIlluminantD"), [] { return new frmIlluminantD; });
}
