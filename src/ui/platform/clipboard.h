// The system's clipboard. Other programs are offered the image as PNG and BMP, encoded only when one of them asks.
#pragma once

#include "engine/io/status.h"
#include "engine/record/clipboard/clip_records.h"

#include <QObject>

namespace pictarelle {

// Replaces all that was there.
void clipPutImage(SClipImage clip);
// ImageTooLarge for one beyond isPastableSize, which is never decoded; UnknownImageKind when there is no image, or
// none that can be read.
CResult<SClipImage> clipReadImage();
// Nothing for either.
std::optional<SClipImage> clipGetImage();
// That of the clip box where there is one. Another program's image is not decoded for it.
std::optional<SSize> clipImageSize();

// Asking another program what it offers takes time, so the answer is kept until the clipboard changes.
class CClipboardWatch : public QObject {
public:
    explicit CClipboardWatch(QObject& owner);

    bool clipHasImage();

private:
    std::optional<bool> m_hasImage;
};

} // namespace pictarelle
