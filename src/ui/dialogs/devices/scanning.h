// The scanner command.
#pragma once

namespace pictarelle {

class CDocument;
class IFrame;

// Asks for a scanner, then for its mode and resolution, and makes an untitled picture of the scan. Null when the user
// cancelled or has been told what failed.
CDocument* scanToNewPicture(IFrame& frame);

} // namespace pictarelle
