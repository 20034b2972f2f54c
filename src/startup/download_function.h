#pragma once

#include "system/url_download.h"

#include <filesystem>
#include <functional>
#include <string>

namespace orvin {

// How the start-up fetches a URL into a file: true exactly when the transfer succeeded within
// limits, the answer was 2xx and proven complete, and accept (if any) approved it. On any failure
// target keeps its old content. The program passes a download that keeps the window system's
// events flowing while it waits.
using DownloadFunction =
    std::function<bool(const std::string &url, const std::filesystem::path &target,
                       const DownloadLimits &limits, const UrlDownload::AcceptCheck &accept)>;

} // namespace orvin
