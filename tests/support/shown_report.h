#pragma once

#include "core/date_time.h"
#include "forms/main_window.h"
#include "startup/startup_report.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

// What a start-up hands the window after reading a rates file of these bytes, written at
// writtenDate as the wall clock showed it, with no banner cached.
inline orvin::StartupReport reportOfRates(std::string_view ratesFile,
                                          orvin::SerialDateTime writtenDate = 0)
{
    orvin::StartupReport report;
    report.rates.emplace();
    report.rates->load(ratesFile);
    report.ratesWrittenDate = writtenDate;
    return report;
}

// A main window started on the report, as the program starts it; the banner leads to homePage.
inline std::unique_ptr<orvin::MainWindow> windowShowing(orvin::StartupReport report,
                                                        const std::string &homePage = "")
{
    auto window = std::make_unique<orvin::MainWindow>(homePage);
    window->start(std::move(report));
    return window;
}
