/*
 * Replays logged commands on a picture. SHeldInputs::hold keeps the textures and the colour range
 * that come ahead of a command, so it has to see those packets before replayCommand gets the
 * command that uses them. replayCommand decodes the packet and picks the SRunner overload of its
 * type, which turns the stored fields into arguments for TPaper and passes its answer back. Where
 * the log holds a finished coverage, that is loaded first and then applied. The version in the
 * settings decides between older and newer drawing rules, and noteCommandChanges tells the caller
 * what a command may have altered.
 */
#include "engine/record/replay/replay_commands.h"

#include "engine/document/commands/pasted_image.h"
#include "engine/document/commands/rendered_text.h"
#include "engine/document/layers/layer_geometry.h"
#include "engine/document/paper.h"
#include "engine/paint/fill/ellipse_filler.h"
#include "engine/record/replay/packet_roles.h"
#include "engine/record/replay/replay_settings.h"

namespace pictarelle {
namespace {

// Version 305 still clips and 306 is the first that does not; olderEllipseRule makes the
// comparison.
constexpr int kLastVersionWithClippedEllipses = 305;

// The gradient fills of these versions run between the pen's two colours.
constexpr bool hasTwoColorGradients(int version) {
    // The versions do not form one range: 281 and 299 give true, while 290 and 300 give false.
    return version < 282 || version == 298 || version == 299;
}

// The three families of transforms name their operations alike.
template <class Op> eLayerTransform toTransform(Op op) {
    // The operations are matched by name, so each family may number them in its own way.
    // InvertColors leaves the switch for the return below it, which also gives the function an
    // answer for a value outside the enumeration.
    switch (op) {
    case Op::FlipHorizontal: return eLayerTransform::FlipHorizontal;
    case Op::FlipVertical: return eLayerTransform::FlipVertical;
    case Op::Rotate180: return eLayerTransform::Rotate180;
    case Op::InvertColors: break;
    }
    return eLayerTransform::InvertColors;
}

template <class Op> eTurn toTurn(Op op) {
    // Whatever is not Clockwise turns the other way, so an operation added to one of these
    // enumerations would silently become a counter-clockwise turn.
    return op == Op::Clockwise ? eTurn::Clockwise : eTurn::CounterClockwise;
}

eLayerCopy toCopy(bool copyAttributes) {
    return copyAttributes ? eLayerCopy::Attributes : eLayerCopy::NameAndLook;
}

// Decoding has checked the number.
eCombineMode toMode(int combineMode) {
    return static_cast<eCombineMode>(combineMode);
}

// Lives for one call of replayCommand and owns none of what it refers to. visitPacketAs compiles a
// call of run for every packet type with the Command role, so a new command type needs an overload
// here. False from an overload means that the command was not carried out as logged.
struct SRunner {
    TPaper& paper;
    CReplaySettings& settings;
    SHeldInputs& inputs;

    // The picture.
    bool run(const SChangePaperColorPacket& p) { return paper.changePaperColor(p.color); }
    bool run(const SResizeCanvasExPacket& p) {
        return paper.resizeCanvasEx(p.size, p.anchor, toCopy(p.copyAttributes));
    }
    bool run(const SResamplePacket& p) {
        // Smooth is the one operation that selects the area method; any other goes to Samples.
        const eResampleMethod method = p.op == eResampleOp::Smooth ? eResampleMethod::Area : eResampleMethod::Samples;
        return paper.resampleImage(p.size, method, toCopy(p.copyAttributes));
    }
    bool run(const SRotateCanvasPacket& p) { return paper.rotateCanvas90(toTurn(p.op)); }
    bool run(const SResizeCanvasPacket& p) { return paper.resizeCanvas(edgesToRect(p.edges)); }
    // This packet has no options of its own, so the call fills in the plain behaviour: alpha is
    // not kept and no merge flags are set.
    bool run(const SPlainMergeVisiblePacket&) { return paper.mergeVisibleLayers(false, 0); }
    bool run(const SMergeVisiblePacket& p) { return paper.mergeVisibleLayers(p.keepAlpha, p.mergeFlags); }
    bool run(const STransformVisiblePacket& p) { return paper.transformVisibleLayers(toTransform(p.op)); }
    bool run(const SSetAllVisiblePacket& p) { return paper.setAllLayersVisible(p.layer, p.visible); }
    bool run(const SSoloLayerPacket& p) { return paper.soloLayer(p.layer); }
    bool run(const SInvertVisiblePacket& p) { return paper.invertLayersVisible(p.layer); }

