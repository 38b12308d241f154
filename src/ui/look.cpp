#include "ui/look.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

namespace Look {

namespace {

struct FontChoice
{
    const char *family;
    int stretch; // per cent of the normal width
};

// The window was laid out for "MS Sans Serif"; the stand-ins with Arial's metrics run about
// six per cent wider, DejaVu Sans some fifteen, and would clip the longer captions. Windows
// has the first two (Qt lists only the second, the first being a bitmap font there), so it
// gets its own font at full width; the stand-ins are for Linux, and for Wine, which lacks both.
constexpr FontChoice fontChoices[] = {
    {"MS Sans Serif", 100},
    {"Microsoft Sans Serif", 100},
    {"Liberation Sans", 94},
    {"Arimo", 94},
    {"Arial", 94},
    {"Nimbus Sans", 94},
    {"DejaVu Sans", 84},
};

} // namespace

QFont windowFont()
{
    static const QFont font = [] {
        const QStringList installed = QFontDatabase::families();
        FontChoice choice = fontChoices[std::size(fontChoices) - 1];
        for (const FontChoice &candidate : fontChoices) {
            if (installed.contains(QLatin1String(candidate.family), Qt::CaseInsensitive)) {
                choice = candidate;
                break;
            }
        }
        QFont f(QLatin1String(choice.family));
        // 8.25 pt at 96 dpi; in pixels so that the text keeps its size against the layout,
        // which is in pixels too.
        f.setPixelSize(11);
        f.setStretch(choice.stretch);
        return f;
    }();
    return font;
}

QColor white()
{
    return QColor(0xff, 0xff, 0xff);
}

QColor blue()
{
    return QColor(0x00, 0x00, 0xff);
}

QColor buttonFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

QColor windowBackground()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    // Only the role the widget fills its background with: the controls on a page inherit the
    // page's palette and keep their own colours.
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
}

} // namespace Look
