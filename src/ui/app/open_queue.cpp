#include "ui/app/open_queue.h"

#include "engine/workspace/documents/opening.h"

#include <QStringList>

#include <algorithm>

namespace pictarelle {

COpenQueue::COpenQueue(CWorkspace& workspace, std::function<bool()> mustWait)
    : m_workspace(workspace), m_mustWait(std::move(mustWait)) {
    m_timer.setSingleShot(true);
    m_timer.callOnTimeout([this] { openWaiting(); });
}

void COpenQueue::add(const QStringList& paths, const TOpen& open) {
    for (const QString& path : paths) m_files.push_back({path.toStdString(), open});
    m_timer.start(0);
}

void COpenQueue::addFirst(const std::vector<std::string>& paths) {
    std::for_each(paths.rbegin(), paths.rend(), [&](const std::string& path) { m_files.push_front({path, openFile}); });
    m_timer.start(0);
}

void COpenQueue::openWaiting() {
    constexpr int kRetryMs = 100;
    while (!m_files.empty()) {
        if (m_mustWait()) return m_timer.start(kRetryMs);
        const SWaitingFile file = std::move(m_files.front());
        m_files.pop_front();
        file.open(m_workspace, file.path);
    }
}

} // namespace pictarelle