    // Layers.
    bool run(const SInsertLayerPacket& p) { return paper.insertLayer(p.layer, {p.size, p.mode, p.opacity, p.visible}); }
    // The braces fill SNewLayer by position, so the order of size, mode, opacity and visibility
    // matters here as in insertLayer.
    bool run(const SInsertLayerExPacket& p) {
        return paper.insertLayerEx(p.layer, {p.size, p.mode, p.opacity, p.visible}, p.color, p.name);
    }
    bool run(const SDeleteLayerPacket& p) { return paper.deleteLayer(p.layer); }
    bool run(const SClearLayerPacket& p) { return paper.clearLayer(p.layer); }
    bool run(const SDuplicateLayerPacket& p) { return paper.duplicateLayer(p.layer); }
    bool run(const SMoveLayerPacket& p) { return paper.moveLayer(p.layer, p.position); }
    bool run(const SMergeDownPacket& p) { return paper.mergeDown(p.layer); }
    bool run(const SMergeDownExPacket& p) { return paper.mergeDownEx(p.layer, p.mergeKind); }
    bool run(const SOffsetLayerPacket& p) { return paper.offsetLayer(p.layer, p.vector); }
    bool run(const SOffsetLayerGrowPacket& p) {
        return paper.offsetLayerGrow(p.layer, p.vector, {p.growsX, p.growsY}, toCopy(p.copyAttributes));
    }
    bool run(const SOffsetLayerAndMaskPacket& p) { return paper.offsetLayerAndMask(p.layer, p.vector, p.mask); }
    bool run(const SOffsetLayerAndMaskGrowPacket& p) {
        return paper.offsetLayerAndMaskGrow(p.layer, p.vector, {p.growsX, p.growsY}, p.mask);
    }
    bool run(const SCropLayerPacket& p) { return paper.cropLayerToCanvas(p.layer); }
    bool run(const SClearSelectionPacket& p) { return paper.clearSelection(p.layer, p.mask); }
    bool run(const SRenameLayerPacket& p) { return paper.renameLayer(p.layer, p.name); }
    bool run(const SSetLayerAlphaPacket& p) { return paper.setLayerAlpha(p.layer, p.alpha); }
    bool run(const SInvertLayerAlphaPacket& p) { return paper.invertLayerAlpha(p.layer); }
    bool run(const STransformLayerPacket& p) { return paper.transformLayer(p.layer, toTransform(p.op)); }
    bool run(const SRotateLayer90Packet& p) { return paper.rotateLayer90(p.layer, toTurn(p.op)); }
    bool run(const SRotateLayerPacket& p) { return paper.rotateLayer(p.layer, p.degrees); }
    bool run(const SScaleLayerPacket& p) { return paper.scaleLayer(p.layer, p.size); }
    bool run(const STransformSelectionPacket& p) {
        return paper.transformSelection(p.layer, toTransform(p.op), p.mask, p.setAlpha);
    }
    // One packet type serves five attributes, and the operation tells which of its fields counts.
    // The others must not be applied, as they do not belong to the logged change.
    bool run(const SLayerAttrPacket& p) {
        switch (p.op) {
        case eLayerAttrOp::BlendMode: return paper.setLayerBlendMode(p.layer, p.mode);
        case eLayerAttrOp::Opacity: return paper.setLayerOpacity(p.layer, p.opacity);
        case eLayerAttrOp::Visible: return paper.setLayerVisible(p.layer, p.visible);
        case eLayerAttrOp::LockAlpha: return paper.setLayerLockAlpha(p.layer, p.lockAlpha);
        case eLayerAttrOp::Dissolve: break;
        }
        // Reached only through Dissolve or an unlisted operation. The seed travels with the
        // density because the replay has to be given the same seed as the logged command.
        return paper.setLayerDissolve(p.layer, {p.dissolve, p.dissolveDensity, static_cast<int32_t>(p.dissolveSeed)});
    }

