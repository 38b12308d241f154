#include "app/identity.h"
#include "ui/desktop.h"
#include "ui/form1.h"
#include "ui/translation.h"

#include <QApplication>
#include <QStyleFactory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Identity::apply();
    installGermanTranslation(app);
    // The window is laid out to the pixel; Fusion draws it alike on every desktop.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    Form1 window(Desktop::system());
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
