// Words that several tool windows show.
#pragma once

#include <array>

namespace pictarelle {

// Off, then on.
inline constexpr std::array kOnOffTexts{"关", "开"};

} // namespace pictarelle
