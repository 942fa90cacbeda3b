// One command while it runs inside TPaper::runCommand. Its body records the event, saves what it is about to change
// inside an image, and hands over what it takes out of the picture:
//
//     if (!isLayerIndex(index) || getLayerCount() < 2) return false;
//     return runCommand({eUndoKind::DeleteLayer, index}, [&](CCommand& command) {
//         command.record(SDeleteLayerPacket{.layer = index});
//         command.keep(layers().extractAt(index));
//         selectLayer(getCurLayerIndex());
//         updateAll();
//         return true;
//     });
//
// For the kinds that are not about pixels, the frame itself notices changes to the lists, to the attributes of layers
// and masks, and to the canvas. None of the calls needs a test of whether the command is recorded.
//
// With undo switched off the same record is kept while a recorded command runs, so that one whose event the log
// refuses can still be taken back; it is dropped when the command is done.
//
// A command that another one runs joins it: its event is left out, and what it saves and keeps goes into the one
// record.
#pragma once

#include "engine/document/paper.h"
#include "engine/document/paper_history.h"
#include "engine/document/undo/structure_watch.h"
#include "engine/events/event_settings.h"

namespace pictarelle {

// Why a command was not carried out when its event could not be recorded; and what is said of a change that nothing
// could take back, which stays without its event.
inline constexpr std::string_view kLogFullWarning = "因为事件记录已满所以不能执行！";
inline constexpr std::string_view kEventRefusedWarning = "因为无法记录事件所以不能执行！";
inline constexpr std::string_view kUnrecordedChangeWarning = "此操作无法记录为事件！\r播放事件时将无法重现...";

class CCommand {
public:
    CCommand(TPaper& paper, const SCommandOptions& options);

    // Whether record() writes anything; for an event that is costly to make.
    bool isRecorded() const { return m_recorded && m_innerDepth == 0; }
    // Whether the command can still be taken back if it fails.
    bool isUndoable() const { return m_record != nullptr; }
    // Whether it goes on the undo list when it is done.
    bool keepsUndo() const { return isUndoable() && m_keepsUndo; }

    // Writes the command's one event, at any point of the body. The settings written with it are those of the picture
    // as the command found it, and of the pen as it is now.
    template <class... Packets> void record(const Packets&... packets) {
        if (isRecorded()) noteEvent(m_paper.events().record(m_settings, packets...));
    }
    // For an event that was written some other way.
    void noteEvent(eRecordResult result);
    // Its event could not be recorded. The frame then takes the command back where it can.
    bool hasLostEvent() const { return m_lostEvent != eRecordResult::Ok; }
    // To another kind of the same category. An inner command cannot.
    void setKind(eUndoKind kind);

    // Call these before the layer's pixels change. A command that fails gets them back.
    void savePixels(int layer, const SRect& rect);
    void savePixels(int layer);
    void saveAlpha(int layer);
    // For a command that has kept a copy of the whole image itself.
    void savePixels(int layer, CBlockVMTC formerImage);

    // These make the change, and undo makes it again or the other way round. False, and no change, without memory.
    bool transformLayer(int layer, eLayerTransform type);
    // Turns all layers and exchanges the sides of state().canvasSize; TPaper::setCanvasSize is still to be called.
    bool turnCanvas(eTurn turn);
    // After the mask was inverted in place.
    void maskInverted(int mask);

    // Take what has left the picture, or null. It is freed unless undo needs it, so do not use it afterwards.
    void keep(std::unique_ptr<CLayerData> layer);
    void keep(std::unique_ptr<CMaskData> mask);
    void keep(CLayerMngr layers);
    void keep(CMaskMngr masks);
    // The masks that undo and redo make current; by default the command's first and last choice, where they differ.
    void chooseMasks(int onUndo, int onRedo);

    // For a change that cannot be taken back, made after the event is recorded. When the command has succeeded, all
    // undo is cleared. False when the event was lost: the body then stops before it changes anything.
    [[nodiscard]] bool forgoUndo();

private:
    friend class TPaper;

    bool runInner(const std::function<bool(CCommand&)>& body);
    void commit();
    // Says why the event was not recorded, where nothing else has, or that the change has stayed without it.
    void tellLostEvent(bool changeKept) const;
    // Returns whether the picture may have been touched.
    bool rollBack();

    template <class Make> void save(int layer, Make&& makeStep);
    template <class Item> void keepItem(std::unique_ptr<Item> item);
    bool perform(std::unique_ptr<IUndoStep> step);
    void beginWatch();
    void endWatch();
    void dropRecord();
    void loseRecord();

    TPaper& m_paper;
    SEventSettings m_settings;
    bool m_recorded;
    bool m_keepsUndo = false;
    int m_innerDepth = 0;
    int m_eventCount = 0;
    eRecordResult m_lostEvent = eRecordResult::Ok; // the first failure
    bool m_undoLost = false;
    std::unique_ptr<CUndoData> m_record;
    std::optional<CStructureWatch> m_watch;
};

} // namespace pictarelle
