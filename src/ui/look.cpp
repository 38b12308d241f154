#include "ui/look.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>
#include <QtMath>
#include <algorithm>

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

// Fusion with the two changes the fixed layout needs. Made over Fusion explicitly: a proxy
// without a base style would wrap the desktop's style instead.
class WindowStyle : public QProxyStyle
{
public:
    WindowStyle()
        : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    { }

    int pixelMetric(
        PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        // A check box's box no higher (and no wider) than the control, so that none of its
        // edges is cut off at the bottom of a low one.
        if ((metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)
            && qobject_cast<const QCheckBox *>(widget))
            return std::min(size, widget->height());
        return size;
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
        const QWidget *widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_TabBarTab)
            result.setHeight(tabHeight);
        return result;
    }
};

// Loaded past Qt's picture cache: the widget showing a picture keeps it as long as it is needed,
// and the cache would keep the splash's for the rest of the program's life.
QPixmap uncached(const QString &path)
{
    return QPixmap::fromImage(QImage(path));
}

} // namespace

QStyle *createStyle()
{
    return new WindowStyle;
}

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

QPalette palette()
{
    static const QPalette light = [] {
        const QColor face(0xef, 0xef, 0xef);
        const QColor black(0x00, 0x00, 0x00);
        const QColor whiteColour(0xff, 0xff, 0xff);
        // Darker than the usual light grey, to read on white and on button face alike.
        const QColor disabledText(0x66, 0x66, 0x66);
        const QColor highlight(0x2a, 0x6c, 0xb0);

        QPalette p(
            black, face, whiteColour, face.darker(150), face.darker(130), black, whiteColour);
        p.setColor(QPalette::Midlight, face.darker(130).lighter(110));
        p.setColor(QPalette::Button, face);
        p.setColor(QPalette::ButtonText, black);
        p.setColor(QPalette::Shadow, face.darker(150).darker(135));
        p.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
        p.setColor(QPalette::Highlight, highlight);
        p.setColor(QPalette::HighlightedText, whiteColour);
        p.setColor(QPalette::Link, blue());
        p.setColor(QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
        p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
        p.setColor(QPalette::ToolTipText, black);
        p.setColor(QPalette::PlaceholderText, disabledText);
        p.setColor(QPalette::BrightText, whiteColour);
        for (QPalette::ColorRole role :
            {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, disabledText);
        p.setColor(QPalette::Disabled, QPalette::Base, face);
        p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
        p.setColor(QPalette::Disabled, QPalette::HighlightedText, black);
        return p;
    }();
    return light;
}

void keepLight(QWidget *window)
{
    window->setPalette(palette());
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
    return palette().color(QPalette::Active, QPalette::Button);
}

QColor windowBackground()
{
    return palette().color(QPalette::Active, QPalette::Base);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    // Only the role the widget fills its background with: the controls on a page inherit the
    // page's palette and keep their own colours.
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), colour);
    widget->setPalette(palette);
}

QPixmap picture(const QString &path, qreal devicePixelRatio)
{
    const QFileInfo info(path);
    for (int ratio = qCeil(devicePixelRatio); ratio >= 2; --ratio) {
        const QString larger = QStringLiteral("%1/%2@%3x.%4")
                                   .arg(info.path(), info.completeBaseName())
                                   .arg(ratio)
                                   .arg(info.suffix());
        if (QFile::exists(larger)) {
            QPixmap pixmap = uncached(larger);
            pixmap.setDevicePixelRatio(ratio);
            return pixmap;
        }
    }
    return uncached(path);
}

} // namespace Look
