#pragma once

class QApplication;

// Sets the application up as every window of the program expects it: the one style it draws
// with, Qt's own texts in German, and what screen readers are told about its controls. The
// program and every window test call it once, right after making the application.
void configureApplication(QApplication &app);
