#include "lessons/Lessons.h"

#include "lessons/images/frmDecompo.h"
#include "lessons/images/frmQuadri.h"

#include "platform/forms/LessonForm.h"
#include "platform/resources/Resources.h"

void registerImagesLessons()
{
    vb::Forms::registerForm(QStringLiteral("frmDecompo"), [] { return new frmDecompo; });
    vb::Forms::registerForm(QStringLiteral("frmQuadri"), [] { return new frmQuadri; });
    // Pointer 7, the pointing hand of the load buttons of the picture windows.
    if (!vb::hasResourceCursor(7))
        vb::registerResourceCursor(7, [] { return QCursor(Qt::PointingHandCursor); });
}
