// Plays filter packets back. Nothing is recorded. A packet fails, and leaves the layer alone, when it names no layer,
// has another layout than its filter's, or holds values that the filter refuses.
#pragma once

#include "engine/events/packets/filters.h"

#include <array>
#include <memory>

namespace pictarelle {

class TMTC;
class TPaper;

// The images of the texture packets met since the last floor packet, by slot; null where there was none.
using TFloorTextures = std::array<std::shared_ptr<const TMTC>, 2>;

// Both take the log's version from the picture's paint context.
template <size_t WordCount> bool replayFilter(TPaper& paper, const SFilterPacket<WordCount>& packet);
// A floor packet uses the textures up.
bool replayFilter(TPaper& paper, const SFilterBlockPacket& packet, TFloorTextures& heldTextures);

} // namespace pictarelle
