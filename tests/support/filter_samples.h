// For running every filter: parameters that visibly do something, and pictures and selections to run them on.
#pragma once

#include "engine/core/raster.h"
#include "engine/filters/filter_params.h"

namespace pictarelle {

class CRandomCommands;
class CTestPicture;

// Suited to layers of some 30 to 200 pixels a side. The floor's lower texture is an image, its upper one the layer.
TFilterParams sampleFilterParams(eFilter filter);

// Smooth ramps with some grain. It is opaque on the left, partly transparent on the right, and has a transparent band
// along the bottom.
TMTC filterSubject(SSize size);

// The current mask becomes an ellipse with a wide soft edge, in that rectangle of the canvas, which may reach beyond
// it. Not a command.
void selectFeathered(CTestPicture& picture, const SRect& canvasRect);

// Adds one command that applies any filter's sample, sometimes after a preview of another. Only for test programs that
// link the filters.
void addFilterCommands(CRandomCommands& commands, int weight = 15);

} // namespace pictarelle
