#pragma once

#include <filesystem>
#include <string>

namespace orvin {

// A whole file read into memory, or the errno of why it could not be (EISDIR for a folder).
struct WholeFile
{
    std::string bytes;
    int error = 0;
};

// The one file reader of the calculator and the rates feed; each words its own errors.
WholeFile readWholeFile(const std::filesystem::path &path);

// The whole file as bytes; raises "Datei %s kann nicht geöffnet werden. %s" when it cannot be read.
std::string readFileBytes(const std::filesystem::path &path);

} // namespace orvin
