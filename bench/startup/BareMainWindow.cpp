// The reference of the whole-process start-up benchmark: a bare Qt main window
// with a menu bar and a multiple-document area, shown maximised, that ends
// after its first paint.

#include "ExitAfterFirstPaint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Fichier"));
    auto* area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.showMaximized();
    new ExitAfterFirstPaint(area->viewport());
    return QApplication::exec();
}
