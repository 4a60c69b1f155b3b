#include "groceryprogram.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("larderwick"));
    // The program ends when its master-list window is unloaded, not when some window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    GroceryProgram program;
    QObject::connect(&program, &GroceryProgram::ended, &app,
                     [](int exitCode) { QCoreApplication::exit(exitCode); });
    program.start();
    return app.exec();
}
