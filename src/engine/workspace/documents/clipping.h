// Copying out of a picture, and pasting into one or as one. The clipboard itself is the caller's.
#pragma once

#include "engine/record/clipboard/clip_records.h"

namespace pictarelle {

class CDocument;
class CWorkspace;

// These three change nothing, and give nothing when memory is short.
// The canvas on white and without the grid. An active selection becomes its alpha.
std::optional<SClipImage> copyMerged(CDocument& document);
// The layer's whole image; with an active selection it is copySelection.
std::optional<SClipImage> copyLayer(CDocument& document, int layer);
// Transparent but for the selected part. Nothing without an active selection.
std::optional<SClipImage> copySelection(CDocument& document, int layer);

bool pasteAsLayer(CDocument& document, const SClipImage& clip);
// The new document, or null after a warning.
CDocument* pasteAsNewPicture(CWorkspace& workspace, const SClipImage& clip);

} // namespace pictarelle
