#pragma once

#include <QWidget>

// The start-up splash: a borderless picture in the middle of the screen, kept out of the
// task bar.
class pop : public QWidget
{
    Q_OBJECT

public:
    explicit pop(QWidget *parent = nullptr);
};
