/*
 * Locates the rates file beside the program file and gives its date in two forms, with 0.0 when
 * there is no date.
 */
#include "core/rates_file.h"

namespace orvin {

std::filesystem::path ratesFilePath(const std::filesystem::path &programFile)
{
    return programFile.parent_path() / RatesFileName;
}

SerialDateTime ratesFileDate(const std::filesystem::path &ratesFile)
{
    return fileDate(ratesFile).value_or(0.0);
}

SerialDateTime ratesFileShownDate(const std::filesystem::path &ratesFile)
{
    return fileDate(ratesFile, UtcOffset::AtFileTime).value_or(0.0);
}

} // namespace orvin
