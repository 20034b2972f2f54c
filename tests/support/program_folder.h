#pragma once

#include "forms/main_window.h"
#include "forms/program_places.h"

#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>

// A temporary program folder for the calculator: the rates file beside a (virtual) program file,
// and addresses of a server that is not there unless a test says otherwise.
class ProgramFolder
{
public:
    ProgramFolder()
        : m_programFile(std::filesystem::path(m_dir.path().toStdString()) / "orvin-calc")
    {
    }

    std::filesystem::path programFile() const { return m_programFile; }
    std::filesystem::path ratesFile() const { return places().ratesFile; }
    std::filesystem::path bannerFile() const { return places().bannerCache; }
    orvin::ProgramPlaces places() const { return orvin::portablePlaces(m_programFile); }

    void writeRates(const std::string &bytes) const { writeFile(ratesFile(), bytes); }

    static void writeFile(const std::filesystem::path &path, const std::string &bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Today's local date at the given time of day. Tests of file ages use today, so that the
    // file's UTC offset is the one in force now, as the program assumes.
    static std::tm todayAt(int hour, int minute = 0, int second = 0)
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        local.tm_hour = hour, local.tm_min = minute, local.tm_sec = second;
        return local;
    }
    static orvin::SerialDateTime dateTimeOf(const std::tm &local)
    {
        return orvin::encodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                      local.tm_hour, local.tm_min, local.tm_sec});
    }

    // Sets a file's modification time to a local wall-clock moment.
    static void setLocalModificationTime(const std::filesystem::path &path, std::tm local)
    {
        local.tm_isdst = -1;
        setModificationTime(path, std::mktime(&local));
    }
    static void setModificationTime(const std::filesystem::path &path, std::time_t when)
    {
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }

    MainWindow::Environment environment(const std::string &server = "http://127.0.0.1:1") const
    {
        return {places(), orvin::serverAddressesAt(server)};
    }

    std::unique_ptr<MainWindow> open(const std::string &server = "http://127.0.0.1:1") const
    {
        return std::make_unique<MainWindow>(environment(server));
    }

private:
    QTemporaryDir m_dir;
    std::filesystem::path m_programFile;
};
