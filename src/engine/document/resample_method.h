// The two ways in which layers and masks are brought to another resolution.
#pragma once

namespace pictarelle {

enum class eResampleMethod {
    Samples = 1, // The mean of 4 x 4 samples.
    Area = 2,    // The exact mean of the area that a new pixel covers.
};

} // namespace pictarelle
