#pragma once

#include <QPoint>
#include <QWidget>

// A page of the tab strip: it lives on its tab's page, so that the page holds its content,
// and keeps the place in the window that the layout gives it wherever the strip puts the page.
class PagePanel : public QWidget
{
    Q_OBJECT

public:
    // page: the tab strip's page that holds the panel; placeInWindow: the panel's top-left
    // corner in the window's client area.
    PagePanel(QWidget *page, QPoint placeInWindow);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void keepPlace();

    QPoint m_placeInWindow;
};
