/*
 * Centres a window together with its window-manager frame, whose size is often not known until
 * after the window is shown. centreFramed attaches a FrameCentring helper, which centres the
 * window at once and then watches its events. It centres again whenever the frame changes, and
 * removes itself once a non-empty frame appears.
 */
#include "ui/windowplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

// Watches a window until its frame is known, and keeps the framed window centred meanwhile.
class FrameCentring : public QObject
{
public:
    explicit FrameCentring(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        place();
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The Destroy event is skipped so that a window being torn down is never measured;
        // returning false passes every event on.
        if (watched == m_window && event->type() != QEvent::Destroy)
            follow();
        return false;
    }

private:
    QMargins frame() const
    {
        const QRect outer = m_window->frameGeometry();
        const QRect inner = m_window->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
            outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }

    void place()
    {
        m_frame = frame();
        QScreen *screen
            = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        m_placed = centredClientPosition(m_window->size(), m_frame, screen->availableGeometry());
        m_window->setGeometry(QRect(m_placed, m_window->size()));
    }

    void follow()
    {
        if (!m_window->isVisible())
            return;
        const QMargins now = frame();
        if (now == m_frame)
            return;
        // A window someone else has moved meanwhile stays where it was put.
        if (m_window->geometry().topLeft() == m_placed)
            place();
        if (now != QMargins()) {
            // The frame is known: nothing more to follow.
            m_window->removeEventFilter(this);
            deleteLater();
        }
    }

    QWidget *m_window;
    QMargins m_frame;
    QPoint m_placed;
};

} // namespace

QPoint centredClientPosition(const QSize &client, const QMargins &frame, const QRect &available)
{
    // For example, a 400x300 client with a frame of 5,30,5,5 on a 1920x1080 area makes 410x335,
    // centred at 755,372, so the client goes to 760,402.
    const QSize framed = client.grownBy(frame);
    const QRect outer = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, framed, available);
    return outer.topLeft() + QPoint(frame.left(), frame.top());
}

void centreFramed(QWidget *window)
{
    // The window owns the helper, so it is destroyed with the window even if no frame ever
    // appears.
    new FrameCentring(window);
}
