// Making a picture, and what concerns it as a whole: canvas size, paper colour, caption and memory.
#include "engine/document/command.h"
#include "engine/document/masks/select_mng.h"
#include "engine/document/paper_observer.h"
#include "engine/document/user_prompts.h"
#include "engine/events/packets/paper.h"
#include "engine/io/paths.h"
#include "engine/paint/gradation/gradation.h"
#include "engine/paint/stroke/stroke_mngr.h"

#include <chrono>
#include <utility>

namespace pictarelle {
namespace {

// The composite, the working image and its coverage.
constexpr int kBytesPerCanvasPixel = 9;

int64_t systemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// It has no state, so all pictures can share it.
IPaperObserver& noObserver() {
    static IPaperObserver observer;
    return observer;
}

} // namespace

TPaper::TPaper(IUserPrompts& prompts, const SPaintContext& context, SPaperOptions options)
    : m_prompts(prompts), m_observer(&noObserver()),
      m_clock(options.clock ? std::move(options.clock) : systemMilliseconds), m_state(prompts),
      m_history(std::make_unique<CPaperHistory>(prompts, options.undoMax)),
      m_gradation(std::make_unique<CGradation>()) {
    setPaintContext(context);
    loadGradationSettings();
}

TPaper::~TPaper() = default;

CEventMngr& TPaper::events() {
    return m_history->events();
}

void TPaper::setObserver(IPaperObserver* observer) {
    m_observer = observer ? observer : &noObserver();
}

bool TPaper::initPaper(const SNewPaper& paper) {
    const bool modern = isModernEngine();
    const SSize layerSize = modern && paper.layerSize != SSize{} ? paper.layerSize : paper.size;
    // The layer size comes unchecked from event files, and a layer must show the whole canvas.
    if (!isCanvasSize(paper.size) || !isImageSize(layerSize) || !sizeCovers(layerSize, paper.size)) return false;
    const CBusyCursor busy(m_prompts);
    m_state.filePath = paper.name;
    m_state.dpi = paper.dpi;
    m_state.opaqueBackground = !paper.transparent;
    if (!setCanvasSize(paper.size)) return false;

    if (insertLayerAt(0, {layerSize, modern ? eBlendMode::Normal : eBlendMode::Multiply}) < 0) return false;
    layers().autoName(0);
    getLayer(0)->setAlpha(modern && paper.transparentLayer ? 0 : 255);
    selectLayer(0);
    updateAll();
    setGradationPoints({0, 0}, {paper.size.width, 0});

    m_history->clearUndoHistory();
    const SInitPaperPacket packet{paper.size, layerSize, paper.dpi, paper.transparent, paper.transparentLayer};
    m_history->checkRecorded(events().record(eventSettings(), packet));
    recordPaperStart();
    return m_flow.holds(*getLayer(0));
}

bool TPaper::setupPlayback(std::string name, SSize size) {
    if (!isCanvasSize(size)) return false;
    m_selectSlots = std::make_unique<TSelectMng>(size);
    return initPaper({.name = std::move(name), .size = size});
}

bool TPaper::recordPaperStart() {
    // A sitting may begin with a file, whose images are compact. So every sitting begins that way, in a replay too:
    // which blocks are allocated shows in dissolve patterns and in the bounds of masks.
    int freed = 0;
    for (const auto& layer : layers()) freed += layer->image.compact();
    for (const auto& mask : masks()) mask->image.compact();
    if (freed > 0) updateAll();

    if (!events().isRecording()) return false;
    // No undo record stands for this event, so none from before it may remain.
    m_history->clearUndoHistory();
    const std::chrono::system_clock::time_point now{std::chrono::milliseconds(m_clock())};
    return m_history->checkRecorded(events().recordStart(eventSettings(), now));
}

bool TPaper::setCanvasSize(SSize size) {
    m_state.canvasSize = size;
    layers().setCanvasSize(size);
    masks().setCanvasSize(size);
    if (m_selectSlots) m_selectSlots->setSize(size);
    // The composite last, so that a command that fails here can take the change back without memory for another.
    const bool fitted = fitCanvas();
    const bool resized = m_compositor.resize(size) && fitted;
    if (!resized) warnOutOfMemory();
    m_view.markStale(rectFromSize(m_view.viewSize()));
    m_observer->canvasChanged(false);
    return resized;
}

bool TPaper::setCanvasSize(SSize size, TMTC composite) {
    m_compositor.adopt(std::move(composite));
    return setCanvasSize(size);
}

void TPaper::setPaperColor(uint32_t color) {
    m_state.paperColor = color;
    m_flow.dropFlattened();
}

bool TPaper::changePaperColor(uint32_t color) {
    return runCommand({eUndoKind::PaperColor}, [&](CCommand& command) {
        command.record(SChangePaperColorPacket{color});
        setPaperColor(color);
        updateAll();
        return true;
    });
}

void TPaper::setModified(bool modified) {
    if (std::exchange(m_modified, modified) != modified) m_observer->modifiedChanged(modified);
}

std::string TPaper::makeCaption(bool fullPath) const {
    return " \"" + (fullPath ? m_state.filePath : std::string(fileNameOf(m_state.filePath))) + '"';
}

int64_t TPaper::getUndoMemory() const {
    if (const CUndoMngrEx* undoMngr = m_history->undoMngr()) return undoMngr->memoryBytes();
    int64_t bytes = 0;
    for (const auto& layer : layers()) bytes += layer->ownUndo.memoryBytes();
    return bytes;
}

SMemorySize TPaper::getMemorySize() const {
    SMemorySize size{.layers = layers().memoryBytes(), .undo = getUndoMemory()};
    size.total = canvasSize().area() * kBytesPerCanvasPixel + size.layers + m_view.memoryBytes() +
                 masks().memorySize() + size.undo;
    return size;
}

int32_t TPaper::clockSeed() const {
    return static_cast<int32_t>(m_clock());
}

} // namespace pictarelle
