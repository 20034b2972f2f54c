#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvin {

// Splits text into rows the way the rates file is read: CR LF, lone LF and lone CR each end one
// row; a NUL byte ends the text; a final line end adds no empty row.
std::vector<std::string> splitRows(std::string_view bytes);

} // namespace orvin
