/*
 * Starts the program: names and configures the application, then builds the main window with
 * Desktop::system(), loads it, shows it and runs the event loop.
 */
#include "app/identity.h"
#include "ui/application.h"
#include "ui/desktop.h"
#include "ui/form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Identity::apply();
    configureApplication(app);

    Form1 window(Desktop::system());
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
