/*
 * Queues file paths and opens them one by one from a single-shot timer, so that no file is opened
 * inside add or addFirst. Each of those calls gets its own batch number. Before every file
 * openWaiting asks m_mustWait, and when a new batch reaches the front its missing files are
 * dropped with one warning.
 */
#include "ui/app/open_queue.h"

#include "engine/io/files.h"
#include "engine/workspace/documents/document_texts.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/workspace.h"

#include <QStringList>

#include <algorithm>

namespace pictarelle {

COpenQueue::COpenQueue(CWorkspace& workspace, std::function<bool()> mustWait)
    : m_workspace(workspace), m_mustWait(std::move(mustWait)) {
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout([this] { openWaiting(); });
}

void COpenQueue::add(const QStringList& paths, const TOpen& open) {
    const int batch = m_batches++;
    for (const QString& path : paths) m_files.push_back({path.toStdString(), open, batch});
    m_timer.start(0);
}

void COpenQueue::addFirst(const std::vector<std::string>& paths) {
    const int batch = m_batches++;
    // Walked backwards because push_front reverses: for {a, b}, b is pushed and then a, so a opens
    // first.
    std::for_each(paths.rbegin(), paths.rend(), [&](const std::string& path) {
        m_files.push_front({path, openFile, batch});
    });
    m_timer.start(0);
}

void COpenQueue::openWaiting() {
    constexpr int kRetryMs = 100;
    while (!m_files.empty()) {
        if (m_mustWait()) return m_timer.start(kRetryMs);
        // Only the last checked number is kept, so a batch that addFirst interrupts is checked
        // again when it returns to the front.
        if (m_files.front().batch != m_checkedBatch) {
            warnOfMissingFiles(m_files.front().batch);
            // The check may have emptied the queue, so the loop condition has to be tested again.
            continue;
        }
        const SWaitingFile file = std::move(m_files.front());
        m_files.pop_front();
        file.open(m_workspace, file.path);
    }
}

void COpenQueue::warnOfMissingFiles(int batch) {
    m_checkedBatch = batch;
    std::vector<std::string> missing;
    std::erase_if(m_files, [&](const SWaitingFile& file) {
        const bool isMissing = file.batch == batch && fileNatureOf(file.path) == eFileNature::Missing;
        if (isMissing) missing.push_back(file.path);
        return isMissing;
    });
    if (!missing.empty()) m_workspace.prompts().showWarning(missingFilesWarning(missing));
}

} // namespace pictarelle
