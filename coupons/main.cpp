#include "couponprogram.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tallyvane"));
    // The program ends when its main window is unloaded, not when some window happens to close.
    QApplication::setQuitOnLastWindowClosed(false);
    CouponProgram program;
    QObject::connect(&program, &CouponProgram::ended, &app,
                     [](int exitCode) { QCoreApplication::exit(exitCode); });
    program.start();
    return app.exec();
}
