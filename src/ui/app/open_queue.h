// Files that arrive from outside. Opening one can close or cover the picture that a dialog or a stroke works on, so
// they wait their turn.
#pragma once

#include <QTimer>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace pictarelle {

class CDocument;
class CWorkspace;

class COpenQueue {
public:
    using TOpen = std::function<CDocument*(CWorkspace&, const std::string&)>;

    COpenQueue(CWorkspace& workspace, std::function<bool()> mustWait);

    // Those of one call that are missing are named together, in one box.
    void add(const QStringList& paths, const TOpen& open);
    // Those of the command line, which come before any that were handed over meanwhile.
    void addFirst(const std::vector<std::string>& paths);

private:
    struct SWaitingFile {
        std::string path;
        TOpen open;
        int batch = 0;
    };

    void openWaiting();
    // When the first of them comes to be opened.
    void warnOfMissingFiles(int batch);

    CWorkspace& m_workspace;
    std::function<bool()> m_mustWait;
    std::deque<SWaitingFile> m_files;
    int m_batches = 0;
    int m_checkedBatch = -1;
    QTimer m_timer;
};

} // namespace pictarelle
