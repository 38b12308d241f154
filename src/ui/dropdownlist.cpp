#include "ui/dropdownlist.h"

#include "ui/look.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

DropDownList::DropDownList(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    // Like a text box, the list fills its field with the base colour.
    setBackgroundRole(QPalette::Base);
}

void DropDownList::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SubControl::SC_ComboBoxEditField, this);
    painter.fillRect(field, palette().color(backgroundRole()));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void DropDownList::showPopup()
{
    // The list opens in a window of its own, which takes the desktop's colours, not ours.
    Look::keepLight(view()->window());
    view()->setPalette(Look::palette());
    QComboBox::showPopup();
}
