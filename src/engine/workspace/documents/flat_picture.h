// The picture as it leaves the program, for an export, the clipboard or a printer.
#pragma once

#include <cstdint>

namespace pictarelle {

class TMTC;
class TPaper;

// While it lives, the picture's composite has no grid, and a transparent picture lies on white.
class CFlatPicture {
public:
    explicit CFlatPicture(TPaper& paper);
    ~CFlatPicture();
    CFlatPicture(const CFlatPicture&) = delete;
    CFlatPicture& operator=(const CFlatPicture&) = delete;

    // Its alpha means nothing.
    const TMTC& image() const;
    // The same, copied in bands, for work that reads it once the picture is itself again. Not valid without memory.
    TMTC copy() const;

private:
    TPaper& m_paper;
    uint32_t m_paperColor;
    bool m_wasOpaque;
};

} // namespace pictarelle
