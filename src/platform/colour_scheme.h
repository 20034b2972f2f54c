#pragma once

#include <QObject>

class QDBusVariant;

namespace orvin {

enum class ColourScheme
{
    NoPreference,
    Dark,
    Light
};

// The desktop's colour preference (GNOME's and KDE's dark or light style) as the freedesktop
// settings portal tells it: org.freedesktop.appearance color-scheme. Asked once when made, with an
// answer awaited at most AnswerLimit, then followed through the portal's SettingChanged signal. No
// preference where there is no session bus, no portal or no answer in time; a session bus is only
// used where one is named (DBUS_SESSION_BUS_ADDRESS, or the runtime folder's "bus"), so that D-Bus
// never starts a bus daemon of its own for the program.
class ColourSchemePreference : public QObject
{
    Q_OBJECT
public:
    static constexpr int AnswerLimit = 500; // milliseconds

    explicit ColourSchemePreference(QObject *parent = nullptr);

    ColourScheme scheme() const { return m_scheme; }

signals:
    void changed(ColourScheme scheme);

private slots:
    void takeSetting(const QString &group, const QString &key, const QDBusVariant &value);

private:
    ColourScheme m_scheme = ColourScheme::NoPreference;
};

} // namespace orvin
