// One picture, and everything that can be done to it. TPaper is a front: the picture itself is an SPictureState, and
// the mechanism lives in CCompositor, CPaperView and CPaperHistory. Its own sources are in paper/ and commands/, a
// file for each topic.
#pragma once

#include "engine/document/commands/layer_options.h"
#include "engine/document/commands/selection_options.h"
#include "engine/document/flow_image.h"
#include "engine/document/layers/through_mask.h"
#include "engine/document/masks/grow_shrink.h"
#include "engine/document/paint_context.h"
#include "engine/document/picture_state.h"
#include "engine/document/undo/undo_kind.h"
#include "engine/document/view/compositor.h"
#include "engine/document/view/navigator_image.h"
#include "engine/document/view/paper_view.h"
#include "engine/paint/paint_target.h"
#include "engine/paint/stroke/stroke_point.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pictarelle {

class CCommand;
class CEventMngr;
class CPaperHistory;
class CPlotChain;
class CStrokeMngr;
class CUndoData;
class IPaperObserver;
class IUserPrompts;
class TSelectMng;
enum class eEllipseRule;
enum class eLayerCopy;
struct SColorRangePacket;
struct SEventSettings;
struct SGradRepeat;
struct SPastedImage;
struct SRenderedText;

// Stands for the current layer where an operation says so.
inline constexpr int kCurrentLayer = -1;

// The most points that the event of a polygon holds, and what the user is told of a polygon of more.
inline constexpr size_t kMostPolygonPoints = 65535;
inline constexpr std::string_view kTooManyPointsWarning = "因为形状的点超过65535个所以不能执行！";

struct SPaperOptions {
    int undoMax = 8;
    // Milliseconds since 1970, for the seeds of dissolves and the time in the log. Unless given, the system's clock.
    std::function<int64_t()> clock = {};
};

struct SNewPaper {
    std::string name;
    SSize size;
    int dpi = 0;
    bool transparent = false;     // No paper colour lies under the layers.
    bool transparentLayer = true; // The first layer starts with alpha 0.
    SSize layerSize = {};         // Of the first layer; unless given, the canvas's.
};

struct SCommandOptions {
    eUndoKind kind;
    int layer = kCurrentLayer; // The layer that undo makes current.
    bool busy = false;         // Shows the busy cursor.
    // Warnings of the command's own, in place of the general ones.
    std::string_view noMemoryText = {};
    std::string_view exceptionText = {};
};

struct SMemorySize {
    int64_t total = 0;
    int64_t layers = 0;
    int64_t undo = 0;
};

// A command returns false when it was refused or failed; the picture, its undo list and its log are then as they were.
// It is recorded, as an event and an undo record, unless a CUnrecorded lives or another command is running it.
// Points and rectangles are in a layer's own coordinates unless their name says canvas.
class TPaper {
public:
    // Without layers until initPaper. The prompts, and what the context points at, outlive the picture.
    TPaper(IUserPrompts& prompts, const SPaintContext& context, SPaperOptions options = {});
    ~TPaper();
    TPaper(const TPaper&) = delete;
    TPaper& operator=(const TPaper&) = delete;

    // The parts. What is changed through them is neither recorded nor redrawn.
    SPictureState& state() { return m_state; }
    const SPictureState& state() const { return m_state; }
    CLayerMngr& layers() { return m_state.layers; }
    const CLayerMngr& layers() const { return m_state.layers; }
    CMaskMngr& masks() { return m_state.masks; }
    const CMaskMngr& masks() const { return m_state.masks; }
    TFlowImage& getFlowImage() { return m_flow; }
    CPaperView& view() { return m_view; }
    const CPaperView& view() const { return m_view; }
    CPaperHistory& history() { return *m_history; }
    const CPaperHistory& history() const { return *m_history; }
    CEventMngr& events();
    IUserPrompts& prompts() const { return m_prompts; }
    IPaperObserver& observer() const { return *m_observer; }
    // Null for none.
    void setObserver(IPaperObserver* observer);

