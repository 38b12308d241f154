#include "ui/look.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>
#include <QtMath>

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

// A check box's box no higher (and no wider) than the control, so that none of its edges is
// cut off at the bottom.
class FittingIndicatorStyle : public QProxyStyle
{
public:
    int pixelMetric(
        PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int size = QProxyStyle::pixelMetric(metric, option, widget);
        if (widget && (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight))
            return std::min(size, widget->height());
        return size;
    }
};

// Tabs of one fixed height, which the style would otherwise take from the font.
class FixedTabHeightStyle : public QProxyStyle
{
public:
    explicit FixedTabHeightStyle(int height)
        : m_height(height)
    { }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
        const QWidget *widget) const override
    {
        QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
        if (type == CT_TabBarTab)
            result.setHeight(m_height);
        return result;
    }

private:
    int m_height;
};

// Watches a window until its frame is known, and keeps the framed window centred meanwhile.
class FrameCentring : public QObject
{
public:
    explicit FrameCentring(QWidget *window)
        : QObject(window)
        , m_window(window)
    {
        place();
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() != QEvent::Destroy)
            follow();
        return false;
    }

private:
    QMargins frame() const
    {
        const QRect outer = m_window->frameGeometry();
        const QRect inner = m_window->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
            outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }

    void place()
    {
        m_frame = frame();
        QScreen *screen
            = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
        m_placed = centredClientPosition(m_window->size(), m_frame, screen->availableGeometry());
        m_window->setGeometry(QRect(m_placed, m_window->size()));
    }

    void follow()
    {
        if (!m_window->isVisible())
            return;
        const QMargins now = frame();
        if (now == m_frame)
            return;
        // A window someone else has moved meanwhile stays where it was put.
        if (m_window->geometry().topLeft() == m_placed)
            place();
        if (now != QMargins()) {
            // The frame is known: nothing more to follow.
            m_window->removeEventFilter(this);
            deleteLater();
        }
    }

    QWidget *m_window;
    QMargins m_frame;
    QPoint m_placed;
};

// Loaded past Qt's picture cache: the widget showing a picture keeps it as long as it is needed,
// and the cache would keep the splash's for the rest of the program's life.
QPixmap uncached(const QString &path)
{
    return QPixmap::fromImage(QImage(path));
}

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

void useWindowStyle()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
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

void fitIndicator(QCheckBox *box)
{
    // One style for all such boxes; it lives as long as the application.
    static QPointer<FittingIndicatorStyle> style;
    if (!style) {
        style = new FittingIndicatorStyle;
        style->setParent(qApp);
    }
    if (box->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box) > box->height())
        box->setStyle(style);
}

void setTabHeight(QTabWidget *strip, int height)
{
    auto *style = new FixedTabHeightStyle(height);
    style->setParent(strip);
    strip->tabBar()->setStyle(style);
}

QPoint centredClientPosition(const QSize &client, const QMargins &frame, const QRect &available)
{
    const QSize framed = client.grownBy(frame);
    const QRect outer = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, framed, available);
    return outer.topLeft() + QPoint(frame.left(), frame.top());
}

void centreFramed(QWidget *window)
{
    new FrameCentring(window);
}

} // namespace Look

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