    // The layer tree.
    bool run(const SLayerDepthPacket& p) { return paper.changeLayerDepth(p.layer, p.op == eLayerDepthOp::Deeper); }
    bool run(const SDeleteGroupHeadPacket& p) { return paper.deleteGroupHead(p.layer); }
    bool run(const SOffsetGroupPacket& p) {
        // Both operations share one packet type; the mask is passed on only for the one that moves
        // a mask along with the group.
        if (p.op == eOffsetGroupOp::Group) return paper.offsetLayerGroup(p.layer, p.groupSize, p.vector);
        return paper.offsetLayerGroupAndMask(p.layer, p.groupSize, p.vector, p.mask);
    }
    bool run(const SMoveGroupPacket& p) { return paper.moveLayerGroup(p.layer, p.position, p.groupSize); }
    bool run(const SMergeGroupPacket& p) { return paper.mergeGroup(p.layer, p.groupSize); }
    bool run(const SDeleteGroupPacket& p) { return paper.deleteLayerGroup(p.layer, p.groupSize); }
    bool run(const SSetGroupVisiblePacket& p) { return paper.setGroupVisible(p.layer, p.groupSize, p.visible); }

    // Fills and images.
    bool run(const SFillLayerPacket& p) { return paper.fillLayerWhole(p.layer, p.color); }
    bool run(const SFillRectPacket& p) { return paper.fillRectArea(p.layer, p.first, p.second); }
    // The older packet does not say which rule it was drawn by, so the version decides.
    // SFillEllipsePacket always means the full rectangle, whatever the version; the two ellipse
    // selections further down are divided in the same way.
    bool run(const SOlderFillEllipsePacket& p) {
        return paper.fillEllipseArea(p.layer, p.first, p.second, olderEllipseRule());
    }
    bool run(const SFillEllipsePacket& p) {
        return paper.fillEllipseArea(p.layer, p.first, p.second, eEllipseRule::FullRect);
    }
    bool run(const SFillPolygonPacket& p) { return paper.fillPolygonArea(p.layer, p.points); }
    bool run(const SEraseSelectionPacket& p) { return paper.eraseSelection(p.layer, p.color); }
    bool run(const SGradientFillPacket& p) {
        // The fill is given just a layer and two points, so its colours have to be in place
        // beforehand. In the versions concerned they are taken from the stroke, and this must
        // happen before the call and not after it.
        if (hasTwoColorGradients(settings.versionNumber())) settings.takeStopsFromStroke();
        return paper.gradientFillLayer(p.layer, p.first, p.second);
    }
    bool run(const SPasteImagePacket& p) {
        const TMTC raster = p.body.image.toRaster();
        // An image that cannot be unpacked ends the command here, before the picture has been
        // touched.
        if (!raster.isValid()) return false;
        const SPastedImage image{raster, p.body.name, p.body.attributes};
        // AsLayer is the one operation that leaves the packet's layer unused. NewPicture leaves
        // the switch and ends in the last return.
        switch (p.op) {
        case ePasteOp::IntoLayer: return paper.pasteToLayer(p.body.layer, image);
        case ePasteOp::AsLayer: return paper.pasteAsLayer(image);
        case ePasteOp::NewPicture: break;
        }
        return paper.pasteAsPicture(p.body.layer, image);
    }

