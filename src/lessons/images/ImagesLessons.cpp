#include "lessons/Lessons.h"

#include "lessons/images/frmDecompo.h"
#include "lessons/images/frmQuadri.h"

#include "platform/forms/LessonForm.h"

void registerImagesLessons()
{
    vb::Forms::registerForm(QStringLiteral("frmDecompo"), [] { return new frmDecompo; });
    vb::Forms::registerForm(QStringLiteral("frmQuadri"), [] { return new frmQuadri; });
}
