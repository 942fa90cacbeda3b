// An event log as picture files and event files hold it: a package of compressed blocks, or one older, plain chunk.
#pragma once

#include "engine/core/geometry.h"
#include "engine/events/event_log.h"
#include "engine/io/chunk.h"
#include "engine/io/files.h"

namespace pictarelle {

class IProgress;

constexpr uint32_t kEventPackageTag = chunkTag("PEVP");
constexpr uint32_t kEventBlockTag = chunkTag("PBEV");
constexpr uint32_t kOldEventChunkTag = chunkTag("PEVS");

// What the user is told of LogCheckFailed.
inline constexpr std::string_view kBrokenLogWarning = "事件包装不正确!";

// What the headers of both forms begin with, after the chunk head.
struct SEventHeader {
    SSize canvasSize;
    uint16_t version = CEventLog::kCurrentVersion;
    uint16_t flags = 0;
    uint16_t generation = 4; // of the program that wrote the file
    uint16_t revision = 3;
    uint32_t eventCount = 0;
    uint32_t logLength = 0;
    void fields(auto& io) { io(canvasSize, version, flags, generation, revision, eventCount, logLength, SPadding{8}); }
};

struct SPackageFormat {
    int version = CEventLog::kCurrentVersion; // one that does not exist stands for the current one
    uint16_t flags = 0;
};

// Both leave nothing behind when they fail. The package advances the progress by the log's segments.
eStatus writeEventPackage(CByteWriter& out, const CEventLog& log, SSize canvasSize, SPackageFormat format,
                          IProgress& progress);
eStatus writeOldEventChunk(CByteWriter& out, const CEventLog& log, SSize canvasSize);

// Passes a thumbnail, and reads the header that follows without moving past it.
CResult<SEventHeader> findEventHeader(CByteReader& in);
// What the header of an event file, after its thumbnail if it has one, allows the whole file: the package's blocks
// between the fewest and the most bytes that the log's segments can take, the older chunk as long as it says. The
// status of a header that is no good, as the readers give it.
CResult<SFileSizeBounds> eventFileBounds(const CInputFile& file);
// Either form, with or without a thumbnail before it. The packets are not checked.
CResult<CEventLog> readEventData(CByteReader& in, IProgress& progress);

} // namespace pictarelle
