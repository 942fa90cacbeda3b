// Image files whose headers claim another size than their pixels have, as a damaged or hostile file would.
#pragma once

#include "engine/core/raster.h"
#include "engine/io/fields.h"

namespace pictarelle {

// The image as PNG, with the size in its header changed and the header's checksum made to match.
Bytes pngClaimingSize(const TMTC& image, SSize size);
// The image as a baseline JPEG, with the size in its frame header changed. Each side must fit in 16 bits.
Bytes jpegClaimingSize(const TMTC& image, SSize size);

} // namespace pictarelle
