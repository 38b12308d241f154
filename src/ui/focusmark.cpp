#include "ui/focusmark.h"

#include <QPainter>
#include <QWidget>

void drawFocusMark(QWidget *control)
{
    if (!control->hasFocus())
        return;
    // Only what the window shows: the banner runs past the window's edges.
    QWidget *window = control->window();
    const QRect shown = control->contentsRect().intersected(
        QRect(control->mapFrom(window, QPoint(0, 0)), window->size()));
    const QRect line = shown.adjusted(1, 1, -2, -2);
    if (line.width() < 2 || line.height() < 2)
        return;

    // A light line under dark dots reads on white, on button face and on a picture alike.
    QPainter painter(control);
    const QPalette &palette = control->palette();
    painter.setPen(QPen(palette.color(QPalette::Base), 1));
    painter.drawRect(line);
    QPen dots(palette.color(QPalette::WindowText), 1);
    dots.setDashPattern({1, 1}); // every other pixel
    painter.setPen(dots);
    painter.drawRect(line);
}
