/*
 * Gives some widget classes an accessible role of their own, chosen by class name in a factory
 * that Qt's accessibility layer asks for each object. Returning nullptr leaves that object to Qt's
 * default interface. The factory is installed once, however often installAccessibility runs.
 */
#include "ui/accessibility.h"

#include "ui/clickablelabel.h"

#include <QAccessibleWidget>
#include <QFrame>

namespace {

// A web address, or a picture that opens one: announced as a link that can be pressed.
class LinkAccessible : public QAccessibleWidget
{
public:
    explicit LinkAccessible(ClickableLabel *label)
        : QAccessibleWidget(label, QAccessible::Link)
    { }

    QString text(QAccessible::Text t) const override
    {
        // A name the label already has comes first; the label's own text is used only when that
        // name is empty.
        QString text = QAccessibleWidget::text(t);
        // An address label says what it opens.
        if (t == QAccessible::Name && text.isEmpty())
            text = label()->text();
        return text;
    }

    QStringList actionNames() const override
    {
        // Press comes first, ahead of the base class actions.
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction())
            label()->click();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString &actionName) const override
    {
        // Return and Space are offered only when the label can take keyboard focus; otherwise the
        // base class answers.
        if (actionName == pressAction() && widget()->focusPolicy() != Qt::NoFocus)
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    ClickableLabel *label() const { return static_cast<ClickableLabel *>(widget()); }
};

QAccessibleInterface *controlInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == QLatin1String("Form1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("PagePanel"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (className == QLatin1String("ClickableLabel"))
        return new LinkAccessible(static_cast<ClickableLabel *>(widget));
    // Qt announces every frame as a border, and a bare rule as an unnamed frame.
    if (className == QLatin1String("QFrame")) {
        const QFrame::Shape shape = static_cast<QFrame *>(widget)->frameShape();
        if (shape == QFrame::HLine || shape == QFrame::VLine)
            return new QAccessibleWidget(widget, QAccessible::Separator);
    }
    return nullptr;
}

} // namespace

void installAccessibility()
{
    // A function-local static is initialised exactly once, even when calls race, so repeated calls
    // never register the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(controlInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
