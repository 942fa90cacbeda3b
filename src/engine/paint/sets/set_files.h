// Reading and writing the four kinds of set file: tones, gradations, pen methods and pen shapes.
#pragma once

#include "engine/io/fields.h"
#include "engine/io/files.h"
#include "engine/io/status.h"

#include <string>

namespace pictarelle {

class CGradMngr;
class CPenMethodMngr;
class CPenShapeMngr;
class CToneMngr;

// Every kind of set file begins with a header of this size.
inline constexpr size_t kSetHeaderSize = 32;

// Replace empties the list as soon as the file's header is found good, and restores the stored selection. To keep a
// list safe from a file without one readable item, read into a scratch list and use replaceWith(). Append leaves the
// selection alone.
enum class eSetLoad { Replace, Append };

struct SSetReadResult {
    // NoItems when none could be read. Items may have been loaded even though it is not Ok.
    eStatus status = eStatus::Ok;
    int loaded = 0;
    // Announced by the file but unreadable; 0 unless some were loaded. The user should be told.
    int lost = 0;
};

// A file longer than its header's count of items can take is refused with WrongFileSize before more of it is read.
SSetReadResult readToneSetFile(const std::string& path, CToneMngr& list, eSetLoad mode);
SSetReadResult readGradSetFile(const std::string& path, CGradMngr& list, eSetLoad mode);
SSetReadResult readPenMethodSetFile(const std::string& path, CPenMethodMngr& list, eSetLoad mode);
SSetReadResult readPenShapeSetFile(const std::string& path, CPenShapeMngr& list, eSetLoad mode);

// NoItems when there is nothing to write. After any failure the old file is as it was.
[[nodiscard]] eStatus writeToneSetFile(const std::string& path, const CToneMngr& list);
[[nodiscard]] eStatus writeGradSetFile(const std::string& path, const CGradMngr& list);
[[nodiscard]] eStatus writePenMethodSetFile(const std::string& path, const CPenMethodMngr& list);
[[nodiscard]] eStatus writePenShapeSetFile(const std::string& path, const CPenShapeMngr& list);

// The same for a file's content in memory.
SSetReadResult readSet(ByteSpan data, CToneMngr& list, eSetLoad mode);
SSetReadResult readSet(ByteSpan data, CGradMngr& list, eSetLoad mode);
SSetReadResult readSet(ByteSpan data, CPenMethodMngr& list, eSetLoad mode);
SSetReadResult readSet(ByteSpan data, CPenShapeMngr& list, eSetLoad mode);
CResult<Bytes> writeSet(const CToneMngr& list);
CResult<Bytes> writeSet(const CGradMngr& list);
CResult<Bytes> writeSet(const CPenMethodMngr& list);
CResult<Bytes> writeSet(const CPenShapeMngr& list);
// What a header allows the file of a set of the list's kind; the status of a header that is no good.
CResult<SFileSizeBounds> setFileBounds(ByteSpan header, const CToneMngr& kind);
CResult<SFileSizeBounds> setFileBounds(ByteSpan header, const CGradMngr& kind);
CResult<SFileSizeBounds> setFileBounds(ByteSpan header, const CPenMethodMngr& kind);
CResult<SFileSizeBounds> setFileBounds(ByteSpan header, const CPenShapeMngr& kind);

} // namespace pictarelle
