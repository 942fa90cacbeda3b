// What the actions ask about the active picture, asked once for all of them.
#pragma once

namespace pictarelle {

class CDocument;
class TDrawWindow;
class TPaper;

struct SActionState {
    // Null, and the flags that concern a picture false, while none is open.
    TDrawWindow* window = nullptr;
    CDocument* document = nullptr;
    TPaper* paper = nullptr;
    int layer = 0; // The current one.
    int windowCount = 0;

    bool idle = true;       // No picture is being moved with the cursor keys; true also without a picture.
    bool accepts = false;   // There is a picture, and it is not.
    bool canSave = false;   // Nor does it play back.
    bool edit = false;      // A command may change it.
    bool selection = false; // And it has a selection.
    bool waits = false;     // A file is read or written aside: no command runs meanwhile, whatever asks for it.
};

} // namespace pictarelle
