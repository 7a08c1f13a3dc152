/*
 * Registers the image lessons' windows under their names, together with the test-card picture and
 * the two pointers those windows use.
 */
#include "lessons/Lessons.h"

#include "lessons/images/frmDecompo.h"
#include "lessons/images/frmDiVespal.h"
#include "lessons/images/frmGrayScale.h"
#include "lessons/images/frmHisto.h"
#include "lessons/images/frmQuadri.h"
#include "lessons/images/frmTV.h"
#include "resources/TestCard.h"

#include "platform/forms/LessonForm.h"
#include "platform/resources/Resources.h"

void registerImagesLessons()
{
    // Each factory builds a new window of the named class when the form is asked for.
    vb::Forms::registerForm(QStringLiteral("frmDecompo"), [] { return new frmDecompo; });
    vb::Forms::registerForm(QStringLiteral("frmQuadri"), [] { return new frmQuadri; });
    vb::Forms::registerForm(QStringLiteral("frmGrayScale"), [] { return new frmGrayScale; });
    vb::Forms::registerForm(QStringLiteral("frmDiVespal"), [] { return new frmDiVespal; });
    vb::Forms::registerForm(QStringLiteral("frmHisto"), [] { return new frmHisto; });
    vb::Forms::registerForm(QStringLiteral("frmTV"), [] { return new frmTV; });
    // Picture 100, the television test card; pointer 6, the magnifier over it.
    vb::registerResourcePicture(100, [] { return app_resources::testCardPicture(); });
    // The hot spot sits at the same offset on both axes.
    vb::registerResourceCursor(6, [] {
        return QCursor(QPixmap::fromImage(app_resources::magnifierPicture()),
                       app_resources::kMagnifierHotSpot, app_resources::kMagnifierHotSpot);
    });
    // Pointer 7, the pointing hand of the load buttons of the picture windows.
    if (!vb::hasResourceCursor(7))
        vb::registerResourceCursor(7, [] { return QCursor(Qt::PointingHandCursor); });
}
