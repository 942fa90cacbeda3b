// Finds out what a command did to the structure of a picture: which layers and masks it has and in what order, their
// attributes, the current mask, the canvas size and the paper colour. It notes all of these before the command and
// makes undo steps of the differences afterwards, so a command need only hand over what it takes out of the picture.
#pragma once

#include "engine/document/undo/undo_data.h"

#include <memory>

namespace pictarelle {

class CLayerData;
class CMaskData;

class CStructureWatch {
public:
    // The selection's two flags are watched only on request: the commands that select leave them on when undone.
    CStructureWatch(const SPictureState& picture, bool watchSelectionFlags);
    ~CStructureWatch();

    // Whether the layer was in the picture when the watch began.
    bool knows(const CLayerData& layer) const;

    void keep(std::unique_ptr<CLayerData> layer);
    void keep(std::unique_ptr<CMaskData> mask);
    // The masks that undo and redo make current, also where the command left the current index as it was.
    void chooseMasks(int onUndo, int onRedo);

    // Adds the steps to the record, and ends the watch. False when something that left the picture was not kept.
    bool addSteps(const SPictureState& picture, CUndoData& record);

private:
    struct SBefore;
    int layerAfter(const SPictureState& picture, int givenId) const;

    std::unique_ptr<SBefore> m_before;
};

} // namespace pictarelle
