#pragma once

// Helpers the window tests share.

#include <QAbstractScrollArea>
#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

// The control of that object name in the window; the tests find controls only by name.
template<typename T = QWidget> T *child(QWidget *form, const QString &name)
{
    T *w = form->findChild<T *>(name);
    Q_ASSERT_X(w, "child", qPrintable(name));
    return w;
}

// The colour a control fills its background with; a text area fills it through its viewport.
inline QColor backgroundOf(QWidget *w)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        w = area->viewport();
    return w->palette().color(QPalette::Active, w->backgroundRole());
}