    // The picture as a whole (paper/setup.cpp).
    bool initPaper(const SNewPaper& paper);
    // The picture of an older event stream.
    bool setupPlayback(std::string name, SSize size);
    bool recordPaperStart();
    SSize canvasSize() const { return m_state.canvasSize; }
    SRect canvasRect() const { return rectFromSize(canvasSize()); }
    // Tells every part the size and leaves the layers alone; the caller recomposes. False when memory is short.
    bool setCanvasSize(SSize size);
    // With the composite for that size, made before the command changed anything, so that it cannot run short here.
    bool setCanvasSize(SSize size, TMTC composite);
    void setPaperColor(uint32_t color);
    bool changePaperColor(uint32_t color);
    bool isModified() const { return m_modified; }
    void setModified(bool modified);
    std::string makeCaption(bool fullPath) const;
    SMemorySize getMemorySize() const;
    int64_t getUndoMemory() const;
    // The clock, as the seed of a dissolve pattern.
    int32_t clockSeed() const;

    // What it paints with (paper/engine.cpp).
    const SPaintContext& paintContext() const { return m_context; }
    void setPaintContext(const SPaintContext& context);
    TStroke& getStroke() const { return *m_context.stroke; }
    CPenRender& getPenRender() const { return *m_context.render; }
    // For painting into the working image, which holds that layer.
    SPaintTarget paintTarget(int layer);
    eEngineLevel engineLevel() const { return m_state.engineLevel; }
    eEngineLevel highestEngine() const { return m_strokeMngr ? eEngineLevel::PenMethod : eEngineLevel::DabStepper; }
    bool isModernEngine() const { return m_state.isModernEngine(); }
    // Switches a modern picture between the dab stepper and, once there is a stroke manager, the pen methods.
    bool selectPaintEngine(eEngineLevel level);
    // For an older event stream: the picture loses its undo list, and each layer keeps a history of its own.
    void selectStrokeSegmentDrawer();
    // At the end of such a stream. `level` is the program's current engine, here and below.
    void liftToModernEngine(eEngineLevel level);
    // Does nothing when there is one.
    void createStrokeMngr(eEngineLevel level);
    // Takes the pen methods away; a picture that used them goes back to the dab stepper.
    void freeStrokeMngr();
    CStrokeMngr* getStrokeMngr() const { return m_strokeMngr.get(); }
    // Lets the stroke manager read the stroke's opacity and colours again, except during a replay.
    void refreshStrokeMngr();
    // There while an older event stream plays.
    TSelectMng* selectSlots() const { return m_selectSlots.get(); }
    CGradation& gradation() const { return *m_gradation; }
    void setGradationPoints(SPoint start, SPoint end);
    void setGradationMode(const SGradRepeat& mode);
    // Takes the form of the program's current gradation.
    void loadGradationSettings();

    // Layers and masks by index (paper/layer_access.cpp). Null, or -1, when there is no such one.
    CLayerData* getLayer(int index) { return isLayerIndex(index) ? &layers().getLayer(index) : nullptr; }
    const CLayerData* getLayer(int index) const { return isLayerIndex(index) ? &layers().getLayer(index) : nullptr; }
    CLayerData* getCurLayer() { return getLayer(getCurLayerIndex()); }
    const CLayerData* getCurLayer() const { return getLayer(getCurLayerIndex()); }
    int getCurLayerIndex() const { return layers().current(); }
    int getLayerCount() const { return layers().count(); }
    int getLastLayerIndex() const { return layers().lastIndex(); }
    bool isLayerIndex(int index) const { return layers().isIndex(index); }
    // The greatest width and the greatest height among the layers' images.
    SSize getLayersExtent() const;
    struct SRunBounds {
        SEdges box;
        int united; // how many images the box takes in
    };
    // The canvas united with the images of `count` layers from `first`, in canvas coordinates; of those layers only
    // the ones with the visibility, when it is given.
    SRunBounds getRunBounds(int first, int count, std::optional<bool> visible = std::nullopt) const;
    // The same over every layer.
    SEdges getAllLayersBounds() const;
    SRect layerToCanvasRect(int index, const SRect& rect) const;
    SRect canvasToLayerRect(int index, const SRect& canvasRect) const;
    CMaskData* getMask(int index) { return masks().getMask(index); }
    const CMaskData* getMask(int index) const { return masks().getMask(index); }
    CMaskData* getCurMask() { return masks().getCurrentMask(); }
    const CMaskData* getCurMask() const { return masks().getCurrentMask(); }
    int getCurMaskIndex() const { return masks().current(); }
    int getMaskCount() const { return masks().getMaskCount(); }
    bool hasSelection() const { return getCurMask() && getCurMask()->isAllocated(); }
    // These are not commands: they neither record nor redraw. A new layer has the depth of the one below, and no name.
    int insertLayerAt(int index, const SNewLayer& layer);
    int addLayerAt(int index, eBlendMode mode, uint8_t opacity, bool visible);
    bool deleteLayerRaw(int index);
    bool copyLayerInto(int from, int to);
    // Under the segment drawer, a layer in one of the modes before Normal is made opaque.
    void fixCompatAlpha(int index, eBlendMode mode);

