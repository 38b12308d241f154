#pragma once

#include <QLabel>

// A label or picture that opens a web site: it reports a click, a left press and release on
// the widget itself. A press on a child control is the child's and never counts as a click
// here. When it takes the focus it shows a focus mark, and Return or Space count as a click.
// Screen readers announce it as a link with a press action (accessibility.cpp).
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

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
};
