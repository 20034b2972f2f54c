/*
 * Builds the German error messages as UTF-8 and returns them as Error objects; throwing them is
 * left to the caller. Messages that quote text from a file go through quotedError, which converts
 * that text from Windows-1252 first.
 */
#include "core/errors.h"

#include "core/windows1252.h"

#include <string>

namespace orvin {

namespace {

// Built by appending: GCC 12 warns falsely (-Wrestrict) about "'" + std::string in release builds.
Error quotedError(std::string_view text, std::string_view rest)
{
    // Only the opening quote is added here; rest brings the closing one, so "abc" gives 'abc' ist
    // kein gültiger Integerwert.
    std::string message = "'";
    message.append(windows1252ToUtf8(text)).append(rest);
    return Error(message);
}

} // namespace

Error notAFloatError(std::string_view text)
{
    return quotedError(text, "' ist kein gültiger Gleitkommawert");
}

Error notAnIntegerError(std::string_view text)
{
    return quotedError(text, "' ist kein gültiger Integerwert");
}

Error listIndexError(long long index)
{
    return Error("Listenindex überschreitet das Maximum (" + std::to_string(index) + ")");
}

Error fileOpenError(std::string_view path, std::string_view systemText)
{
    // Both texts go in unconverted, so they must already be UTF-8.
    return Error("Datei " + std::string(path) + " kann nicht geöffnet werden. " +
                 std::string(systemText));
}

Error divisionByZeroError()
{
    return Error("Gleitkommadivision durch Null");
}

Error invalidOperationError()
{
    return Error("Ungültige Gleitkommaoperation");
}

Error overflowError()
{
    return Error("Gleitkommaüberlauf");
}

} // namespace orvin