    // Between the layers and the working image (paper/flow_transfer.cpp). The index names a layer.
    // For use inside a command: it throws std::bad_alloc when the working image cannot grow.
    bool loadLayerToFlow(int index, bool force = false);
    // Grows the working image to hold any layer. False when memory is short.
    bool fitCanvas();
    // Commit writes to the layer, ReadBack reads from it. Both clear the coverage; the first compacts after a commit.
    enum class eSync { ReadBack, Commit };
    void syncFlowRect(int index, eSync direction, const SRect& rect);
    void storeFlowImage(int index, eSync direction);
    // The first of them, after which the rectangle is shown anew.
    void storeAndRedraw(int index, eSync direction, const SRect& rect);
    // These copy pixels as they are, and neither compact nor touch the coverage.
    bool writeToLayer(int index, const TMTC& raster, SPoint at, const SRect& rasterRect);
    bool readFromLayer(int index, TMTC& raster, SPoint at, const SRect& rect) const;
    // Makes the layer current and loads it afresh. False when there is no such layer. The second tells the observer.
    bool activateLayer(int index);
    bool selectLayer(int index);

    // Composing and showing (paper/display.cpp).
    // The canvas as last composed, the grid included when it was drawn.
    const TMTC& compositeImage() const { return m_compositor.image(); }
    // What the window and the navigator show, brought up to date.
    const TMTC& paintWindow();
    const TMTC& renderNavigatorImage(SSize size);
    enum class eGrid { Without, With };
    // While nobody looks, as in a render run, composing can wait: the composite is stale until it is next composed.
    void suspendComposing(bool suspended) { m_compositor.setSuspended(suspended); }
    // Only composes; the rest of this group also has the window repainted.
    void composeRect(const SRect& canvasRect, eGrid grid = eGrid::With);
    void updateAll(eGrid grid = eGrid::With);
    // These three are for a change to the layer's pixels, and renew its thumbnail: the whole of it, or where it shows
    // the rectangle. The last recomposes only where the layer has content.
    void redrawLayer(int index);
    void updateRect(int index, const SRect& canvasRect);
    void updateDirtyBlocks(int index, const std::optional<SRect>& canvasRect = std::nullopt);
    // For a change to the look of a layer or its group: recomposes where they have content, if anywhere.
    bool updateLayerArea(int index);
    void updateLayerThumbnail(int index);
    void updateLayerThumbnail(int index, const SRect& layerRect);
    // For dragging a layer: the layers below it are composed once, and each step composes only the others.
    TMTC composeBelow(int index, const SRect& canvasRect) const;
    void updateRectOver(const TMTC& below, int index, const SRect& canvasRect);
    void paintCanvasRect(const SRect& canvasRect);
    void invalidate();
    // Refused unless the paper is white, and false when nothing changes.
    bool setBackgroundMode(bool opaque, bool checker);
    bool setOpaqueBackground(bool on) { return setBackgroundMode(on, m_state.checkerBackground); }
    bool setCheckerBackground(bool on) { return setBackgroundMode(m_state.opaqueBackground, on); }
    bool getGridVisible() const { return m_state.grid.visible; }
    // The picture is recomposed when that changes what it shows.
    void setGrid(bool visible, SSize cell);
    // After composing without the grid: draws it over the whole composite and has the window repainted, which costs
    // far less than composing again.
    void redrawGrid();
    void applyGridSettings(SSize cell) { setGrid(getGridVisible(), cell); }

