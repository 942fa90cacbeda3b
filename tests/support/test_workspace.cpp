/*
 * Runs a real workspace against a scripted user, in-memory settings and a clock that reads a plain
 * field. The script's queues are consumed from the front, one entry per question, and the
 * questions are kept for the test to inspect. Work aside can be run on a second thread while the
 * test's callback runs on the calling one.
 */
#include "support/test_workspace.h"

#include "engine/document/paper.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/opening.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace pictarelle {

eAnswer CScriptedUser::askYesNoCancel(std::string_view text) {
    questions.emplace_back(text);
    // The question is recorded even when no answer is left. Since askYesNo and askOkCancel pass
    // through here, running out means false for them.
    if (answers.empty()) return eAnswer::Cancel;
    const eAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::unique_ptr<IProgress> CScriptedUser::openProgress(int maximum, std::string_view titleLine, std::string_view) {
    class CKeptProgress : public IProgress {
    public:
        // The index is taken before the push, so the first dialog gets 0. An index stays valid
        // when a later dialog makes the vector reallocate, which a reference to the element would
        // not.
        CKeptProgress(std::vector<SShownProgress>& list, SShownProgress shown) : m_list(list), m_index(list.size()) {
            list.push_back(std::move(shown));
        }
        void setTitleLine(std::string_view text) override { shown().titleLine = text; }
        void setMessage(std::string_view) override {}
        void setRange(int maximum, int position) override { shown().maximum = maximum, shown().position = position; }
        void advance(int steps) override { shown().position += steps; }

    private:
        SShownProgress& shown() { return m_list[m_index]; }
        std::vector<SShownProgress>& m_list;
        size_t m_index;
    };
    // The thread that constructed the user is the reference; a dialog opened from another thread
    // counts as aside.
    const bool aside = std::this_thread::get_id() != m_thread;
    return std::make_unique<CKeptProgress>(progress, SShownProgress{std::string(titleLine), maximum, 0, aside});
}

void CScriptedUser::runAside(const std::function<void()>& work) {
    if (!whileAside) return work();
    std::atomic<bool> ended = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving a thread's function would end the program, so it is carried
            // over and thrown again on the calling thread. Catching it also lets the flag below be
            // set, without which the loop would never end.
            failure = std::current_exception();
        }
        ended = true;
    });
    do {
        whileAside();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (!ended);
    // Joining comes before reading the failure, which the worker may have written.
    worker.join();
    if (failure) std::rethrow_exception(failure);
}

std::optional<SChosenFile> CScriptedUser::askSaveFile(const SFileRequest& request) {
    fileRequests.push_back(request);
    if (chosenFiles.empty()) return std::nullopt;
    // With chosenFilter at 2 the answer carries 2 whatever was offered; with 0 it carries the
    // filter index of the request.
    SChosenFile chosen{chosenFiles.front(), chosenFilter > 0 ? chosenFilter : request.filterIndex};
    chosenFiles.pop_front();
    return chosen;
}

CTestWorkspace::CTestWorkspace(const SCommandLine& commandLine, CMemoryStore settings)
    : store(std::move(settings)), workspace(store, user, {.dataFolder = folder.path(), .picturesFolder = folder.path()},
                                            commandLine, [this] { return time; }) {}

CDocument& CTestWorkspace::newDocument(SSize size) {
    return *newPicture(workspace, {.size = size});
}

void drawStroke(CDocument& document, const std::vector<SPointF>& points) {
    TPaper& paper = document.paper();
    paper.getStroke().setLayerIndex(paper.getCurLayerIndex());
    paper.strokeBegin({points.front().x, points.front().y, 1});
    for (size_t i = 1; i < points.size(); ++i) paper.strokeMove({points[i].x, points[i].y, 1});
    paper.strokeMove({points.back().x, points.back().y, 1});
    paper.strokeEnd();
}

} // namespace pictarelle
