#pragma once

#include <QLabel>

// A label, picture or panel that reports a click: a left press and release on the widget
// itself. A press on a child control is the child's and never counts as a click here.
// When it takes the focus it shows a focus mark, and Return or Space count as a click.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

    // A link opens a web address when clicked; screen readers announce it as a link.
    void setLink(bool link) { m_link = link; }
    bool isLink() const { return m_link; }

    // Reports a click, as a click with the mouse does.
    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_pressed = false;
    bool m_link = false;
};
