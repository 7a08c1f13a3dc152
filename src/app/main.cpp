#include "app/MDIVespal.h"
#include "lessons/Lessons.h"
#include "platform/resources/Resources.h"
#include "resources/AppPictures.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vespal"));
    QApplication::setWindowIcon(app_resources::programIcon());
    // The interface faces the windows name ("Tahoma", "MS Sans Serif", ...).
    vb::registerPlatformFonts();
    registerAllLessons();

    MDIVespal window;
    if (!window.MDIForm_Load())
        return 0;
    return app.exec();
}
