#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QPixmap>

class QStyle;
class QWidget;

// The windows' fixed look: their style, font and colours, and the pictures they show.
namespace Look {

// The height of the page tabs. The layout puts the pages this far below the top of the strip,
// whatever height the font would give the tabs.
constexpr int tabHeight = 24;

// The style the whole application draws with: Fusion, which draws the window alike on every
// desktop and system, with tabs of tabHeight and check boxes whose box fits their height.
QStyle *createStyle();

// "MS Sans Serif" 8.25 pt, or the closest stand-in a Linux desktop has, narrowed to the
// width the fixed layout was drawn for.
QFont windowFont();

// The light colours the windows keep on every desktop. Their white banner, white fields and
// blue links were chosen for a light scheme; under a dark desktop scheme the texts on them
// would turn light and vanish. Every text in it reads at a contrast of 4.5:1 or more.
QPalette palette();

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

} // namespace Look