    // The command frame, and undo (paper/frame.cpp).
    // Runs the body as one command; see command.h. A body that returns false or throws is rolled back.
    bool runCommand(const SCommandOptions& options, const std::function<bool(CCommand&)>& body);
    // For work that comes before a command: what it throws is reported as a command's failure is, and gives false.
    // Its warnings of a lack of memory come when it is done, each text once, as a command's do.
    bool runGuarded(const std::function<bool()>& work);
    bool isRecording() const { return m_unrecordedDepth == 0; }
    SEventSettings eventSettings() const;
    // Under the segment drawer these four concern the current layer's own history, which cannot be redone.
    bool canUndo() const;
    bool canRedo() const;
    bool undo();
    bool redo();
    // The layers' own histories, which only the segment drawer has.
    bool pushRectUndo(int index, const SRect& rect);
    bool pushWholeLayerUndo(int index);
    bool undoCompat(int index);
    // The picture's history and the layers' own.
    void clearAllUndo();
    // Asks whether a command may run although there is no memory to make it undoable.
    bool confirmRunWithoutUndo();

    // Strokes (paper/strokes.cpp). They are drawn with getStroke() on that stroke's layer by the picture's engine, and
    // their points are on the canvas. Nothing reaches the layer before the end; any other command ends an open stroke.
    bool strokeBegin(const SStrokePoint& point);
    // As older recordings begin: the pen picks up colour at the point itself, without the layer's offset.
    bool strokeBeginRaw(const SStrokePoint& point);
    // Both return whether anything was drawn on the canvas. The second draws one straight segment.
    bool strokeMove(const SStrokePoint& point);
    bool strokeSegment(const SStrokePoint& start, const SStrokePoint& end);
    // The part of the canvas that the stroke touched; nothing when no stroke was open.
    std::optional<SRect> strokeEnd();
    bool isStrokeOpen() const { return m_stroke.has_value(); }
    // How many points followed the first.
    int openStrokePoints() const { return m_stroke ? m_stroke->points : 0; }
    // Reads the rectangle back from the layer and lays the stroke's paint over it through the coverage.
    void coverageToColor(int index, const SRect& rect);
    // The mode of the layer that the stroke paints on; nothing when it names no layer.
    std::optional<eBlendMode> getStrokeLayerMode(const TStroke& stroke) const;

    // The list of layers (commands/layer_list.cpp). The layer that a command makes or moves becomes the current one.
    bool canAddLayer() const { return layers().canAdd(); }
    bool hasSeveralLayers() const { return getLayerCount() > 1; }
    int getVisibleLayerCount() const { return layers().visibleCount(); }
    // The layer is at least as large as the canvas. An index past the last puts it on top.
    bool insertLayer(int index, const SNewLayer& layer);
    // The colour has an alpha. An empty name stands for the next default one.
    bool insertLayerEx(int index, const SNewLayer& layer, uint32_t color, const std::string& name);
    bool newLayerAbove(eBlendMode mode);
    bool deleteLayer(int index);
    // The children of a group's head stay, one level shallower.
    bool deleteLayerOrGroup(int index);
    bool duplicateLayer(int index);
    // `to` is the index that the layer has afterwards, held to the list.
    bool moveLayer(int from, int to);

    // Attributes of layers (commands/layer_attributes.cpp).
    bool renameLayer(int index, const std::string& name);
    // The index may be kCurrentLayer. Without a value the lock is toggled.
    bool setLayerLockAlpha(int index, std::optional<bool> locked);
    bool setLayerVisible(int index, bool visible);
    bool setGroupVisible(int first, int count, bool visible);
    bool setVisibleOrGroup(int index, bool visible);
    bool setLayerOpacity(int index, uint8_t opacity);
    // Not a command: it only stores the value, while a slider is dragged.
    bool putLayerOpacity(int index, uint8_t opacity);
    bool setLayerBlendMode(int index, eBlendMode mode);
    bool setLayerDissolve(int index, const SDissolve& dissolve);
    bool soloLayer(int index);
    // These two act on all layers. The index is the one that undo makes current.
    bool setAllLayersVisible(int index, bool visible);
    bool invertLayersVisible(int index);

