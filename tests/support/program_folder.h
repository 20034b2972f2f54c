#pragma once

#include "closed_port.h"
#include "core/names_and_places.h"
#include "forms/main_window.h"
#include "platform/download_worker.h"
#include "scratch_folder.h"
#include "shown_report.h"
#include "startup/startup.h"

#include <QTemporaryDir>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

// A temporary program folder for the calculator: the rates file beside a (virtual) program file,
// and addresses of a server that refuses every connection unless a test names another.
class ProgramFolder
{
public:
    ProgramFolder()
        : m_programFile(std::filesystem::path(m_dir.path().toStdString()) / orvin::ProgramFileName)
    {
    }

    std::filesystem::path programFile() const { return m_programFile; }
    std::filesystem::path ratesFile() const { return places().ratesFile; }
    std::filesystem::path bannerFile() const { return places().bannerCache; }
    orvin::ProgramPlaces places() const { return orvin::portablePlaces(m_programFile); }

    void writeRates(const std::string &bytes) const { writeFile(ratesFile(), bytes); }

    static void writeFile(const std::filesystem::path &path, const std::string &bytes)
    {
        ::writeFile(path, bytes);
    }

    // Today's local date at the given time of day.
    static std::tm todayAt(int hour, int minute = 0, int second = 0)
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        local.tm_hour = hour, local.tm_min = minute, local.tm_sec = second;
        return local;
    }
    // Sets a file's modification time to a local wall-clock moment.
    static void setLocalModificationTime(const std::filesystem::path &path, std::tm local)
    {
        local.tm_isdst = -1;
        setModificationTime(path, std::mktime(&local));
    }
    static void setModificationTime(const std::filesystem::path &path, std::time_t when)
    {
        ::setModificationTime(path, when);
    }
    // Writes a file nine hours old, which the next start refreshes.
    static void writeStale(const std::filesystem::path &path, const std::string &bytes)
    {
        writeFile(path, bytes);
        setModificationTime(path, std::time(nullptr) - 9 * 3600);
    }

    // The start-up's environment as the program makes it, but for the places and the server.
    orvin::StartupEnvironment environment() const { return environment(m_noServer.url()); }
    orvin::StartupEnvironment environment(const std::string &server) const
    {
        return {places(), orvin::serverAddressesAt(server), orvin::downloadsInOneSession()};
    }

    std::unique_ptr<orvin::MainWindow> open() const { return open(m_noServer.url()); }
    std::unique_ptr<orvin::MainWindow> open(const std::string &server) const
    {
        return started(environment(server));
    }
    // A window built and started as the program does it.
    static std::unique_ptr<orvin::MainWindow> started(const orvin::StartupEnvironment &environment)
    {
        return windowShowing(orvin::runStartup(environment), environment.server.homePage);
    }

private:
    ClosedPort m_noServer;
    QTemporaryDir m_dir;
    std::filesystem::path m_programFile;
};
