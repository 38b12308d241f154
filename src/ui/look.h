#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QMargins>
#include <QPalette>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>

class QCheckBox;
class QTabWidget;
class QWidget;

// The window's fixed look: its font and the colours the controls are given.
namespace Look {

// "MS Sans Serif" 8.25 pt, or the closest stand-in a Linux desktop has, narrowed to the
// width the fixed layout was drawn for.
QFont windowFont();

// The light colours the windows keep on every desktop. Their white banner, white fields and
// blue links were chosen for a light scheme; under a dark desktop scheme the texts on them
// would turn light and vanish. Every text in it reads at a contrast of 4.5:1 or more.
QPalette palette();

// Makes the application draw with Fusion: the window is laid out to the pixel, and Fusion draws
// it alike on every desktop and system.
void useWindowStyle();

// Gives a window, and so all its controls, the light palette whatever the desktop's is.
// Call before the controls are given their own colours.
void keepLight(QWidget *window);

QColor white();
QColor blue();
QColor buttonFace();       // the system's button face
QColor windowBackground(); // the system's background for text and pictures

// Background of a text box, list, picture or panel, in every state (disabled included).
void setBackground(QWidget *widget, const QColor &colour);

// The picture at path, or its twice-as-large drawing (path with "@2x" before the extension)
// where the screen has two or more device pixels per pixel.
QPixmap picture(const QString &path, qreal devicePixelRatio);

// Shrinks a check box's box to the control's height where the style's box is higher.
void fitIndicator(QCheckBox *box);

// Makes the strip's tabs this many pixels high, so that its pages begin that far below its top.
void setTabHeight(QTabWidget *strip, int height);

// Where the client area of a window goes so that the window with its frame is centred.
QPoint centredClientPosition(const QSize &client, const QMargins &frame, const QRect &available);

// Centres the window with its frame on its screen now, and again once the window manager has
// framed it and the frame's size is known. A window the user has moved stays where it is.
void centreFramed(QWidget *window);

} // namespace Look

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