    // Pasting (commands/paste.cpp). The image goes to the top left corner of the layer's.
    bool pasteAsLayer(const SPastedImage& image);
    bool pasteToLayer(int index, const SPastedImage& image);
    // For a new picture made from an image. The layer takes the image's size, and there is no undo.
    bool pasteAsPicture(int index, const SPastedImage& image);

    // All the pixels of a layer (commands/layer_pixels.cpp). The first three take any type but InvertAlpha.
    bool transformLayer(int index, eLayerTransform type);
    bool transformVisibleLayers(eLayerTransform type);
    // Without a selection it is transformLayer. Unless told, it sets the alpha too where the layer's is not locked.
    bool transformSelection(int index, eLayerTransform type, int mask = kCurrentMask,
                            std::optional<bool> setAlpha = {});
    bool clearLayer(int index);
    bool setLayerAlpha(int index, uint8_t alpha);
    bool invertLayerAlpha(int index);
    bool maskToLayerAlpha(int index, int mask = kCurrentMask);

    // A layer gives way to a changed copy (commands/layer_copies.cpp).
    bool rotateLayer90(int index, eTurn turn);
    bool rotateLayer(int index, float degrees);
    bool scaleLayer(int index, SSize size);
    bool cropLayerToCanvas(int index);

    // Moving layers over the canvas (commands/layer_offsets.cpp). The first two choose among all the others.
    bool offsetLayer(int index, SPoint vector);
    bool offsetLayerAndMask(int index, SPoint vector, int mask = kCurrentMask);
    bool offsetLayerGrow(int index, SPoint vector, SGrowthAxes axes, eLayerCopy copy);
    bool offsetLayerAndMaskGrow(int index, SPoint vector, SGrowthAxes axes, int mask);
    // Here and below, `count` must be the size of the group, its head included.
    bool offsetLayerGroup(int index, int count, SPoint vector);
    bool offsetLayerGroupAndMask(int index, int count, SPoint vector, int mask);

    // The canvas (commands/canvas.cpp). Sizes must pass isCanvasSize.
    bool rotateCanvas90(eTurn turn);
    // The same, leaving neither event nor undo record.
    bool rotateCanvas90Raw(eTurn turn);
    // Cuts the canvas to a rectangle, which may reach beyond it.
    bool resizeCanvas(const SRect& canvasRect);
    // See anchorOffset. These two work in place, and clear all undo, where there is no memory to keep the old layers.
    bool resizeCanvasEx(SSize size, int anchor, eLayerCopy copy);
    bool resampleImage(SSize size, eResampleMethod method, eLayerCopy copy);

    // Groups (commands/groups.cpp).
    bool hasGroups() const { return layers().maxDepth() > 0; }
    // 0 when there is no such layer.
    int getGroupSize(int index) const { return layers().childCount(index) + 1; }
    int getCurGroupSize() const { return getGroupSize(getCurLayerIndex()); }
    bool canChangeDepth(int index, bool deeper) const;
    bool changeLayerDepth(int index, bool deeper);
    // `to` is the index, before the move, of the layer that the group goes below.
    bool moveLayerGroup(int index, int to, int count);
    bool deleteGroupHead(int index);
    bool canDeleteGroup(int index) const;
    bool deleteLayerGroup(int index, int count);

    // Merges (commands/merges.cpp). `flags` and `option` are the word that events hold for an SLayerMerge.
    bool canMergeVisible(bool keepAlpha, uint32_t flags) const;
    bool mergeVisibleLayers(bool keepAlpha, uint32_t flags);
    bool canMergeDown(int index) const;
    bool mergeDown(int index);
    bool mergeDownEx(int index, uint32_t option);
    bool canMergeGroup(int index) const;
    bool mergeGroup(int index, int count);

