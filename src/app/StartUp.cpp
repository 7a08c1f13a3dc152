#include "app/StartUp.h"

#include "app/MDIVespal.h"
#include "app/Translation.h"
#include "lessons/Lessons.h"
#include "lessons/images/CadreImage.h"
#include "platform/forms/ProgramStyle.h"
#include "platform/resources/Resources.h"
#include "resources/AppPictures.h"

#include <QApplication>
#include <QFont>

namespace app {

void useProgramFaces()
{
    vb::registerPlatformFonts();
    // Windows and controls that name no face of their own use the classic
    // dialog face, whose narrow metrics their twips layouts were made for.
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
}

void setUpApplication()
{
    QApplication::setApplicationName(QStringLiteral("vespal"));
    QApplication::setWindowIcon(app_resources::programIcon());
    installQtFrench();
    vb::useProgramStyle();
    useProgramFaces();
    registerAllLessons();
    // Qt's picture readers share one process-wide limit; it is set here, on
    // the GUI thread, before any window reads a picture on its worker.
    CadreImage::applyDecodeLimit();
}

int runProgram(int& argc, char** argv, const std::function<void(MDIVespal&)>& loaded)
{
    QApplication application(argc, argv);
    setUpApplication();
    MDIVespal window;
    if (!window.MDIForm_Load())
        return 0;
    if (loaded)
        loaded(window);
    return QApplication::exec();
}

} // namespace app
