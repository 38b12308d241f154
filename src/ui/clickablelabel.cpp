#include "ui/clickablelabel.h"

#include "ui/focusmark.h"

#include <QKeyEvent>
#include <QMouseEvent>

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    // Presses that a child label ignored arrive here too; they are not ours.
    m_pressed = event->button() == Qt::LeftButton && !childAt(event->position().toPoint());
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

void ClickableLabel::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (event->modifiers() & ~Qt::KeypadModifier)
            break;
        event->accept();
        // A held key opens the address once, not once a repeat.
        if (!event->isAutoRepeat())
            Q_EMIT clicked();
        return;
    default:
        break;
    }
    QLabel::keyPressEvent(event);
}

void ClickableLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    drawFocusMark(this);
}
