#include "platform/window_system.h"

#include "core/names_and_places.h"

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>

namespace orvin {

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray category;
    QString text;
};

// What Qt said while the application object was being made; Qt's handler is global, hence one.
QList<HeldMessage> heldMessages;

bool isMissingWaylandPlugin(const HeldMessage &message)
{
    return message.category == "qt.qpa.plugin" &&
           message.text.startsWith(
               QLatin1String("Could not find the Qt platform plugin \"wayland\""));
}

QByteArray describe(const char *variable)
{
    const QByteArray value = qgetenv(variable);
    return QByteArray(variable) + (value.isEmpty() ? QByteArray(" nicht gesetzt") : "=" + value);
}

// The X display named by Qt's -display option, which the application object takes over DISPLAY;
// empty without one. Held here for the report, since Qt's handler is global.
QByteArray heldDisplayOption;

QByteArray describeDisplay()
{
    return heldDisplayOption.isEmpty() ? describe("DISPLAY") : "-display " + heldDisplayOption;
}

const char *const WaylandHint =
    "%s: das Wayland-Modul von Qt fehlt; für ein eigenes Wayland-Fenster das Paket qt6-wayland "
    "installieren.\n";

[[noreturn]] void reportNoDisplay()
{
    std::fprintf(stderr,
                 "%s: kein Bildschirm für das Fenster (%s, %s); in einer grafischen "
                 "Sitzung starten oder DISPLAY oder WAYLAND_DISPLAY setzen.\n",
                 ProgramFileName, describeDisplay().constData(),
                 describe("WAYLAND_DISPLAY").constData());
    for (const HeldMessage &message : heldMessages) {
        if (isMissingWaylandPlugin(message))
            std::fprintf(stderr, WaylandHint, ProgramFileName);
    }
    std::fflush(stderr);
    // The application object is half made: no destructors, no abort.
    std::_Exit(EXIT_FAILURE);
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        reportNoDisplay(); // the one fatal error of a platform start is a window system it lacks
    heldMessages.push_back({type, QByteArray(context.category), text});
}

void passOn(QtMessageHandler handler, const HeldMessage &message)
{
    if (isMissingWaylandPlugin(message)) {
        std::fprintf(stderr, WaylandHint, ProgramFileName);
        return;
    }
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
    handler(message.type, context, message.text);
}

} // namespace

std::unique_ptr<QApplication> openWindowSystem(int &argc, char **argv,
                                               const std::string &displayOption)
{
    heldDisplayOption = QByteArray::fromStdString(displayOption);
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage &message : heldMessages)
        passOn(previous, message);
    heldMessages.clear();
    return application;
}

} // namespace orvin
