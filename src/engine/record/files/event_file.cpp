/*
 * Saves a picture's recording to a file and loads one back. Saving closes the log with an end
 * marker, builds the whole file in memory, writes it out and takes the marker off again, so that
 * recording can go on. Loading fills a log of its own and hands it to the picture only once it was
 * read without an error.
 */
#include "engine/record/files/event_file.h"

#include "engine/document/paper.h"
#include "engine/document/paper_history.h"
#include "engine/document/user_prompts.h"
#include "engine/io/files.h"
#include "engine/record/files/event_package.h"
#include "engine/record/files/file_texts.h"
#include "engine/record/files/thumbnails.h"
#include "engine/record/replay/replayer.h"

namespace pictarelle {
namespace {

constexpr int kFirstScrambledVersion = 16;

eStatus writeEventFile(const std::string& path, TPaper& paper, const SEventFileOptions& options) {
    const CEventLog& log = paper.events().log();
    // The flag counts as 1: a thumbnail and 3 segments make 4 steps. The package form advances
    // once for each segment.
    const int steps = options.withThumbnail + static_cast<int>(log.segmentCount());
    const auto progress = paper.prompts().openProgress(steps, savingTitle(kEventsWord, path), {});
    CByteWriter out;
    if (options.withThumbnail) {
        progress->setMessage(savingMessage(kThumbnailWord));
        const bool scrambled = options.version.value_or(0) >= kFirstScrambledVersion;
        const eStatus status = writeThumbnail(out, paper, scrambled ? eImageKind::Scrambled : eImageKind::Plain);
        if (status != eStatus::Ok) return status;
        progress->advance(1);
    }
    progress->setMessage(savingMessage(kEventDataWord));
    // The thumbnail may compose the picture again, which is the interface thread's to do; the recording is only read,
    // and is written aside.
    const SPackageFormat format{options.version.value_or(CEventLog::kCurrentVersion), options.fileFlags};
    const SSize canvasSize = paper.canvasSize();
    eStatus status = eStatus::Ok;
    paper.prompts().runAside([&] {
        // The status leaves the lambda through a local that is read right afterwards, so this
        // counts on runAside returning only when the work is done.
        status = options.packageFormat ? writeEventPackage(out, log, canvasSize, format, *progress)
                                       : writeOldEventChunk(out, log, canvasSize);
        // The disk is touched only after the whole recording was written to memory without an
        // error.
        if (status == eStatus::Ok) status = saveToFile(path, out.data());
    });
    return status;
}

} // namespace

bool saveEventFile(const std::string& path, TPaper& paper, const SEventFileOptions& options) {
    CEventMngr& events = paper.events();
    // Asked before anything is changed, so a refusal here costs the picture none of its redo
    // history.
    if (!events.isRecording() || !playsFromStart(events.log())) return false;
    // The end marker takes the place of the undone events.
    paper.history().discardRedo();
    if (!events.appendEventFin()) return false;

    const CBusyCursor busy(paper.prompts());
    const eStatus status = guarded([&] { return writeEventFile(path, paper, options); });
    // Runs whatever the status is, because a marker left behind would stand in the middle of the
    // log once recording goes on.
    if (!events.removeEventFin()) paper.prompts().showWarning("Alert: failed to remove EventFin!");
    if (status == eStatus::LogCheckFailed) paper.prompts().showWarning(kBrokenLogWarning);
    return status == eStatus::Ok;
}

eStatus readEventFile(const std::string& path, TPaper& paper) {
    if (!fileExists(path)) return eStatus::FileMissing;
    if (!paper.events().isReady()) return eStatus::LogNotReady;
    return guarded([&] {
        const auto progress =
            paper.prompts().openProgress(1, readingTitle(kEventsWord, path), readingMessage(kEventDataWord));
        // eventFileBounds judges the file by its headers alone and gives the sizes that the file
        // may have.
        const CResult<Bytes> data = loadCheckedFile(path, eventFileBounds);
        if (!data) return data.status();
        CByteReader in(*data);
        CResult<CEventLog> log = readEventData(in, *progress);
        if (log) paper.events().setLoaded(std::move(*log));
        return log.status();
    });
}

} // namespace pictarelle
