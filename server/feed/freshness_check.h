#pragma once

#include "core/frankfurt_time.h"

#include <string>

namespace orvin::feed {

// The monitoring plugins' answer about the served rates file: one line and the exit status,
// 0 (OK) when its rates lag the ECB's newest published day by at most one working day, 1
// (WARNING) by two, 2 (CRITICAL) by three or more, or when the file cannot be read.
struct FreshnessReport
{
    int exitCode;
    std::string line;
};

FreshnessReport checkFreshness(const std::string &path, UtcTime now);

} // namespace orvin::feed
