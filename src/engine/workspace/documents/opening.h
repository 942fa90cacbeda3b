// The ways in which a picture comes to be open. Each gives the document, which is then the active one, or null after
// the user has been told why not.
#pragma once

#include "engine/core/geometry.h"
#include "engine/events/layer_record.h"

#include <optional>
#include <string>

namespace pictarelle {

class CDocument;
class CWorkspace;
class TMTC;

struct SNewPicture {
    SSize size;
    int dpi = 72;
    bool transparent = false;
    bool transparentLayer = false;
};

struct SImageOrigin {
    std::string path = {}; // The file it was read from, which becomes the document's file name.
    // Without a file, the name that the picture shows until it is saved; empty for the next untitled name.
    std::string caption = {};
    int dpi = 0;
    // Of the layer that the image was copied from.
    std::optional<SLayerRecord> attributes = {};
    std::string layerName = {};
};

CDocument* newPicture(CWorkspace& workspace, const SNewPicture& picture);
// An image beyond the largest canvas is cut. Without a path, such as a scan or a paste, the picture counts as changed
// until it is saved.
CDocument* newFromImage(CWorkspace& workspace, const TMTC& image, const SImageOrigin& origin);

// Whether the commands that make or open a picture are enabled.
bool activeIsIdle(CWorkspace& workspace);
bool canOpenFile(CWorkspace& workspace);
bool fileExistsOrWarn(CWorkspace& workspace, const std::string& path);

// Any picture or event file, by its extension. A file that is open already is raised, or read again if it has changes
// that the user agrees to drop.
CDocument* openFile(CWorkspace& workspace, std::string path);
// An entry that does not open leaves the list.
CDocument* openRecentFile(CWorkspace& workspace, std::string path);
CDocument* openDroppedFile(CWorkspace& workspace, const std::string& path);
CDocument* runOpenDialog(CWorkspace& workspace);
CDocument* runOpenEventDialog(CWorkspace& workspace);

} // namespace pictarelle
