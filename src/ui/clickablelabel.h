#pragma once

#include <QLabel>

// A label, picture or panel that reports a click: a left press and release on the widget
// itself. A press on a child control is the child's and never counts as a click here.
class ClickableLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
