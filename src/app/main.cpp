#include "app/identity.h"
#include "ui/desktop.h"
#include "ui/form1.h"
#include "ui/look.h"
#include "ui/translation.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Identity::apply();
    installGermanTranslation(app);
    Look::useWindowStyle();

    Form1 window(Desktop::system());
    window.Form_Load();
    window.show();
    return QApplication::exec();
}
