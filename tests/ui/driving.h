#pragma once

// Driving the window as a person does: typing, pasting, choosing a page.

#include "widgetstate.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

namespace Driving {

// Types text key by key, any character included (QTest::keyClicks passes Latin-1 only). A LF
// is the Return key.
inline void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n') {
            QTest::keyClick(widget, Qt::Key_Return);
            continue;
        }
        const qsizetype width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, width), {});
        i += width - 1;
    }
}

// Pastes text with Ctrl+V, as it came from another program.
inline void pasteText(QWidget *widget, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keySequence(widget, QKeySequence::Paste);
}

// Hands text to the focused box as an input method does when it commits what was composed.
inline void commitText(QWidget *widget, const QString &text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// Clicks the tab of the given page (0 to 3) in the tab strip.
inline void chooseTab(QWidget *form, int index)
{
    auto *bar = child<QTabWidget>(form, QStringLiteral("TabStrip1"))->findChild<QTabBar *>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

} // namespace Driving
