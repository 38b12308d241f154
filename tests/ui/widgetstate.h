#pragma once

// Helpers the window tests share.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QString>
#include <QTabBar>
#include <QWidget>

// The control of that object name in the window; the tests find controls only by name.
template<typename T = QWidget> T *child(QWidget *form, const QString &name)
{
    T *w = form->findChild<T *>(name);
    // Also in release builds (the Windows tests): a missing control ends the test with its name.
    if (!w)
        qFatal("no control %s of that kind", qPrintable(name));
    return w;
}

// The colour a control fills its background with; a text area fills it through its viewport.
inline QColor backgroundOf(QWidget *w)
{
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        w = area->viewport();
    return w->palette().color(QPalette::Active, w->backgroundRole());
}

// The focus owner by the name a person would give it: the tab strip for its tab bar.
inline QString focusName()
{
    QWidget *w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("<none>");
    if (qobject_cast<QTabBar *>(w) && w->parentWidget())
        return w->parentWidget()->objectName();
    return w->objectName();
}
