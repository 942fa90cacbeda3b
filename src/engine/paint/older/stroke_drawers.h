// The two engines that draw by pen type. Each draws the segment between points 2 and 1 of the stroke's history into the
// target, and updates the stroke's boxes.
#pragma once

namespace pictarelle {

class CPlotChain;
class TStroke;
struct SPaintTarget;

// Engine level 0. It takes the points as they are, without the layer's offset, and its dabs pass through no chain.
void drawBySegmentDrawer(TStroke& stroke, const SPaintTarget& target);
// Engine level 1.
void drawByDabStepper(TStroke& stroke, const SPaintTarget& target, const CPlotChain& chain);
// The one for the target's level; a picture at the pen-method level uses the dab stepper.
void drawStrokeSegment(TStroke& stroke, const SPaintTarget& target, const CPlotChain& chain);

} // namespace pictarelle
