#include "ui/pagepanel.h"

#include "ui/focusmark.h"

#include <QEvent>

PagePanel::PagePanel(QWidget *page, QPoint placeInWindow)
    : QWidget(page)
    , m_placeInWindow(placeInWindow)
{
    // The strip places its pages when it is laid out and each page again when it comes to
    // the front; whatever moves, the panel keeps its place in the window.
    for (QWidget *w = page; w && !w->isWindow(); w = w->parentWidget())
        w->installEventFilter(this);
    keepPlace();
}

bool PagePanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        keepPlace();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void PagePanel::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    drawFocusMark(this);
}

void PagePanel::keepPlace()
{
    move(parentWidget()->mapFrom(window(), m_placeInWindow));
}
