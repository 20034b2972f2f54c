#include "main/calculator.h"

#include "core/names_and_places.h"
#include "forms/main_window.h"
#include "main/command_line.h"
#include "platform/colour_scheme.h"
#include "platform/compositor_frames.h"
#include "platform/download_worker.h"
#include "platform/first_frame.h"
#include "platform/modal_window_in_sight.h"
#include "platform/window_system.h"
#include "startup/startup.h"
#include "widgets/accessible_controls.h"
#include "widgets/dark_palette.h"
#include "widgets/picture.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTimer>
#include <optional>

namespace orvin {
namespace {

// The running program's places, fetching from server (scheme, host, optional port) on worker
// threads while the window system's events keep flowing, all the start's transfers in one
// session.
StartupEnvironment startupEnvironment(const std::string &server)
{
    QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (userData.isEmpty()) // never the program's folder: that may be /usr/bin
        userData = QDir::homePath() + QStringLiteral("/.local/share");
    return {placesOf(QCoreApplication::applicationFilePath().toStdString(), userData.toStdString()),
            serverAddressesAt(server), downloadsInOneSession()};
}

// The program's icon, the one the desktop entry and the AppStream metadata name (installed into
// the icon theme at these sizes and at 256), for the window manager and the program's own title
// bar; 256 would only weigh down the X11 window's icon property.
constexpr int ProgramIconSizes[] = {16, 24, 32, 48, 64, 128};

void setWindowIcon()
{
    QIcon icon;
    for (int size : ProgramIconSizes)
        icon.addPixmap(
            QPixmap::fromImage(pngImage(QStringLiteral(":/res/icons/%1.png").arg(size))));
    QGuiApplication::setWindowIcon(icon);
}

// A few hundred folder entries take some 0.1 ms: the window answers the user between turns.
constexpr std::size_t FolderEntriesPerTurn = 256;

// Sweeps a turn of the event loop at a time until the sweep is done or the window goes.
void removeInTurns(QWidget &window, LeftoverSweep sweep)
{
    auto *turns = new QTimer(&window);
    QObject::connect(turns, &QTimer::timeout, turns, [turns, sweep = std::move(sweep)]() mutable {
        if (!sweep.step(FolderEntriesPerTurn))
            turns->deleteLater();
    });
    turns->start(0);
}

} // namespace

int runCalculator(int argc, char **argv, const std::string &server)
{
    const CommandLine commandLine = handleCommandLine({argv + 1, argv + argc});
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    const auto application = openWindowSystem(argc, argv, commandLine.display);
    // X11 makes it the class of WM_CLASS, a Latin-1 property a window manager shows as it is:
    // plain ASCII, the name the desktop entry's StartupWMClass gives. Texts show ProgramName.
    QCoreApplication::setApplicationName(QLatin1String(ProgramFileName));
    QCoreApplication::setApplicationVersion(QString::fromUtf8(ProgramVersion));
    // Lets the desktop (Wayland in particular) match the window with its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(ORVIN_APP_ID));
    installAccessibleControls();
    keepModalWindowsInSight();
    std::optional<ColourSchemePreference> colourScheme; // a question to the portal: only if used
    if (paletteFollowsColourScheme())
        followColourScheme(colourScheme.emplace());

    StartupEnvironment environment = startupEnvironment(server);
    const WindowFrames frames = windowFramesOnThisDesktop();
    // Closing it ends the program.
    MainWindow mainWindow(environment.server.homePage, nullptr, frames);
    mainWindow.start(runStartup(environment));
    environment.download = nullptr; // closes the start's connection with its session
    // The window system shows the icon: it can wait for the first frame, unless the window's
    // own title bar draws it.
    const bool iconInFirstFrame = frames == WindowFrames::ByProgram;
    if (iconInFirstFrame)
        setWindowIcon();
    mainWindow.show();
    afterFirstFrame(mainWindow, [&mainWindow, &environment, iconInFirstFrame] {
        if (!iconInFirstFrame)
            setWindowIcon();
        removeInTurns(mainWindow, leftoverSweep(environment));
    });
    return application->exec();
}

} // namespace orvin
