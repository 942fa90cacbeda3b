#include "ui/app/monkey/monkey.h"

#include "engine/document/masks/mask_mngr.h"
#include "engine/document/paper.h"
#include "engine/events/event_mngr.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/document_list.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "support/replays.h"
#include "ui/app/draw_area.h"
#include "ui/app/main_form.h"
#include "ui/app/monkey/trail.h"
#include "ui/canvas/draw_window.h"
#include "ui/platform/qt_bridge.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>

#include <gtest/gtest.h>

namespace pictarelle {
namespace {

// They end the program or reach outside it.
constexpr std::string_view kLeftOut[] = {"actCloseApp",     "actPrinterSetup", "actPrintOut",   "actScanner",
                                         "actOpenHtmlHelp", "actWebHomePage",  "actWebRegEvent"};

// What a step has posted, and what that posts in turn, is handled before the next step.
constexpr int kPassesPerStep = 3;
constexpr std::chrono::milliseconds kTimePerStep{8};
constexpr int kInputsBetweenChecks = 400, kInputsToFinish = 500;

// A size typed at random is mostly refused for lack of memory, and a large picture that does come about is closed.
constexpr size_t kLargestAllocation = 4 << 20;
constexpr int kLargestArea = 300 * 300, kMostLayers = 24, kMostPictures = 3;
constexpr QSize kMainSize{1000, 700};

bool isCumbersome(const TPaper& paper) {
    const auto isLarge = [](SSize size) { return size.width * size.height > kLargestArea; };
    for (int index = 0; index < paper.getLayerCount(); ++index)
        if (isLarge(paper.getLayer(index)->imageSize())) return true;
    for (const auto& mask : paper.masks())
        if (isLarge(mask->image.size())) return true;
    return isLarge(paper.canvasSize()) || paper.getLayerCount() > kMostLayers;
}

bool isAtRest(const CDocument& document) {
    return document.acceptsCommands() && !document.isStrokeOpen();
}

} // namespace

CMonkey::CMonkey(TMainForm& main, unsigned seed, CTrail& trail)
    : m_main(main), m_trail(trail), m_random(seed), m_formerDirectory(QDir::currentPath()), m_devices(main, m_clock),
      m_gate([](size_t bytes) { return bytes <= kLargestAllocation; }) {
    for (const std::string_view name : kLeftOut) main.actionList().bind(name, always, [](auto&) {});
    QDir::setCurrent(toQString(m_folder.path()));
    QApplication::clipboard()->clear();
    m_otherProgram.show();
    main.showNormal();
    main.resize(kMainSize);

    CAppProfile& profile = main.workspace().profile();
    profile.savePath = pathOf("");
    // With a still clock, only a paced playback lasts long enough to be interfered with.
    profile.eventWait = percent(50);
    m_closings = main.workspace().changes().subscribe({eChange::DocumentClosed},
                                                      [this](const SChange& change) { checkReplay(*change.document); });
}

CMonkey::~CMonkey() {
    QDir::setCurrent(m_formerDirectory);
}

void CMonkey::run(int inputs) {
    m_wantedInputs = inputs;
    startTimer(0);
    m_loop.exec();
}

// A timer does not fire while its own handler waits in a dialog, so each pass has a new one. While work runs aside, the
// user's input reaches only the boxes that it opens, and the steps act on the program directly, so they wait for one; a
// pass then would also make the steps depend on how long the work takes.
void CMonkey::timerEvent(QTimerEvent* event) {
    killTimer(event->timerId());
    startTimer(0);
    if (m_main.isWorkingAside() && !QApplication::activeModalWidget()) return;
    if (++m_passes % kPassesPerStep == 0) takeStep();
}

void CMonkey::takeStep() {
    m_clock.advance(kTimePerStep);
    if (m_plan.empty()) decide();
    if (m_plan.empty()) return;
    const SStep step = std::move(m_plan.front());
    m_plan.pop_front();
    m_inputs += step.isInput;
    m_trail.note(QString("%1: %2").arg(m_inputs).arg(step.what));
    step.act();
}

void CMonkey::plan(const QString& what, std::function<void()> act) {
    m_plan.push_back({what, std::move(act), true});
}

void CMonkey::planWait(int milliseconds) {
    m_plan.push_back({QString("wait %1 ms").arg(milliseconds),
                      [=, this] { m_clock.advance(std::chrono::milliseconds(milliseconds)); }, false});
}

// No button or key is held at this point.
void CMonkey::decide() {
    if (testing::Test::HasFailure()) m_wantedInputs = std::min(m_wantedInputs, m_inputs);
    if (m_inputs >= m_wantedInputs) return finish();
    if (QWidget* form = frontForm()) return useForm(*form);
    if (m_inputs >= m_nextCheck) {
        m_nextCheck = m_inputs + kInputsBetweenChecks;
        return plan("check the pictures", [this] { checkPictures(); });
    }
    tidyPictures();
    if (m_plan.empty()) useProgram();
}

void CMonkey::finish() {
    if (QWidget* form = frontForm()) {
        if (m_inputs < m_wantedInputs + kInputsToFinish) return leaveForm(*form, percent(20));
        m_trail.note("The dialog cannot be left.");
        std::abort();
    }
    for (TDrawWindow* window : m_main.drawArea().windows()) window->cancelToolAction();
    if (!testing::Test::HasFailure()) checkPictures();
    m_loop.quit();
}

void CMonkey::tidyPictures() {
    CWorkspace& workspace = m_main.workspace();
    const auto& documents = workspace.documents().all();
    if (documents.empty() && percent(30)) {
        const SNewPicture picture{.size = {between(8, 160), between(8, 120)}, .transparent = percent(30)};
        plan("new picture", [&workspace, picture] { newPicture(workspace, picture); });
    }
    for (const std::shared_ptr<CDocument>& document : documents)
        if (isCumbersome(document->paper())) return planClosing(*document);
    // A long history is the more likely to hold a fault.
    const auto history = [](const auto& document) { return document->paper().events().log().committedEnd(); };
    if (std::ssize(documents) > kMostPictures) planClosing(*std::ranges::min(documents, {}, history));
}

void CMonkey::planClosing(CDocument& document) {
    if (!isAtRest(document)) return;
    plan("close a picture", [window = QPointer(m_main.drawArea().windowOf(&document))] {
        if (!window) return;
        window->document().setModified(false);
        window->close();
    });
}

void CMonkey::checkPictures() {
    for (const std::shared_ptr<CDocument>& document : m_main.workspace().documents().all()) checkReplay(*document);
}

void CMonkey::checkReplay(CDocument& document) {
    if (!isAtRest(document) || document.playbackMode() || !document.paper().events().isRecording()) return;
    const CAllocationGate plenty([](size_t) { return true; });
    EXPECT_TRUE(replaysAlike(document.paper())) << document.caption() << " after input " << m_inputs;
    EXPECT_TRUE(isInStep(document.paper())) << document.caption() << " after input " << m_inputs;
}

QWidget* CMonkey::frontForm() const {
    for (QWidget* form : {QApplication::activePopupWidget(), QApplication::activeModalWidget()})
        if (form) return form;
    if (!m_main.isSemiModalActive()) return nullptr;
    for (QDialog* form : m_main.findChildren<QDialog*>())
        if (form->isVisible()) return form;
    return nullptr;
}

} // namespace pictarelle
