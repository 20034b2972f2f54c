#include "widgets/accessible_controls.h"

#include "core/names_and_places.h"
#include "widgets/amount_field.h"
#include "widgets/announcer.h"
#include "widgets/clickable_label.h"
#include "widgets/spin_button.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <limits>

namespace orvin {

namespace {

// The program by the name its window shows; Qt would give the application's name, which is the
// plain ASCII one X11's WM_CLASS needs.
class ProgramAccessible : public QAccessibleApplication
{
public:
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? QString::fromUtf8(ProgramName)
                                         : QAccessibleApplication::text(kind);
    }
};

// Only a label reachable by keyboard is a link; a picture that merely takes clicks is a picture.
class LinkAccessible : public QAccessibleWidget
{
public:
    explicit LinkAccessible(ClickableLabel *label) : QAccessibleWidget(label, QAccessible::Link) {}

    QAccessible::Role role() const override
    {
        // Worked out at each query, so a later change of focus policy also changes the role,
        // whatever the constructor passed.
        return isLink() ? QAccessible::Link : QAccessible::Graphic;
    }

    QString text(QAccessible::Text t) const override
    {
        const QString own = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && own.isEmpty())
            return label()->text();
        return own;
    }

    QStringList actionNames() const override
    {
        const QStringList inherited = QAccessibleWidget::actionNames();
        return isLink() ? QStringList{pressAction()} + inherited : inherited;
    }

    void doAction(const QString &actionName) override
    {
        if (actionName == pressAction() && isLink())
            emit label()->clicked();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    ClickableLabel *label() const { return static_cast<ClickableLabel *>(widget()); }
    // Qt::StrongFocus contains the TabFocus bit and makes a link; Qt::ClickFocus lacks it and
    // leaves a picture.
    bool isLink() const { return widget()->focusPolicy() & Qt::TabFocus; }
};

class SpinButtonAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SpinButtonAccessible(SpinButton *button)
        : QAccessibleWidget(button, QAccessible::SpinBox,
                            QStringLiteral("Um 1 erhöhen oder verringern"))
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast picks the right base before the pointer becomes void*; without this branch Qt
        // would find no value on the spin box.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }

    QString localizedActionName(const QString &actionName) const override
    {
        if (actionName == increaseAction())
            return QStringLiteral("Erhöhen");
        if (actionName == decreaseAction())
            return QStringLiteral("Verringern");
        return QAccessibleWidget::localizedActionName(actionName);
    }

    // A step through the action goes the way of a press: the field takes the focus first.
    void doAction(const QString &actionName) override
    {
        if (actionName == increaseAction())
            emit button()->stepped(1);
        else if (actionName == decreaseAction())
            emit button()->stepped(-1);
    }

    QVariant currentValue() const override
    {
        // The button holds no amount itself; under a parent that is not an AmountField the value
        // is an invalid QVariant.
        const auto *field = qobject_cast<const AmountField *>(button()->parentWidget());
        return field ? QVariant(static_cast<double>(field->value())) : QVariant();
    }
    void setCurrentValue(const QVariant &) override {} // amounts are typed into the field
    QVariant maximumValue() const override { return std::numeric_limits<double>::max(); }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 1.0; }

private:
    SpinButton *button() const { return static_cast<SpinButton *>(widget()); }
};

QAccessibleInterface *accessibleControl(const QString &className, QObject *object)
{
    if (className == QLatin1String("orvin::ClickableLabel"))
        return new LinkAccessible(static_cast<ClickableLabel *>(object));
    if (className == QLatin1String("orvin::SpinButton"))
        return new SpinButtonAccessible(static_cast<SpinButton *>(object));
    if (className == QLatin1String("orvin::Announcer"))
        return new QAccessibleWidget(static_cast<Announcer *>(object), QAccessible::Notification);
    if (object == QCoreApplication::instance() && className == QLatin1String("QApplication"))
        return new ProgramAccessible;
    return nullptr;
}

} // namespace

void installAccessibleControls()
{
    // A function-local static is initialised once, so a repeated call does not register the
    // factory again; the comma operator supplies the bool.
    static const bool installed = (QAccessible::installFactory(accessibleControl), true);
    (void)installed;
}

} // namespace orvin