    // Fills with the stroke's paint (commands/fills.cpp). The pixels of both corners are inside.
    bool fillRectArea(int index, SPointF first, SPointF second);
    bool fillEllipseArea(int index, SPointF first, SPointF second, eEllipseRule rule);
    // More points than its event holds are refused while recording; the user is told.
    bool fillPolygonArea(int index, std::span<const SPointF> points);
    bool fillLayerWhole(int index, uint32_t color);
    bool gradientFillLayer(int index, SPointF start, SPointF end);
    // Not a command: it places the gradation for later strokes. False for points that coincide or are not drawable.
    bool setGradationPointsF(SPointF start, SPointF end);
    // The selected part takes the colour and loses its alpha. Refused unless the selection limits painting.
    bool eraseSelection(int index, uint32_t color);
    // Applies the text in the coverage channel, which beginCoverage gave, and clears the channel.
    bool applyStrokeChannel(int index, const SRenderedText& text);

    // What only older event streams do (commands/older_commands.cpp). None leaves an event or an undo record.
    bool addTopLayer(eBlendMode mode);
    // Of the current layer.
    bool copyLayerToTop();
    bool fillLayerColorRaw(int index, uint32_t color);
    // The image becomes one of the canvas's size that holds the old one at `position`.
    bool reframeLayer(int index, SPoint position);
    bool resizeCanvasAnchorRaw(SSize size, int anchor);
    bool resampleLayersRaw(SSize size);

    // The selection, which is the current mask (commands/selection.cpp).
    bool hasCurMask() const { return getCurMask() != nullptr; }
    bool isMaskOversized() const { return masks().isLargerThanCanvas(); }
    // Whether it can be cut or copied out of the current layer, provided that the window allows editing.
    bool isSelectionUsable() const;
    eCombineMode getSelectKeyMode(SSelectKeys keys) const;
    // -1 without a selection or outside its image.
    int getMaskValueAt(SPoint canvasPoint) const;
    // Both are false while there is no outline to show.
    bool drawAnts(const TAntsPlot& plot) const;
    bool stepAnts();
    // The outline that drawAnts() draws; null while there is none to show.
    const CAntPoints* shownAnts() const;
    // In window pixels: where the outline of a selection that is being dragged is drawn.
    void setAntsOffset(SPoint offset) { masks().setAntsOffset(offset); }
    SPoint getAntsOffset() const { return masks().antsOffset(); }
    // Draws every mask's thumbnail anew, and has the list of masks shown again.
    void updateMaskThumbnails();
    // These two are not commands. They show the outline of the current mask anew; the second first stores both flags.
    void refitMasks();
    // Every mask's offset minus the vector, so that the masks stay on what they showed of a canvas whose origin has
    // moved by minus the vector.
    void offsetMasks(SPoint vector);
    void setMaskDisplay(bool active, bool shown);
    bool setAntsVisible(bool visible);
    bool setMaskActive(bool active);
    // The pixels of both corners are inside. A shape that misses the layer's image is refused.
    bool selectRect(int layer, eCombineMode mode, SPointF first, SPointF second);
    bool selectEllipse(int layer, eCombineMode mode, SPointF first, SPointF second, eEllipseRule rule);
    // Refused as the polygon fill is.
    bool selectPolygon(int layer, eCombineMode mode, std::span<const SPointF> points);
    // The layer's whole image, also where it reaches past the canvas.
    bool selectAll(int layer);
    // Combines the coverage channel. It has no event of its own, so it is run from a command that records one.
    bool selectFromChannel(int layer, eCombineMode mode);
    bool deselect();
    bool invertSelection();
    bool offsetMask(SPoint vector);
    // From here on, a mask's index may be kCurrentMask. By one pixel; the second is for earlier recordings.
    bool growShrinkMaskEx(int mask, eGrowth growth);
    bool growShrinkMask(int mask, eGrowth growth);
    // By an amount within kGrowAmounts.
    bool growSelection(int mask, int amount);
    bool shrinkSelection(int mask, int amount);
    // Selects by colour, within the selection if there is one. Succeeds without a change when no pixel matches.
    bool applyColorRange(int layer, int mask, const SColorRangePacket& colors);
    // The mask becomes the coverage channel.
    bool commitColorRange(int layer, int mask, const SColorRangePacket& colors);
    // The new layer lies above the old one. Without keepSource, the selected part is erased from that.
    bool selectionToLayer(int layer, int mask, bool keepSource, eEraseFormula formula = eEraseFormula::Complement);
    bool clearSelection(int layer, int mask);

