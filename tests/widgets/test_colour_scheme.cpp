// The desktop's colour preference read from a stand-in of the freedesktop settings portal on the
// run's own session bus (tests/support/private-session-bus.sh), and the palette that follows it.
#include "measured_contrast.h"
#include "platform/colour_scheme.h"
#include "widgets/dark_palette.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <utility>

namespace {

using orvin::ColourScheme;
using orvin::ColourSchemePreference;

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Path = QStringLiteral("/org/freedesktop/portal/desktop");
// Q_CLASSINFO below repeats this name as a literal, which moc needs, so the two must be changed
// together.
const QString Interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString Appearance = QStringLiteral("org.freedesktop.appearance");
const QString Key = QStringLiteral("color-scheme");

enum class Portal
{
    Current, // ReadOne and Read
    Old,     // Read only (portal version 1), its value wrapped in one more variant
    Silent,  // takes the call and never answers
};

// The portal's Settings interface, answering for color-scheme only, on a thread of its own so
// that the program's blocking call finds it answering.
class SettingsPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    SettingsPortal(Portal kind, std::optional<uint> value) : m_kind(kind), m_value(value) {}

public slots:
    QDBusVariant ReadOne(const QString &group, const QString &key)
    {
        if (m_kind == Portal::Old) {
            // Qt drops the slot's return value once an error reply is sent, so the empty variant
            // below never reaches the caller.
            sendErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), "no");
            return {};
        }
        return answer(group, key);
    }
    QDBusVariant Read(const QString &group, const QString &key)
    {
        // For the old portal a stored 1 goes out as a variant holding a variant holding 1. If
        // answer has sent an error or withheld the reply, the wrapping has no effect.
        const QDBusVariant value = answer(group, key);
        return m_kind == Portal::Old ? QDBusVariant(QVariant::fromValue(value)) : value;
    }

private:
    QDBusVariant answer(const QString &group, const QString &key)
    {
        if (m_kind == Portal::Silent) {
            // Qt then sends nothing when the slot returns, and no reply follows later, so the
            // caller waits until its own timeout.
            setDelayedReply(true);
            return {};
        }
        if (group != Appearance || key != Key || !m_value) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), "no setting");
            return {};
        }
        return QDBusVariant(*m_value);
    }

    // Both members are set before the object moves to its thread and are const, so the slots read
    // them without a lock.
    const Portal m_kind;
    const std::optional<uint> m_value;
};

