#pragma once

#include <QComboBox>

// A drop-down list that offers only its entries, painted as a field with an arrow button: the
// field shows the list's own background colour (white when usable, button face when locked),
// which the style's button-like drawing of such a list would not.
class DropDownList : public QComboBox
{
public:
    explicit DropDownList(QWidget *parent = nullptr);

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