    // The list of masks (commands/mask_list.cpp). All but renameMask make the mask that they affect the current one.
    // The index after the last appends an empty mask.
    bool setCurMask(int mask);
    // With kCurrentMask it comes after the current one.
    bool addMask(int position);
    bool deleteMask(int mask);
    bool duplicateMask(int mask);
    bool fitMaskToCanvas(int mask);
    bool moveMask(int from, int to);
    bool combineMasks(int source, int target, eCombineMode mode);
    bool renameMask(int mask, const std::string& name);
    bool maskFromLayer(int layer, eMaskSource source, int after = kCurrentMask);

    // Bucket and wand (commands/bucket_wand.cpp).
    bool bucketFill(int layer, const SSeedClick& click);
    bool magicWand(int layer, const SSeedClick& click, eCombineMode mode);
    // Loads the layer and gives the coverage channel, all zero and at least as large as its image and `size`, for a
    // caller to fill before it runs a command that applies it. Null for a bad layer, and when memory is short.
    TChannel* beginCoverage(int layer, SSize size = {});
    // These apply the coverage channel, which lies on the layer's image or on `area`. The click is only recorded.
    bool applyFillInPlace(int layer, const SSeedClick& click = {});
    // The layer's image grows to the area, which must contain it.
    bool applyFillGrowing(int layer, const SCoverageArea& area, const SSeedClick& click = {});
    bool applyWandChannel(int layer, eCombineMode mode, const SSeedClick& click = {});
    bool applyWandChannelAt(int layer, const SCoverageArea& area, eCombineMode mode, const SSeedClick& click = {});
    // Puts the visible layers, groups disregarded, into the working image, and gives the area of the canvas that it
    // shows from its top left corner. Throws std::bad_alloc when the working image cannot grow.
    SEdges flattenForSampling();

private:
    friend class CUnrecorded;

    struct SOpenStroke {
        int layerId;
        bool recorded;
        int points = 0;
    };

    SPaintTarget strokeTarget(const CLayerData& layer);
    bool openStroke(const SStrokePoint& point, bool atLayerOffset);
    CLayerData* loadStrokeLayer();
    bool strokeRepaint(const SPaintTarget& target, const CPlotChain& chain, int index, const SRect& canvasRect);
    eBackdrop backdrop() const;
    void noteChange(const SUndoKindInfo& info);
    void refreshAfterUndo(const CUndoData& record);
    void refreshEverything();

    IUserPrompts& m_prompts;
    IPaperObserver* m_observer;
    std::function<int64_t()> m_clock;
    SPaintContext m_context;

    SPictureState m_state;
    TFlowImage m_flow;
    CCompositor m_compositor;
    CPaperView m_view;
    CNavigatorImage m_navigator;
    std::unique_ptr<CPaperHistory> m_history;
    std::unique_ptr<CGradation> m_gradation;
    std::unique_ptr<CStrokeMngr> m_strokeMngr;
    std::unique_ptr<TSelectMng> m_selectSlots;

    bool m_modified = false;
    int m_unrecordedDepth = 0;
    CCommand* m_command = nullptr; // The one that is running.
    std::optional<SOpenStroke> m_stroke;
};

// While it lives, the picture's commands leave neither events nor undo records: for replays, file readers and previews.
class CUnrecorded {
public:
    explicit CUnrecorded(TPaper& paper) : m_paper(paper) { ++m_paper.m_unrecordedDepth; }
    ~CUnrecorded() { --m_paper.m_unrecordedDepth; }
    CUnrecorded(const CUnrecorded&) = delete;
    CUnrecorded& operator=(const CUnrecorded&) = delete;

private:
    TPaper& m_paper;
};

} // namespace pictarelle
