#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace orvin {

// Every failure the user gets to see: a German message, UTF-8 encoded. Nothing in the core
// catches these; the application's default error handler shows them.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// "'%s' ist kein gültiger Gleitkommawert"; text is Windows-1252 bytes as found in the file.
Error notAFloatError(std::string_view text);
// "'%s' ist kein gültiger Integerwert"; text is Windows-1252 bytes as found in the file.
Error notAnIntegerError(std::string_view text);
// "Listenindex überschreitet das Maximum (%d)"
Error listIndexError(long long index);
// "Datei %s kann nicht geöffnet werden. %s"; path and system text are UTF-8.
Error fileOpenError(std::string_view path, std::string_view systemText);
Error divisionByZeroError();   // "Gleitkommadivision durch Null"
Error invalidOperationError(); // "Ungültige Gleitkommaoperation"
Error overflowError();         // "Gleitkommaüberlauf"

} // namespace orvin
