#pragma once

// Driving the window as a person does: typing, pasting, choosing a page.

#include "widgetstate.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDialog>
#include <QInputMethodEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>
#include <functional>
#include <memory>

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

namespace Detail {

// Long enough for a file dialog to come up in a slow build on a busy machine.
constexpr int giveUpSeconds = 20;

// What a whenShown and the Watching it returns share.
struct Watch
{
    const char *kind; // the class looked for
    bool fired = false;
    bool over = false; // its Watching is gone: stop looking
};

// Closes the popups and rejects the modal windows that are up, so that the event loops they
// run end.
inline void closeWhatIsUp()
{
    for (int i = 0; i < 20; ++i) {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
        } else if (QWidget *modal = QApplication::activeModalWidget()) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
        } else {
            return;
        }
    }
}

template<typename T>
void lookFor(std::function<void(T *)> action, std::shared_ptr<Watch> watch, QDeadlineTimer giveUp)
{
    QTimer::singleShot(10, qApp, [action, watch, giveUp] {
        if (watch->over)
            return;
        auto *widget = qobject_cast<T *>(QApplication::activePopupWidget());
        if (!widget)
            widget = qobject_cast<T *>(QApplication::activeModalWidget());
        if (widget) {
            watch->fired = true;
            action(widget);
        } else if (giveUp.hasExpired()) {
            watch->over = true;
            QTest::qFail(qPrintable(QStringLiteral("no %1 came up within %2 s")
                                        .arg(QLatin1String(watch->kind))
                                        .arg(giveUpSeconds)),
                __FILE__, __LINE__);
            closeWhatIsUp();
        } else {
            lookFor(action, watch, giveUp);
        }
    });
}

} // namespace Detail

// Keeps a whenShown looking. When it goes, at the end of the test function at the latest, the
// looking stops, and if nothing of the kind came up meanwhile the test fails: it went on as if
// the window had been there. Keep it as long as the window may come:
//     const auto dialogComes = whenShown<QFileDialog>(...);
class [[nodiscard]] Watching
{
public:
    explicit Watching(std::shared_ptr<Detail::Watch> watch)
        : m_watch(std::move(watch))
    { }
    Watching(const Watching &) = delete;
    Watching &operator=(const Watching &) = delete;

    ~Watching()
    {
        m_watch->over = true;
        // A test that failed already has said what went wrong.
        if (!m_watch->fired && !QTest::currentTestFailed()) {
            QTest::qFail(qPrintable(QStringLiteral("no %1 came up while the test looked for one")
                                        .arg(QLatin1String(m_watch->kind))),
                __FILE__, __LINE__);
        }
    }

private:
    std::shared_ptr<Detail::Watch> m_watch;
};

// Runs action on the first widget of type T that comes up as a popup or a modal window; both
// run an event loop of their own, so a timer is the way in. It looks for a while only: when
// nothing of the kind has come up by then, the test fails saying so, and whatever popup or
// modal window is up instead is closed, so that the test ends rather than hangs. It looks for
// as long as the Watching it returns lives, which fails the test when nothing came up.
template<typename T> Watching whenShown(std::function<void(T *)> action)
{
    auto watch = std::make_shared<Detail::Watch>(Detail::Watch {T::staticMetaObject.className()});
    Detail::lookFor(action, watch, QDeadlineTimer(Detail::giveUpSeconds * 1000));
    return Watching(watch);
}

} // namespace Driving
