#pragma once

namespace orvin {

// The maker's logo: the about window's picture.
inline constexpr const char *LogoResource = ":/res/logo.png";

} // namespace orvin
