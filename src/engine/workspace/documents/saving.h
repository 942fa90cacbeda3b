// Saving and exporting a document, and the questions that keep work from being lost. Each of these tells the user what
// came of it, and returns whether a file was written unless it says otherwise.
#pragma once

#include <string>

namespace pictarelle {

class CDocument;

enum class eSaveResult { Saved, Failed, Cancelled };
enum class eReport { No, Yes };

// In the format that the extension names. Only the picture file clears the modified flag.
eSaveResult saveByKind(CDocument& document, const std::string& path, eReport report);
// Over its file, or through saveAs when it has none that can be written.
bool saveDocument(CDocument& document);
bool saveAs(CDocument& document);
bool saveAutoBmp(CDocument& document);
// The first free name of the form 2024-3-9-0.bmp for today.
std::string autoBmpName(const std::string& folder);

bool saveLayerAs(CDocument& document, int layer);
bool saveLayer(CDocument& document, const std::string& path, int layer);

bool saveEvents(CDocument& document);
// Asks, offers to save the events, and then discards them. False when recording goes on.
bool endRecording(CDocument& document);

// Whether it may be closed, after an offer to save its changes. The caller closes it.
bool queryClose(CDocument& document);

} // namespace pictarelle
