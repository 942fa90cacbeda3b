// The names by which the program presents itself.
#pragma once

namespace pictarelle {

inline constexpr const char* kProductName = "Pictarelle";
inline constexpr const char* kProductTitle = "Pictarelle4.03 Lumo";

} // namespace pictarelle
