#include "platform/colour_scheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>

namespace orvin {

namespace {

const QString PortalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString PortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString SettingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString AppearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString ColourSchemeKey = QStringLiteral("color-scheme");

// libdbus's own defaults for the session bus; without either it would autolaunch a bus daemon.
bool sessionBusNamed()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(QDir(runtime).filePath(QStringLiteral("bus"))).exists();
}

// The portal's values: 1 prefers dark, 2 prefers light, 0 and anything else no preference.
ColourScheme schemeOf(QVariant value)
{
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant(); // Read wraps the value once more
    if (value.metaType() != QMetaType::fromType<uint>())
        return ColourScheme::NoPreference;
    switch (value.toUInt()) {
    case 1:
        return ColourScheme::Dark;
    case 2:
        return ColourScheme::Light;
    default:
        return ColourScheme::NoPreference;
    }
}

// ReadOne, or Read where the portal is older than ReadOne (version 2).
ColourScheme askPortal(QDBusConnection &bus)
{
    for (const QString &method : {QStringLiteral("ReadOne"), QStringLiteral("Read")}) {
        QDBusMessage question =
            QDBusMessage::createMethodCall(PortalService, PortalPath, SettingsInterface, method);
        question << AppearanceGroup << ColourSchemeKey;
        const QDBusMessage answer =
            bus.call(question, QDBus::Block, ColourSchemePreference::AnswerLimit);
        if (answer.type() == QDBusMessage::ReplyMessage && !answer.arguments().isEmpty())
            return schemeOf(answer.arguments().first());
        if (answer.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownMethod"))
            break;
    }
    return ColourScheme::NoPreference;
}

} // namespace

ColourSchemePreference::ColourSchemePreference(QObject *parent) : QObject(parent)
{
    if (!sessionBusNamed())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    m_scheme = askPortal(bus);
    // Only once the connection has carried a call: Qt 6.4 drops a signal connection made on a
    // session bus connection that has not.
    bus.connect(PortalService, PortalPath, SettingsInterface, QStringLiteral("SettingChanged"),
                this, SLOT(takeSetting(QString, QString, QDBusVariant)));
}

void ColourSchemePreference::takeSetting(const QString &group, const QString &key,
                                         const QDBusVariant &value)
{
    if (group != AppearanceGroup || key != ColourSchemeKey)
        return;
    const ColourScheme scheme = schemeOf(value.variant());
    if (scheme == m_scheme)
        return;
    m_scheme = scheme;
    emit changed(scheme);
}

} // namespace orvin
