#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where the client area of a window goes so that the window with its frame is centred.
QPoint centredClientPosition(const QSize &client, const QMargins &frame, const QRect &available);

// Centres the window with its frame on its screen now, and again once the window manager has
// framed it and the frame's size is known. A window the user has moved stays where it is.
void centreFramed(QWidget *window);