    // Masks.
    bool run(const SAddMaskPacket& p) { return paper.addMask(p.mask); }
    bool run(const SDeselectPacket&) { return paper.deselect(); }
    bool run(const SDeleteMaskPacket& p) { return paper.deleteMask(p.mask); }
    bool run(const SInvertSelectionPacket&) { return paper.invertSelection(); }
    bool run(const SDuplicateMaskPacket& p) { return paper.duplicateMask(p.mask); }
    bool run(const SSetCurMaskPacket& p) { return paper.setCurMask(p.mask); }
    bool run(const SFitMaskPacket& p) { return paper.fitMaskToCanvas(p.mask); }
    bool run(const SMoveMaskPacket& p) { return paper.moveMask(p.mask, p.position); }
    bool run(const SOffsetMaskPacket& p) { return paper.offsetMask(p.vector); }
    bool run(const SCombineMasksPacket& p) { return paper.combineMasks(p.source, p.target, toMode(p.combineMode)); }
    bool run(const SRenameMaskPacket& p) { return paper.renameMask(p.mask, p.name); }
    bool run(const SMaskFlagPacket& p) {
        return p.op == eMaskFlagOp::AntsVisible ? paper.setAntsVisible(p.on) : paper.setMaskActive(p.on);
    }
    bool run(const SGrowShrinkMaskPacket& p) {
        const eGrowth growth = p.grow ? eGrowth::Grow : eGrowth::Shrink;
        // mayEnlarge picks the method and grow the direction, so the two flags give four different
        // outcomes.
        return p.mayEnlarge ? paper.growShrinkMaskEx(p.mask, growth) : paper.growShrinkMask(p.mask, growth);
    }
    bool run(const SGrowSelectionPacket& p) {
        if (p.op == eGrowSelectionOp::Grow) return paper.growSelection(p.mask, p.amount);
        return paper.shrinkSelection(p.mask, p.amount);
    }
    bool run(const SSelectAllPacket& p) { return paper.selectAll(p.layer); }
    bool run(const SSelectRectPacket& p) { return paper.selectRect(p.layer, toMode(p.combineMode), p.first, p.second); }
    bool run(const SOlderSelectEllipsePacket& p) {
        return paper.selectEllipse(p.layer, toMode(p.combineMode), p.first, p.second, olderEllipseRule());
    }
    bool run(const SSelectEllipsePacket& p) {
        return paper.selectEllipse(p.layer, toMode(p.combineMode), p.first, p.second, eEllipseRule::FullRect);
    }
    bool run(const SSelectPolygonPacket& p) { return paper.selectPolygon(p.layer, toMode(p.combineMode), p.points); }
    bool run(const SMaskToLayerAlphaPacket& p) { return paper.maskToLayerAlpha(p.layer, p.mask); }
    bool run(const SMaskFromLayerPacket& p) {
        return paper.maskFromLayer(p.layer, static_cast<eMaskSource>(p.kind), p.after);
    }
    // This packet stores neither keepSource nor a formula: the source is not kept, and the formula
    // is left to the default of selectionToLayer.
    bool run(const SSelectionToLayerPacket& p) { return paper.selectionToLayer(p.layer, p.mask, false); }
    bool run(const SSelectionToLayerExPacket& p) {
        // The formula is a bare number from the log, so it is compared with the known range before
        // the cast. Outside it the && stops, and the command fails with the picture unchanged.
        return inRange(p.eraseFormula, 0, static_cast<int>(eEraseFormula::Scaled)) &&
               paper.selectionToLayer(p.layer, p.mask, p.keepSource, static_cast<eEraseFormula>(p.eraseFormula));
    }

    // Stored coverages.
    bool run(const SMaskResultPacket& p) {
        // A colour range may have been taken from the whole canvas.
        if (!loadCoverage(p.layer, p.op == eMaskResultOp::ColorRange ? paper.canvasSize() : SSize{}, p.coverage))
            return false;
        // Read only by the operations that select, Wand and SelectText. Fill, PaintText and
        // ColorRange take no combine mode from here.
        const eCombineMode mode = toMode(p.options.combineMode);
        // The coverage is already loaded at this point, and each branch uses it in its own way.
        // For text the empty options mean painting, while a selectMode turns the same coverage
        // into a selection.
        switch (p.op) {
        case eMaskResultOp::Fill: return paper.applyFillInPlace(p.layer);
        case eMaskResultOp::Wand: return paper.applyWandChannel(p.layer, mode);
        case eMaskResultOp::PaintText: return paper.applyStrokeChannel(p.layer, {});
        case eMaskResultOp::SelectText: return paper.applyStrokeChannel(p.layer, {.selectMode = mode});
        case eMaskResultOp::ColorRange: break;
        }
        // Taking the range out leaves the holder empty, so it serves this command alone. A second
        // ColorRange result without a packet of its own finds none and fails, instead of using the
        // colours of the one before.
        const std::optional<SColorRangePacket> colors = std::exchange(inputs.colorRange, std::nullopt);
        if (colors) return paper.commitColorRange(p.layer, p.mask, *colors);
        // No command takes the coverage over on this path, so it has to be released here before
        // the failure is reported.
        paper.getFlowImage().releaseCoverage();
        return false;
    }
    bool run(const SPlacedResultPacket& p) {
        const SCoverageArea area{p.size, p.origin};
        // The size and origin come from the log, so they are checked before a coverage of that
        // size is asked for. The order of the conditions keeps loadCoverage from running on an
        // area that will be refused.
        if (!isImageSize(p.size) || !area.holdsCanvasOrigin() || !loadCoverage(p.layer, p.size, p.coverage))
            return false;
        // Anything but FillGrowing is treated as a wand selection, and only that one uses the
        // combine mode.
        if (p.op == ePlacedResultOp::FillGrowing) return paper.applyFillGrowing(p.layer, area);
        return paper.applyWandChannelAt(p.layer, area, toMode(p.options.combineMode));
    }

