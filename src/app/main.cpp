#include "app/MDIVespal.h"
#include "app/Translation.h"
#include "lessons/Lessons.h"
#include "platform/resources/Resources.h"
#include "resources/AppPictures.h"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vespal"));
    QApplication::setWindowIcon(app_resources::programIcon());
    app::installQtFrench();
    // The interface faces the windows name ("Tahoma", "MS Sans Serif", ...).
    vb::registerPlatformFonts();
    // Windows and controls that name no face of their own use the classic
    // dialog face, whose narrow metrics their twips layouts were made for.
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    registerAllLessons();

    MDIVespal window;
    if (!window.MDIForm_Load())
        return 0;
    return app.exec();
}