class ColourSchemeTest : public testing::Test
{
protected:
    void TearDown() override
    {
        stopPortal();
        // The palette belongs to the whole application: one left dark would carry over into the
        // next test.
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    void startPortal(Portal kind, std::optional<uint> value)
    {
        ASSERT_TRUE(m_bus.isConnected()) << "no session bus: run under private-session-bus.sh";
        // It has no parent, since Qt does not move an object with a parent to another thread;
        // stopPortal deletes it.
        m_portal = new SettingsPortal(kind, value);
        m_portal->moveToThread(&m_thread);
        m_thread.start();
        // The object is registered before the service name, so a client that sees the name finds
        // the object there.
        ASSERT_TRUE(m_bus.registerObject(Path, m_portal, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(m_bus.registerService(Service));
    }

    // The portal leaves the bus first, then its thread ends, and only then is the object deleted,
    // as a slot could still be running on it before that. The pointer becomes null, so TearDown's
    // call does nothing when the test has already stopped the portal.
    void stopPortal()
    {
        if (!m_portal)
            return;
        m_bus.unregisterObject(Path);
        m_bus.unregisterService(Service);
        m_thread.quit();
        m_thread.wait();
        delete std::exchange(m_portal, nullptr);
    }

    void sendChange(const QString &group, const QString &key, uint value)
    {
        QDBusMessage signal = QDBusMessage::createSignal(Path, Interface, "SettingChanged");
        // The signal carries a variant, so the number is wrapped: a bare uint would make the
        // signature ssu instead of ssv.
        signal << group << key << QVariant::fromValue(QDBusVariant(value));
        ASSERT_TRUE(m_bus.send(signal));
    }

    // connectToBus returns the existing connection when the name is in use, so the tests of one
    // run share it and each must take its path and service off again.
    QDBusConnection m_bus =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal"));
    QThread m_thread;
    SettingsPortal *m_portal = nullptr;
};

TEST_F(ColourSchemeTest, ReadFromThePortal)
{
    // The silent portal holds 1, the value for dark, so its NoPreference can only come from the
    // missing answer.
    const struct
    {
        const char *name;
        Portal kind;
        std::optional<uint> value;
        ColourScheme expected;
    } cases[] = {
        {"dark", Portal::Current, 1, ColourScheme::Dark},
        {"light", Portal::Current, 2, ColourScheme::Light},
        {"no preference", Portal::Current, 0, ColourScheme::NoPreference},
        {"a value the portal does not define", Portal::Current, 7, ColourScheme::NoPreference},
        {"no such setting", Portal::Current, std::nullopt, ColourScheme::NoPreference},
        {"dark from a portal without ReadOne", Portal::Old, 1, ColourScheme::Dark},
        {"a portal that never answers", Portal::Silent, 1, ColourScheme::NoPreference},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        startPortal(c.kind, c.value);
        EXPECT_EQ(ColourSchemePreference().scheme(), c.expected);
        stopPortal();
    }
    EXPECT_EQ(ColourSchemePreference().scheme(), ColourScheme::NoPreference) << "no portal";
}

TEST_F(ColourSchemeTest, FollowsTheSettingWhileRunningAndNothingElse)
{
    startPortal(Portal::Current, 0);
    ColourSchemePreference preference;
    QSignalSpy changes(&preference, &ColourSchemePreference::changed);
    // This signal and the next carry 2: if either were taken for the preference, the first
    // recorded change would be Light, not Dark.
    sendChange(QStringLiteral("org.gnome.desktop.interface"), Key, 2);
    sendChange(Appearance, QStringLiteral("accent-color"), 2);
    sendChange(Appearance, Key, 1);
    ASSERT_TRUE(changes.wait());
    sendChange(Appearance, Key, 1); // the same again: no change
    sendChange(Appearance, Key, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preference.scheme() == ColourScheme::Light; }));
    ASSERT_EQ(changes.size(), 2); // signals arrive in order: a change for the repeat came before
    EXPECT_EQ(changes[0][0].value<ColourScheme>(), ColourScheme::Dark);
    EXPECT_EQ(changes[1][0].value<ColourScheme>(), ColourScheme::Light);
    EXPECT_EQ(preference.scheme(), ColourScheme::Light);
}

bool isDark(const QPalette &palette)
{
    // A dark window is not enough: the text must also reach a contrast of 7 with it, so dark text
    // on a dark window fails.
    return luminance(palette.color(QPalette::Window).rgb()) < 0.2 &&
           contrast(palette.color(QPalette::Window).rgb(),
                    palette.color(QPalette::WindowText).rgb()) >= 7;
}

TEST_F(ColourSchemeTest, ThePaletteFollowsThePreferenceUnlessTheUserSetOne)
{
    const QPalette light = QApplication::style()->standardPalette();
    // With a dark style palette the checks below could not tell following the preference from
    // returning to the style.
    ASSERT_FALSE(isDark(light));
    startPortal(Portal::Current, 1);
    {
        // The enclosing scope ends this preference before the user's palette is set, so it cannot
        // react to the signals sent after that.
        ColourSchemePreference preference;
        orvin::followColourScheme(preference);
        EXPECT_TRUE(isDark(QApplication::palette())) << "dark at start";
        sendChange(Appearance, Key, 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::palette() == light; }))
            << "back to the style's own";
        sendChange(Appearance, Key, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return isDark(QApplication::palette()); }));
        sendChange(Appearance, Key, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::palette() == light; }));
    }

    QPalette users = light; // as qt6ct or kdeglobals give it, through the platform theme
    // Only the window colour differs from the style's palette, which is enough for the last
    // comparison to notice a reset to the style's own.
    users.setColor(QPalette::Window, QColor(0xe0, 0xd8, 0xc8));
    QApplication::setPalette(users);
    ColourSchemePreference preference;
    orvin::followColourScheme(preference);
    sendChange(Appearance, Key, 2);
    sendChange(Appearance, Key, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return preference.scheme() == ColourScheme::Dark; }));
    EXPECT_EQ(QApplication::palette(), users);
}

} // namespace

#include "test_colour_scheme.moc"
