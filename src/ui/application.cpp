/*
 * Gives the application its drawing style, German Qt texts and screen reader descriptions of its
 * controls.
 */
#include "ui/application.h"

#include "ui/accessibility.h"
#include "ui/look.h"
#include "ui/translation.h"

#include <QApplication>

void configureApplication(QApplication &app)
{
    QApplication::setStyle(Look::createStyle());
    installGermanTranslation(app);
    installAccessibility();
}
