/*
 * Builds the main window around its workspace and carries control from start to close. The
 * constructor makes the workspace first, then the widgets that read it, and last installs itself
 * as a filter over the whole application. From then on each event updates the held keys, may be
 * swallowed by a run in progress, and otherwise goes to the key router. Showing the window starts
 * a timer that paints, moves and resizes adjust; when it fires, the tool windows appear and the
 * automatic run or the command line's files begin. Files that arrive later wait in a queue that
 * asks whether the user is busy.
 */
#include "ui/app/main_form.h"

#include "engine/document/paper.h"
#include "engine/workspace/documents/auto_run.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/settings/recent_files.h"
#include "engine/workspace/workspace.h"
#include "ui/app/actions/menu_list.h"
#include "ui/app/commands/commands.h"
#include "ui/app/draw_area.h"
#include "ui/app/input/key_router.h"
#include "ui/app/open_queue.h"
#include "ui/app/periodic_update.h"
#include "ui/app/status_bar.h"
#include "ui/app/tool_windows.h"
#include "ui/canvas/draw_window.h"
#include "ui/canvas/input/eraser_switch.h"
#include "ui/dialogs/window_prompts.h"
#include "ui/platform/interface_thread.h"
#include "ui/platform/product.h"
#include "ui/platform/qt_bridge.h"
#include "ui/platform/screen.h"
#include "ui/tools/text/font_window.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScreen>

