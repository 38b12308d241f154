#pragma once

// Helpers the window tests share.

#include <QAbstractScrollArea>
#include <QColor>
#include <QPalette>
#include <QWidget>

// The colour a control fills its background with; a text area fills it through its viewport.
inline QColor backgroundOf(QWidget *w)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        w = area->viewport();
    return w->palette().color(QPalette::Active, w->backgroundRole());
}
