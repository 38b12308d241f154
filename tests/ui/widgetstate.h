#pragma once

// Helpers the window tests share.

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QString>
#include <QTabBar>
#include <QWidget>
#include <QtTest>
#include <cmath>

// The control of that object name in the window; the tests find controls only by name. A
// missing one fails the running test function, naming it, and the other test functions still
// run: the test goes on to its end with a blank control of the kind, hidden and nameless, in
// its place (a test function cannot be left from here), which goes with the window.
template<typename T = QWidget> T *child(QWidget *form, const QString &name)
{
    if (T *w = form->findChild<T *>(name))
        return w;
    QTest::qFail(qPrintable(QStringLiteral("no control %1 of the kind %2 in %3")
                                .arg(name, QLatin1String(T::staticMetaObject.className()),
                                    form->objectName())),
        __FILE__, __LINE__);
    return new T(form);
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

// The window's pixels where the control is, as the user sees them.
inline QImage shotOf(QWidget *form, QWidget *control)
{
    return form->grab(QRect(control->mapTo(form, QPoint(0, 0)), control->size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Relative luminance, as the eye weighs the channels.
inline double luminance(QColor c)
{
    const auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
