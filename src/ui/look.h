#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The window's fixed look: its font and the colours the controls are given.
namespace Look {

// "MS Sans Serif" 8.25 pt, or the closest stand-in a Linux desktop has, narrowed to the
// width the fixed layout was drawn for.
QFont windowFont();

QColor white();
QColor blue();
QColor buttonFace();       // the system's button face
QColor windowBackground(); // the system's background for text and pictures

// Background of a text box, list, picture or panel, in every state (disabled included).
void setBackground(QWidget *widget, const QColor &colour);

} // namespace Look
