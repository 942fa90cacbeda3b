// The options of a JPEG file, asked for at each save.
#pragma once

#include "engine/io/image/jpeg.h"

#include <optional>

namespace pictarelle {

class IFrame;

// Runs TJpegOptDlg, which starts from the settings and updates them. Nothing when it is cancelled.
std::optional<SJpegOptions> askJpegOptions(IFrame& frame);

} // namespace pictarelle