namespace pictarelle {
namespace {

constexpr QSize kDefaultSize{1024, 720};
constexpr int kRecentPathWidth = 200;
// The tool windows are placed once the window manager has stopped moving and sizing the main window.
constexpr int kSettleMs = 30, kNeverPaintedMs = 1000;
// How long a window manager may take to maximise the main window before the tool windows are placed without it.
constexpr int kNeverSizedMs = 500;

// Called from the initialiser list, before the workspace and the actions exist, so the prompts may
// keep the frame but must not use those while they are constructed.
std::unique_ptr<IWorkspacePrompts> makePrompts(IFrame& frame, const SCommandLine& commandLine) {
    if (commandLine.isAutoRun()) return std::make_unique<CConsolePrompts>();
    return std::make_unique<CWindowPrompts>(frame);
}

// Links that are not local files are dropped. An empty answer makes dragEnterEvent refuse the
// drag.
QStringList localFilesOf(const QDropEvent& event) {
    QStringList paths;
    for (const QUrl& url : event.mimeData()->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

} // namespace

// The members are initialised in the order of their declaration: the prompts come before the
// workspace, which is given a reference to them. The function handed to the actions reads m_area,
// which is null until the body sets it, so the state must not be taken earlier.
TMainForm::TMainForm(ISettingsStore& store, const SSystemFacts& system, const SCommandLine& commandLine)
    : m_runs(*this), m_prompts(makePrompts(*this, commandLine)),
      m_memoryWarnings([this](std::string_view text) { m_prompts->showWarning(text); }),
      m_workspace(std::make_unique<CWorkspace>(store, *m_prompts, system, commandLine)),
      m_actions(*this, [this] { return takeActionState(); }) {
    setWindowTitle(QString(kProductTitle) + (m_workspace->autoRun().isRender() ? " Render!" : ""));
    setAcceptDrops(true);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Must be known before restoreWindowState, which maximises the window for it; firstActivation
    // then resets the tool windows instead of just showing them.
    m_resetPositionsPending = m_workspace->profile().applySettingsVersion();

    m_statusBar = new TStatusBar([this](eStatusPanel panel, QPoint point) {
        if (activeDocument()) emit m_notifier.statusPanelClicked(panel, point);
    });
    setStatusBar(m_statusBar);
    m_area = new TDrawArea(*this);
    setCentralWidget(m_area);
    restoreWindowState();

    m_toolWindows = std::make_unique<CToolWindows>(*this);
    bindCommands(m_actions, *this);
    buildMenus();
    m_toolWindows->create();

    connectTextWindow(*this);
    m_keyRouter = std::make_unique<CKeyRouter>(*this, *m_toolWindows);
    m_eraserSwitch = std::make_unique<CEraserSwitch>(*this);
    m_openQueue = std::make_unique<COpenQueue>(*m_workspace, [this] { return isUserBusy(); });
    m_periodicUpdate = std::make_unique<CPeriodicUpdate>(*this);
    connect(&m_notifier, &CFrameSignals::ticked, this, [this] { m_actions.update(); });
    m_actions.update();

    m_startTimer.setSingleShot(true);
    connect(&m_startTimer, &QTimer::timeout, this, &TMainForm::firstActivation);
    m_resetTimer.setSingleShot(true);
    connect(&m_resetTimer, &QTimer::timeout, this, &TMainForm::resetWhenNoneIsModal);
    // Comes last because eventFilter uses the key router without testing for null.
    qApp->installEventFilter(this);
}

// The windows use the workspace and this frame to the last, so they go before both.
TMainForm::~TMainForm() {
    // Goes first, so that events sent while the windows are deleted no longer pass through this
    // half-dismantled frame.
    qApp->removeEventFilter(this);
    m_area->deleteWindows();
    m_toolWindows->deleteWindows();
}

void TMainForm::buildMenus() {
    menuBar()->setNativeMenuBar(false);
    const SMenuSlots lists = buildMainMenu(*menuBar(), m_actions);
    // The recent files are listed in the 文件 menu.
    connect(lists.recentFiles.menu, &QMenu::aboutToShow, &m_notifier, &CFrameSignals::fileMenuOpening);
    showListInMenu(lists.recentFiles, [this] {
        std::vector<SMenuEntry> entries;
        // The entry shows a shortened path, so its action keeps a full copy of its own, which also
        // outlasts this loop.
        for (const std::string& path : m_workspace->recentFiles().paths())
            entries.push_back({shortenPath(toQString(path), menuBar()->fontMetrics(), kRecentPathWidth),
                               [this, path] { openRecentFile(*m_workspace, path); }});
        return entries;
    });
    showListInMenu(lists.windows, [this] { return m_area->windowMenuEntries(); });
}

void TMainForm::restoreWindowState() {
    const CAppProfile& profile = m_workspace->profile();
    const QRect desktop = screen()->availableGeometry();
    // At most nine tenths of the free desktop: on 1920 x 1080 the default 1024 x 720 stands, while
    // on 1024 x 768 it becomes 922 x 691.
    QRect bounds({}, kDefaultSize.boundedTo(desktop.size() * 0.9));
    bounds.moveCenter(desktop.center());
    if (!profile.mainWinMax) {
        // Each number is judged alone: a negative one gives way to the default worked out above,
        // and zero counts as stored.
        const auto stored = [](int value, int otherwise) { return value >= 0 ? value : otherwise; };
        const SWindowPlace& place = profile.mainWin;
        // Keeps a place from a larger set of screens within reach: with a right edge at 1919, a
        // stored x of 3000 becomes 1919 before the window is clamped.
        const QPoint farthest = screen()->virtualGeometry().bottomRight();
        bounds.setRect(std::min(stored(place.x, bounds.x()), farthest.x()),
                       std::min(stored(place.y, bounds.y()), farthest.y()), stored(place.width, bounds.width()),
                       stored(place.height, bounds.height()));
    }
    // Set even when the window is maximised below, since this is the size and place it returns to
    // when restored.
    resize(bounds.size());
    move(bounds.topLeft());
    clampWindowToScreen(*this);
    // The first start after older settings puts the tool windows in their places, for which it is maximised.
    if (profile.mainWinMax || m_resetPositionsPending) setWindowState(Qt::WindowMaximized);
}

void TMainForm::storeWindowState() {
    CAppProfile& profile = m_workspace->profile();
    profile.mainWinMax = isMaximized();
    // While maximised, the earlier ordinary place is kept instead of being overwritten with the
    // size of the screen.
    if (!profile.mainWinMax) profile.mainWin = {true, x(), y(), width(), height()};
}

void TMainForm::saveOnExit() {
    // Both places must be in the profile before saveSettings runs, or the old ones would be saved.
    storeWindowState();
    m_toolWindows->store();
    m_workspace->saveSettings();
}

void TMainForm::resetToolWindows() {
    // Read before the state changes. A window already maximised will get no resize to wait for, so
    // its tool windows are reset at once. Otherwise the timer waits up to 500 ms, and a move or
    // resize seen by event() cuts that to 30 ms after the last one.
    const bool wasMaximized = isMaximized() && !isMinimized();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    if (wasMaximized)
        m_toolWindows->reset();
    else
        m_resetTimer.start(kNeverSizedMs);
}

// Dissolving the dock sites under a modal window could delete the window that it belongs to, in the middle of its run.
void TMainForm::resetWhenNoneIsModal() {
    // Tries again every 30 ms until the modal window has gone.
    if (m_runs.isActive() || QApplication::activeModalWidget()) return m_resetTimer.start(kSettleMs);
    m_toolWindows->reset();
}

void TMainForm::firstActivation() {
    // Set first: until then isUserBusy answers true, which would hold back the queue, and another
    // Show would start the timer again.
    m_started = true;
    if (m_resetPositionsPending)
        m_toolWindows->reset();
    else
        m_toolWindows->setShown(true);
    emit m_notifier.started();

    CAutoRun& run = m_workspace->autoRun();
    if (run.isRender()) {
        run.runToEnd();
    } else if (run.isActive()) {
        run.start();
    } else {
        m_openQueue->addFirst(run.commandLine().files);
    }
    activateWindow();
}

void TMainForm::runAside(const std::function<void()>& work) {
    // Nested work and work on another thread leave here, before any widget or action is touched.
    if (m_runs.isAside() || !isInterfaceThread()) return m_runs.runAside(work);
    // The run swallows the release of a press that the picture has already had, which would leave the picture
    // waiting for it; the first press after the run would then be taken for the rest of that one.
    if (TDrawWindow* window = activeChild(); window && window->isButtonHeld()) window->cancelToolAction();
    // The actions say that they wait, then are themselves again however the work ends.
    const auto again = qScopeGuard([this] { m_actions.update(); });
    {
        // The run raises its own flag only once it is under way, so this one lets takeActionState
        // report the wait beforehand.
        const QScopedValueRollback starting(m_startingAside, true);
        m_actions.update();
    }
    // Rethrows what the work threw; the guard above updates the actions in that case too.
    m_runs.runAside(work);
}

// Show at 0 ms sets the start for 1000 ms; a first paint at 40 ms brings it to 70 ms, and a resize
// at 60 ms moves it to 90 ms. A window that is never painted still starts.
bool TMainForm::event(QEvent* event) {
    switch (event->type()) {
    // Handled here because QMainWindow would show the tip itself, as a temporary message in the
    // status bar.
    case QEvent::StatusTip: setStatusText(static_cast<QStatusTipEvent*>(event)->tip(), eStatusPanel::Hint); return true;
    case QEvent::Show:
        if (!m_started) m_startTimer.start(kNeverPaintedMs);
        break;
    case QEvent::Paint:
        // Once the interval is short, further paints leave the timer alone, so a window that keeps
        // repainting cannot put off the start.
        if (m_startTimer.isActive() && m_startTimer.interval() != kSettleMs) m_startTimer.start(kSettleMs);
        break;
    case QEvent::Move:
    case QEvent::Resize:
        if (m_startTimer.isActive()) m_startTimer.start();
        if (m_resetTimer.isActive()) m_resetTimer.start(kSettleMs);
        break;
    default: break;
    }
    return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject* receiver, QEvent* event) {
    // Followed before anything can stop the event, so that a key let go during a run does not stay
    // held.
    if (m_keys.follow(*event)) emit m_notifier.keysHeldChanged();
    // It comes just before a key is looked up among those of the actions.
    if (event->type() == QEvent::ShortcutOverride) m_actions.update();
    // True stops the event. What a run swallows never reaches the router.
    return m_runs.swallows(*receiver, *event) || m_keyRouter->routeKeyMessage(*receiver, *event);
}

// No picture is closed before every question has been answered, so that Cancel keeps them all.
void TMainForm::closeEvent(QCloseEvent* event) {
    // The order matters: during a run nothing is asked, and the tool windows are asked only after
    // the pictures have agreed. An automatic run skips their question.
    const bool mayClose = !m_runs.isActive() && m_area->mayCloseAll() &&
                          (m_workspace->autoRun().isActive() || m_toolWindows->querySave());
    event->setAccepted(mayClose);
    if (mayClose) m_toolWindows->setShown(false);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Never a move, after which the source would delete the file.
    event->setDropAction(Qt::CopyAction);
    event->setAccepted(!localFilesOf(*event).isEmpty());
}

void TMainForm::dropEvent(QDropEvent* event) {
    // The drop carries an action of its own, so the copy is set again; acceptProposedAction would
    // take the source's choice instead.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    m_openQueue->add(localFilesOf(*event), openDroppedFile);
    bringToFront();
}

void TMainForm::receiveFiles(const QStringList& paths) {
    m_openQueue->add(paths, openFile);
    bringToFront();
}

bool TMainForm::isUserBusy() const {
    if (!m_started || m_runs.isActive() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return true;
    // Null when no picture is active, which counts as not busy.
    const TDrawWindow* window = activeChild();
    return window &&
           (window->isButtonHeld() || window->document().isStrokeOpen() || window->document().isKeyMoveMode());
}

void TMainForm::bringToFront() {
    // Clears just the minimised bit, so a maximised window comes back maximised.
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

SActionState TMainForm::takeActionState() const {
    SActionState state;
    state.waits = m_runs.isAside() || m_startingAside;
    state.window = activeChild();
    // With no window the rest keeps its defaults, and the null pointers must not be followed.
    if (!state.window) return state;
    state.document = &state.window->document();
    state.paper = &state.document->paper();
    state.layer = state.paper->getCurLayerIndex();
    state.windowCount = static_cast<int>(m_area->windows().size());
    state.idle = state.accepts = state.document->acceptsCommands();
    state.canSave = state.document->canSaveNow();
    state.edit = state.document->canEditLayer();
    // A selection counts only while the layer can be edited.
    state.selection = state.edit && state.paper->hasSelection();
    return state;
}

TDrawWindow* TMainForm::activeChild() const {
    return m_area->windowOf(activeDocument());
}

CDocument* TMainForm::activeDocument() const {
    return m_workspace->activeDocument();
}

TPaper* TMainForm::activePaper() const {
    return activeDocument() ? &activeDocument()->paper() : nullptr;
}

bool TMainForm::canEditLayer() const {
    return activeDocument() && activeDocument()->canEditLayer();
}

TToolWindow* TMainForm::toolWindow(eToolWindow id) const {
    return m_toolWindows->status().find(id);
}

void TMainForm::setStatusText(const QString& text, eStatusPanel panel) {
    m_statusBar->panel(panel).setText(text);
}

QString TMainForm::statusText(eStatusPanel panel) const {
    return m_statusBar->panel(panel).text();
}

bool TMainForm::runSemiModal(QDialog& form, TRunFilter filter) {
    // Tested before the workspace is told: a refused second run would otherwise clear the flag on
    // its way out while the first still needs it.
    if (m_runs.isActive()) return false;
    m_workspace->setSemiModal(true);
    const QScopeGuard end([this] { m_workspace->setSemiModal(false); });
    return m_runs.runSemiModal(form, std::move(filter));
}

} // namespace pictarelle
