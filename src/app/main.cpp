#include <QApplication>
#include <QMainWindow>

#include "lessons/Lessons.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    registerAllLessons();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Vespal"));
    window.showMaximized();
    return app.exec();
}
