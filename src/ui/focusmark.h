#pragma once

class QWidget;

// Draws the mark of the keyboard focus on a control that draws its own face: a dotted line
// just inside the part of the control that the window shows. Call it last in paintEvent();
// it draws nothing while the control does not have the focus.
void drawFocusMark(QWidget *control);
