#pragma once

#include <string>
#include <string_view>

namespace orvin {

// Texts of the rates file and the catalogue are single-byte Windows-1252; the screen wants UTF-8.
// Every byte maps to the character it is in Windows-1252 (the five unassigned bytes map to the
// C1 control of the same number), so nothing ever shows as mojibake or "?".
std::string windows1252ToUtf8(std::string_view bytes);

} // namespace orvin