    template <size_t WordCount> bool run(const SFilterPacket<WordCount>& p) { return replayFilter(paper, p); }
    // Block filters may need the textures that hold has stored, so their packets must have been
    // held before this one is run.
    bool run(const SFilterBlockPacket& p) { return replayFilter(paper, p, inputs.textures); }

    eEllipseRule olderEllipseRule() const {
        return settings.versionNumber() > kLastVersionWithClippedEllipses ? eEllipseRule::FullRect
                                                                          : eEllipseRule::ClippedRect;
    }

    // Prepares the picture's coverage channel and unpacks the stored one into it. False when there
    // is no channel or the unpacking fails, and then the callers apply nothing. An empty size
    // leaves the choice of the dimensions to beginCoverage.
    bool loadCoverage(int layer, SSize size, const SPackedCoverage& coverage) {
        TChannel* channel = paper.beginCoverage(layer, size);
        return channel && coverage.drawTo(*channel);
    }
};

// Has one overload for each packet type with the Input role. The operators are const and still
// change the inputs, because the member is a reference.
struct SHolder {
    SHeldInputs& inputs;

    bool operator()(const STexturePacket& packet) const {
        // The image is checked before it is stored, so one that cannot be unpacked leaves the
        // texture already in its slot untouched.
        auto texture = std::make_shared<const TMTC>(packet.body.image.toRaster());
        if (!texture->isValid()) return false;
        // First fills slot 0 and any other operation slot 1. A later texture for the same slot
        // replaces the earlier one.
        inputs.textures[packet.op == eTextureOp::First ? 0 : 1] = std::move(texture);
        return true;
    }
    bool operator()(const SColorRangePacket& packet) const {
        // Replaces a range that is still waiting, so the last one before the command is the one
        // that counts.
        inputs.colorRange = packet;
        return true;
    }
    // These are in the log only for reference.
    bool operator()(const STextFontPacket&) const { return true; }
    // Answering true matters although nothing is kept: false would make hold report a failure for
    // a packet that is in order.
    bool operator()(const STextStringPacket&) const { return true; }
    bool operator()(const SDataPacket&) const { return true; }
};

} // namespace

bool SHeldInputs::hold(const SRawPacket& raw) {
    // False has several causes: the packet is no input, it could not be decoded, or its texture
    // was not valid.
    return visitPacketAs<ePacketRole::Input>(raw, SHolder{*this});
}

bool replayCommand(const SRawPacket& raw, TPaper& paper, CReplaySettings& settings, SHeldInputs& inputs) {
    SRunner runner{paper, settings, inputs};
    // A packet of another role and one that cannot be decoded never reach the runner, and give
    // false just as a command does that the picture refuses.
    return visitPacketAs<ePacketRole::Command>(raw, [&](const auto& packet) { return runner.run(packet); });
}

// Sets flags and never clears one, so a caller can pass the same changes through several commands
// and gather what they altered together.
void noteCommandChanges(eEventGroup group, SReplayChanges& changes) {
    // The group alone does not tell whether pixels changed, so they are assumed to have. Renaming
    // a layer therefore counts as a change of pixels too.
    changes.pixels = true;
    switch (group) {
    case eEventGroup::Paper: changes.canvas = changes.layers = true; break;
    case eEventGroup::Layer:
    case eEventGroup::LayerTree:
    case eEventGroup::Image: changes.layers = true; break;
    case eEventGroup::Mask:
    // A Mask command thus marks the pixels, the current layer and the current mask, but neither
    // the canvas nor the list of layers. Groups that are not named here mark the pixels alone.
    case eEventGroup::MaskResult: changes.currentLayer = changes.currentMask = true; break;
    default: break;
    }
}

} // namespace pictarelle
