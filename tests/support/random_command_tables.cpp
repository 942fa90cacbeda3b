// Every command of a picture, with the arguments that CRandomCommands draws for it. C++ leaves the order of a call's
// arguments open, so each is drawn in a statement of its own, or by `call`, which takes them from the left.
#include "engine/document/commands/pasted_image.h"
#include "engine/document/commands/rendered_text.h"
#include "engine/document/layers/layer_geometry.h"
#include "engine/paint/fill/ellipse_filler.h"
#include "engine/paint/stroke/stroke_mngr.h"
#include "support/random_commands.h"

#include <tuple>

namespace pictarelle {
namespace {

using Random = CRandomCommands;

// Layers that keep growing would make a long run slow.
constexpr SSize kRoomyLayer{300, 300};

// The command with one argument from each of the draws.
template <class Command, class... Draws> Random::TRun call(Command command, Draws... draws) {
    // A draw is whatever std::invoke can apply to the generator: a member such as &Random::layer,
    // a plain function such as blendMode, or a lambda. The picture goes in front as a reference,
    // and the drawn arguments are held by value until the command has them. The command's result
    // has to convert to bool, because TRun returns one.
    return [=](Random& r) {
        // The braces matter: the initializers of a braced list are evaluated from left to right,
        // while arguments in parentheses may be evaluated in any order, and then a seed would mean
        // other arguments with another compiler.
        return std::apply(command, std::tuple<TPaper&, std::decay_t<std::invoke_result_t<Draws, Random&>>...>{
                                       r.paper, std::invoke(draws, r)...});
    };
}

// The same, for a command whose first two arguments are a layer and the size of its group.
template <class Command, class... Draws> Random::TRun callOnGroup(Command command, Draws... draws) {
    return [=](Random& r) {
        int index = r.layer();
        const int parent = r.paper.layers().parentOf(index);
        // The drawn layer may sit inside a group rather than at its head, so seven times in ten
        // the command goes to the parent instead. With onCurrent set the index stays, since the
        // caller counts on the command concerning the current layer. This comes before the count
        // is drawn, so that the count belongs to the final index.
        if (parent >= 0 && !r.onCurrent() && r.chance(70)) index = parent;
        const int count = r.groupSize(index);
        // Index and count are settled by now, so they go to `call` as draws that ignore the
        // generator; the other draws follow them in their order.
        return call(
            command, [=](Random&) { return index; }, [=](Random&) { return count; }, draws...)(r);
    };
}

// The extent is measured at each step, not when the table is built. Once the layers outgrow the
// limit, the run is refused before anything is drawn for it, and its steps count as not done until
// other commands have made the layers smaller.
Random::TRun whileRoomy(Random::TRun run) {
    return [run = std::move(run)](Random& r) { return sizeCovers(kRoomyLayer, r.paper.getLayersExtent()) && run(r); };
}

// Counts from 0 to Last, both included, so the enumerators have to follow one another without
// gaps. Unlike upTo it gives no bad value, whatever badPercent is. Last is a template argument so
// that each instance is a plain function that `call` can take.
template <auto Last> auto anyOf(Random& r) {
    return static_cast<decltype(Last)>(r.between(0, static_cast<int>(Last)));
}

// From here to `byte` these are pointers to members, which std::invoke applies to the generator
// when a command runs; building the tables draws nothing.
constexpr auto layer = &Random::layer;
constexpr auto mask = &Random::mask;
constexpr auto vector = &Random::vector;
constexpr auto size = &Random::size;
constexpr auto pointF = &Random::pointF;
constexpr auto color = &Random::color;
constexpr auto byte = &Random::byte;
constexpr auto turn = anyOf<eTurn::CounterClockwise>;
constexpr auto growth = anyOf<eGrowth::Grow>;

bool flag(Random& r) {
    return r.chance(50);
}

// True about three times in four, so that setMaskActive, for one, switches on more often than off.
bool mostly(Random& r) {
    return r.chance(75);
}

// Normal comes up 40 times in 100 and also has its share of the other draws. Those go through
// upTo, so a bad mode of 200 can come from here, whereas combineMode uses anyOf and stays within
// its enumerators.
eBlendMode blendMode(Random& r) {
    return r.chance(40) ? eBlendMode::Normal : r.upTo(static_cast<eBlendMode>(kBlendModeCount - 1));
}

eCombineMode combineMode(Random& r) {
    return r.chance(40) ? eCombineMode::New : anyOf<eCombineMode::Intersect>(r);
}

eLayerTransform transform(Random& r) {
    return r.upTo(eLayerTransform::Rotate180);
}

eLayerCopy layerCopy(Random& r) {
    return r.chance(80) ? eLayerCopy::Attributes : eLayerCopy::NameAndLook;
}

// Events know only of this one.
eEllipseRule ellipseRule(Random&) {
    // Fixed, so nothing is taken from the generator; the parameter is there to fit `call`.
    return eEllipseRule::FullRect;
}

// The number is the present count of layers, not a running one, so names repeat: with three layers
// the second form is "Name 3" until the count changes. Masks are named by the same count.
std::string name(Random& r) {
    return (r.chance(50) ? "名称" : "Name ") + std::to_string(r.paper.getLayerCount());
}

// Half of the words are the stored constant. The others have the level in the low 16 bits and two
// random bits at 16 and 17: a bad level of 200 with a draw of 3 gives 0x300C8. The level has its
// own statement because the operands of | may be evaluated in either order.
uint32_t mergeWord(Random& r) {
    if (r.chance(50)) return kStoredMergeOverTransparency;
    const auto level = r.upTo<uint32_t>(SMergeKind::kHighestLevel);
    return level | static_cast<uint32_t>(r.between(0, 3)) << 16;
}

SNewLayer newLayer(Random& r) {
    const SSize canvas = r.paper.canvasSize();
    return {r.chance(70) ? canvas : r.size(), blendMode(r), r.byte(), r.chance(85)};
}

// Two points enclose no area, so a polygon with nothing inside it is among the ordinary draws.
std::vector<SPointF> polygon(Random& r) {
    std::vector<SPointF> points(r.between(2, 6));
    for (SPointF& point : points) point = r.pointF();
    return points;
}

// The point can lie up to 8 pixels off the canvas even when no bad values are asked for, so a
// click that hits nothing is an ordinary case.
SSeedClick click(Random& r) {
    return {r.point(), r.between(0, 120), r.chance(40), r.chance(50)};
}

SPastedImage plainImage(Random& r) {
    return {r.image()};
}

// The record is drawn without regard to the pixels. Its imageSize in particular is a size of its
// own, so the record and the image that go to the command seldom agree.
SPastedImage copiedImage(Random& r) {
    if (r.chance(40)) return plainImage(r);
    const TMTC& image = r.image();
    SLayerRecord record;
    // Visible or alpha-locked, not both: about one record in five has the lock without the visible
    // flag.
    record.flags = r.chance(80) ? SLayerRecord::kVisible : SLayerRecord::kLockAlpha;
    if (r.chance(70)) record.flags |= SLayerRecord::kFromClipboard;
    // A bad mode of 200 still fits in a byte, so the cast passes it on unchanged.
    record.blendMode = static_cast<uint8_t>(blendMode(r));
    record.opacity = r.byte();
    record.imageSize = r.size();
    record.offset = r.vector();
    record.fillColor = r.color();
    return {image, name(r), record};
}

// The count is drawn first and the loop then adds just as many entries, so param.count and the
// size of `entries` agree.
SColorRangePacket colorRange(Random& r) {
    SColorRangePacket colors{{r.between(1, 3), anyOf<eColorRangeSource::Display>(r)}, {}};
    for (int entry = 0; entry < colors.param.count; ++entry) {
        const SPoint at = r.point();
        // Colours are picked from the current layer's pixels, whichever layer the command gets,
        // because a random 24-bit colour would hardly ever match anything. The point may be
        // outside the image, hence the clamped read, and the mask drops the alpha.
        const uint32_t picked = r.paper.getCurLayer()->image.pixelClamped(at.x, at.y) & kRgbMask;
        // The first entry has its flag set without a draw; a chance is spent on the later entries
        // alone.
        colors.entries.push_back({picked, entry == 0 || r.chance(50), r.byte()});
    }
    return colors;
}

bool drawStroke(Random& r) {
    // The third value goes from 0 to 1 in steps of 0.05: a draw of 7 gives 0.35.
    const auto strokePoint = [&r] {
        const SPointF at = r.pointF();
        return SStrokePoint{at.x, at.y, static_cast<float>(r.between(0, 20)) / 20};
    };
    // As in the window, the stroke is on the current layer and its last point comes twice.
    r.paper.getStroke().setLayerIndex(r.paper.getCurLayerIndex());
    SStrokePoint point = strokePoint();
    // A refused stroke ends here, with no strokeEnd and no further points drawn.
    if (!r.paper.strokeBegin(point)) return false;
    // Nine strokes in ten have up to 4 moves, the others 15 to 18. Each new point is assigned to
    // `point`, which after the loop holds the last one, or the starting point if there was no
    // move.
    for (int left = r.chance(10) ? r.between(15, 18) : r.between(0, 4); left > 0; --left)
        r.paper.strokeMove(point = strokePoint());
    r.paper.strokeMove(point);
    return r.paper.strokeEnd().has_value();
}

// As a line or shape tool draws it.
bool drawShapeStroke(Random& r) {
    // Three settings have to change together. drawStroke does not set them itself, so they are
    // switched back before this function returns, or they could carry over into freehand strokes.
    const auto setShapeStroke = [&r](bool on) {
        r.paper.getStroke().setShapeStroke(on);
        r.paper.getStroke().setNoSmoothing(on);
        r.paper.getStrokeMngr()->setSmoothing(on ? eSmoothing::Raw : eSmoothing::Smoothed);
    };
    const auto corner = [&r] {
        const SPointF at = r.pointF();
        return SStrokePoint{at.x, at.y, 1};
    };
    setShapeStroke(true);
    r.paper.getStroke().setLayerIndex(r.paper.getCurLayerIndex());
    r.paper.strokeBegin(corner());
    for (int side = 0; side < 3; ++side) r.paper.strokeMove(corner());
    // Kept in a variable so that the settings are restored after the stroke has ended and before
    // the result is returned.
    const bool drawn = r.paper.strokeEnd().has_value();
    setShapeStroke(false);
    return drawn;
}

// Three filled boxes stand for the glyphs. They go into the coverage channel that beginCoverage
// hands out, and applyStrokeChannel then puts that channel on the same layer, so both calls need
// the same index.
bool writeText(Random& r) {
    const int index = r.chance(90) ? r.paper.getCurLayerIndex() : r.layer();
    TChannel* glyphs = r.paper.beginCoverage(index);
    if (!glyphs) return false;
    for (int glyph = 0; glyph < 3; ++glyph) {
        SRect rect = rectFromPointSize(r.point(), {9, 14});
        // Drawn before the clipping test, so that a box which falls outside the image takes as
        // many numbers from the generator as one inside.
        const uint8_t value = r.byte();
        if (r.paper.getLayer(index)->image.clipRect(rect)) glyphs->fillRect(rect, value);
    }
    SRenderedText text{.text = name(r)};
    // Without this the text keeps the default selectMode, which is the case six times in ten.
    if (r.chance(40)) text.selectMode = combineMode(r);
    return r.paper.applyStrokeChannel(index, text);
}

// A coverage as a replay unpacks it into the channel, with the rest of a command that applies it. All is drawn before
// the channel is asked for, so that the draws that follow are the same when memory is short.
struct SCoverageDraw {
    // May be a bad index; beginCoverage then decides in `prepare` whether there is a channel. The
    // patches are unclipped and are painted in order, so a later one overwrites an earlier one
    // where they overlap.
    int layer;
    SCoverageArea area;
    SSeedClick click;
    eCombineMode mode;
    std::vector<std::pair<SRect, uint8_t>> patches;

    // Has to succeed before the coverage is applied, since it is what fills the channel. False
    // means that there was no channel, and the command is then left out.
    bool prepare(TPaper& paper) const {
        TChannel* coverage = paper.beginCoverage(layer, area.size);
        if (!coverage) return false;
        // The pair is taken by value, as clipping changes the rectangle and the drawn patches have
        // to stay as they are.
        for (auto [rect, value] : patches)
            if (clipRectToSize(rect, coverage->size())) coverage->fillRect(rect, value);
        return true;
    }
};

// Mostly an area that holds the layer's image, as a fill or a wand that sampled the flattened picture finds.
SCoverageArea areaAround(Random& r, const CLayerData* held) {
    // A missing layer has no image to surround, so it gets an unrelated area, as does one draw in
    // ten.
    if (!held || r.chance(10)) return {r.size(), r.vector()};
    const SPoint before{r.between(0, 9), r.between(0, 9)};
    const SSize grown{held->image.width() + before.x + r.between(0, 9),
                      held->image.height() + before.y + r.between(0, 9)};
    // The margin before the image is added to both the size and the offset, the one after it to
    // the size alone. An image 70 wide with margins of 4 and 5 gives an area 79 wide, with the
    // layer's offset plus 4.
    return {grown, held->offset + before};
}

SCoverageDraw drawCoverage(Random& r, bool aroundLayer) {
    SCoverageDraw drawn{.layer = r.layer()};
    const CLayerData* held = r.paper.getLayer(drawn.layer);
    // For a command that works in place, the area has to be just the layer's own image. A bad
    // layer index leaves it empty, and the click, mode and patches are drawn all the same.
    drawn.area = aroundLayer ? areaAround(r, held)
                 : held      ? SCoverageArea{held->imageSize(), held->offset}
                             : SCoverageArea{};
    drawn.click = click(r);
    drawn.mode = combineMode(r);
    // No patch at all is a possible draw, which gives a command an empty coverage. Corners may be
    // off the canvas and are clipped later, but an extent is at least 1 x 1.
    for (int patch = r.between(0, 3); patch > 0; --patch) {
        const SPoint corner = r.point();
        const SSize extent{r.between(1, 30), r.between(1, 30)};
        drawn.patches.emplace_back(rectFromPointSize(corner, extent), r.byte());
    }
    return drawn;
}

// Links the three stages: draw, fill the channel, apply. `apply` is a plain function pointer, so
// the lambdas in the tables cannot capture anything and get all they need from the draw.
Random::TRun withCoverage(bool aroundLayer, bool (*apply)(TPaper&, const SCoverageDraw&)) {
    return [=](Random& r) {
        const SCoverageDraw drawn = drawCoverage(r, aroundLayer);
        return drawn.prepare(r.paper) && apply(r.paper, drawn);
    };
}

bool commitColors(Random& r) {
    SCoverageDraw drawn = drawCoverage(r, false);
    const SColorRangePacket colors = r.paper.isLayerIndex(drawn.layer) ? colorRange(r) : SColorRangePacket{};
    // A source other than the layer means that the coverage spans the canvas from its origin, so
    // this replaces the area drawn from the layer. It has to come before `prepare`, which sizes
    // the channel by it.
    if (colors.param.source != eColorRangeSource::Layer) drawn.area = {r.paper.canvasSize(), {}};
    // Needs a statement ahead of `prepare`, like every other draw for the command.
    const int into = r.mask();
    return drawn.prepare(r.paper) && r.paper.commitColorRange(drawn.layer, into, colors);
}

// Inserting, duplicating and pasting as a layer weigh 13 together and the two deletions 2. The
// group deletions and merges of the tree table take some layers away again, but a run still tends
// to have several to work on.
void addListCommands(Random& all) {
    all.add("insertLayer", call(&TPaper::insertLayer, layer, newLayer));
    all.add("insertLayerEx",
            call(
                &TPaper::insertLayerEx, layer, newLayer,
                [](Random& r) {
                    // The order of withAlpha's two arguments is open, so the colour is drawn
                    // first.
                    const uint32_t rgb = r.color();
                    return withAlpha(rgb, r.byte());
                },
                name),
            2);
    all.add("newLayerAbove", call(&TPaper::newLayerAbove, blendMode), 2);
    all.add("deleteLayer", call(&TPaper::deleteLayer, layer));
    all.add("deleteLayerOrGroup", call(&TPaper::deleteLayerOrGroup, layer));
    all.add("duplicateLayer", call(&TPaper::duplicateLayer, layer), 3);
    // Both draws favour the current layer, so without bad values about half of the moves or more
    // are from a layer to itself.
    all.add("moveLayer", call(&TPaper::moveLayer, layer, layer), 2);
    all.add("pasteAsLayer", call(&TPaper::pasteAsLayer, copiedImage), 5);
    // Takes an image without a record; the variant with one is pasteToLayerWithAttributes, in
    // addAllCommands.
    all.add("pasteToLayer", call(&TPaper::pasteToLayer, layer, plainImage), 2);
}

void addAttributeCommands(Random& all) {
    all.add("changePaperColor", call(&TPaper::changePaperColor, color));
    all.add("renameLayer", call(&TPaper::renameLayer, layer, name));
    all.add("setLayerLockAlpha", call(&TPaper::setLayerLockAlpha, layer, flag));
    all.add("setLayerVisible", call(&TPaper::setLayerVisible, layer, flag));
    all.add("setGroupVisible", callOnGroup(&TPaper::setGroupVisible, flag));
    all.add("setVisibleOrGroup", call(&TPaper::setVisibleOrGroup, layer, flag));
    all.add("setLayerOpacity", call(&TPaper::setLayerOpacity, layer, byte), 2);
    all.add("setLayerBlendMode", call(&TPaper::setLayerBlendMode, layer, blendMode), 2);
    all.add("setLayerDissolve", call(&TPaper::setLayerDissolve, layer, [](Random& r) {
                return SDissolve{r.chance(40), r.byte()};
            }));
    all.add("soloLayer", call(&TPaper::soloLayer, layer));
    // A weight of 3, mostly with true, makes up for soloLayer and the other commands that can hide
    // layers.
    all.add("setAllLayersVisible", call(&TPaper::setAllLayersVisible, layer, mostly), 3);
    all.add("invertLayersVisible", call(&TPaper::invertLayersVisible, layer));
}

void addPixelCommands(Random& all) {
    all.add("transformLayer", call(&TPaper::transformLayer, layer, transform), 2);
    all.add("transformVisibleLayers", call(&TPaper::transformVisibleLayers, transform));
    all.add("transformSelection", call(&TPaper::transformSelection, layer, transform, mask, mostly), 2);
    all.add("clearLayer", call(&TPaper::clearLayer, layer));
    all.add("setLayerAlpha", call(&TPaper::setLayerAlpha, layer, byte));
    all.add("invertLayerAlpha", call(&TPaper::invertLayerAlpha, layer));
    all.add("maskToLayerAlpha", call(&TPaper::maskToLayerAlpha, layer, mask));
}

void addGeometryCommands(Random& all) {
    const auto axes = [](Random& r) { return SGrowthAxes{r.chance(80), r.chance(80)}; };
    // The corner comes from `vector`, so it is within 4 or 40 pixels of the origin on either side,
    // and the new canvas can cut into the old one or reach beyond it.
    const auto cut = [](Random& r) {
        const SPoint corner = r.vector();
        return rectFromPointSize(corner, r.size());
    };
    // Nine anchors, 0 to 8, or 200 as a bad one.
    const auto anchor = [](Random& r) { return r.upTo(8); };
    const auto method = [](Random& r) { return r.chance(50) ? eResampleMethod::Samples : eResampleMethod::Area; };

    // Rotation can enlarge a layer each time: a square of 100 turned by 45 degrees needs about 142
    // each way to be kept whole. Hence the limit on these, while scaleLayer draws an absolute size
    // of at most 110 and needs none, bad sizes aside.
    all.add("rotateLayer90", whileRoomy(call(&TPaper::rotateLayer90, layer, turn)));
    all.add("rotateLayer", whileRoomy(call(&TPaper::rotateLayer, layer, &Random::degrees)));
    all.add("scaleLayer", call(&TPaper::scaleLayer, layer, size));
    all.add("cropLayerToCanvas", call(&TPaper::cropLayerToCanvas, layer));
    all.add("offsetLayer", call(&TPaper::offsetLayer, layer, vector), 3);
    all.add("offsetLayerAndMask", call(&TPaper::offsetLayerAndMask, layer, vector, mask), 2);
    all.add("offsetLayerGrow", call(&TPaper::offsetLayerGrow, layer, vector, axes, layerCopy));
    all.add("rotateCanvas90", call(&TPaper::rotateCanvas90, turn));
    all.add("resizeCanvas", call(&TPaper::resizeCanvas, cut));
    all.add("resizeCanvasEx", call(&TPaper::resizeCanvasEx, size, anchor, layerCopy));
    all.add("resampleImage", whileRoomy(call(&TPaper::resampleImage, size, method, layerCopy)));
}

void addTreeCommands(Random& all) {
    // callOnGroup passes the count right after the index, but moveLayerGroup wants it last, so
    // this changes the order.
    const auto moveGroup = [](TPaper& paper, int index, int count, int to) {
        return paper.moveLayerGroup(index, to, count);
    };
    // The heaviest entry of this table, and mostly with true, so that groups keep forming. Without
    // them callOnGroup would have no parents to go to.
    all.add("changeLayerDepth", call(&TPaper::changeLayerDepth, layer, mostly), 8);
    all.add("moveLayerGroup", callOnGroup(moveGroup, layer), 2);
    // The count is dropped, as only the index is needed; callOnGroup is still of use here because
    // it favours a parent.
    all.add("deleteGroupHead", callOnGroup([](TPaper& paper, int index, int) { return paper.deleteGroupHead(index); }));
    all.add("deleteLayerGroup", callOnGroup(&TPaper::deleteLayerGroup));
    all.add("offsetLayerGroup", callOnGroup(&TPaper::offsetLayerGroup, vector));
    all.add("offsetLayerGroupAndMask", callOnGroup(&TPaper::offsetLayerGroupAndMask, vector, mask));
    all.add("mergeVisibleLayers", call(&TPaper::mergeVisibleLayers, flag, mergeWord));
    all.add("mergeDown", call(&TPaper::mergeDown, layer));
    all.add("mergeDownEx", call(&TPaper::mergeDownEx, layer, mergeWord));
    all.add("mergeGroup", callOnGroup(&TPaper::mergeGroup), 2);
}

void addPaintCommands(Random& all) {
    // Strokes, as the heaviest entry, are about one step in eleven: 14 out of a total weight of
    // 152.
    all.add("stroke", drawStroke, 14);
    all.add("shapeStroke", drawShapeStroke, 3);
    all.add("text", writeText, 2);
    all.add("fillRectArea", call(&TPaper::fillRectArea, layer, pointF, pointF), 2);
    all.add("fillEllipseArea", call(&TPaper::fillEllipseArea, layer, pointF, pointF, ellipseRule), 2);
    all.add("fillPolygonArea", call(&TPaper::fillPolygonArea, layer, polygon), 2);
    all.add("fillLayerWhole", call(&TPaper::fillLayerWhole, layer, color));
    all.add("gradientFillLayer", call(&TPaper::gradientFillLayer, layer, pointF, pointF), 2);
    all.add("eraseSelection", call(&TPaper::eraseSelection, layer, color));
    all.add("bucketFill", call(&TPaper::bucketFill, layer, click), 3);
    // The coverage has the exact size of the layer's image here, while applyFillGrowing below
    // mostly gets one that reaches beyond it.
    all.add("applyFillInPlace", withCoverage(false, [](TPaper& paper, const SCoverageDraw& drawn) {
                return paper.applyFillInPlace(drawn.layer, drawn.click);
            }));
    all.add("applyFillGrowing", withCoverage(true, [](TPaper& paper, const SCoverageDraw& drawn) {
                return paper.applyFillGrowing(drawn.layer, drawn.area, drawn.click);
            }));
}

void addSelectionCommands(Random& all) {
    // From 0, which asks for no change, to 6, or 200 as a bad amount.
    const auto amount = [](Random& r) { return r.upTo(6); };
    all.add("selectRect", call(&TPaper::selectRect, layer, combineMode, pointF, pointF), 2);
    all.add("selectEllipse", call(&TPaper::selectEllipse, layer, combineMode, pointF, pointF, ellipseRule));
    all.add("selectPolygon", call(&TPaper::selectPolygon, layer, combineMode, polygon));
    all.add("selectAll", call(&TPaper::selectAll, layer));
    all.add("magicWand", call(&TPaper::magicWand, layer, click, combineMode), 2);
    all.add("applyColorRange", call(&TPaper::applyColorRange, layer, mask, colorRange));
    all.add("applyWandChannel", withCoverage(false, [](TPaper& paper, const SCoverageDraw& drawn) {
                return paper.applyWandChannel(drawn.layer, drawn.mode, drawn.click);
            }));
    all.add("applyWandChannelAt", withCoverage(true, [](TPaper& paper, const SCoverageDraw& drawn) {
                return paper.applyWandChannelAt(drawn.layer, drawn.area, drawn.mode, drawn.click);
            }));
    // Has a function of its own because the drawn colour source decides the area of the coverage,
    // which withCoverage cannot express.
    all.add("commitColorRange", commitColors);
    // The greatest weight in this table, so that selections do not pile up over a long run.
    all.add("deselect", call(&TPaper::deselect), 5);
    all.add("invertSelection", call(&TPaper::invertSelection), 2);
    all.add("offsetMask", call(&TPaper::offsetMask, vector));
    all.add("growShrinkMaskEx", call(&TPaper::growShrinkMaskEx, mask, growth));
    all.add("growShrinkMask", call(&TPaper::growShrinkMask, mask, growth));
    all.add("growSelection", call(&TPaper::growSelection, mask, amount));
    all.add("shrinkSelection", call(&TPaper::shrinkSelection, mask, amount));
    all.add("selectionToLayer", call(&TPaper::selectionToLayer, layer, mask, flag, anyOf<eEraseFormula::Scaled>), 2);
    all.add("clearSelection", call(&TPaper::clearSelection, layer, mask));
    all.add("setAntsVisible", call(&TPaper::setAntsVisible, flag));
    all.add("setMaskActive", call(&TPaper::setMaskActive, mostly));
}

void addMaskListCommands(Random& all) {
    all.add("setCurMask", call(&TPaper::setCurMask, mask), 2);
    all.add("addMask", call(&TPaper::addMask, mask));
    all.add("deleteMask", call(&TPaper::deleteMask, mask));
    all.add("duplicateMask", call(&TPaper::duplicateMask, mask));
    all.add("fitMaskToCanvas", call(&TPaper::fitMaskToCanvas, mask));
    all.add("moveMask", call(&TPaper::moveMask, mask, mask));
    // The two masks are drawn independently and both favour the current one, so combining a mask
    // with itself is common.
    all.add("combineMasks", call(&TPaper::combineMasks, mask, mask, combineMode), 2);
    all.add("renameMask", call(&TPaper::renameMask, mask, name));
    all.add("maskFromLayer", call(&TPaper::maskFromLayer, layer, anyOf<eMaskSource::Alpha>, mask));
}

} // namespace

// The order of the tables and of the entries in them is part of what a seed means: `step` finds
// its entry by adding up weights from the front. Adding, moving or reweighting an entry gives
// existing seeds other commands.
void addAllCommands(CRandomCommands& commands, bool irreversible) {
    for (const auto addTable : {addListCommands, addAttributeCommands, addPixelCommands, addGeometryCommands,
                                addTreeCommands, addPaintCommands, addSelectionCommands, addMaskListCommands})
        addTable(commands);
    // The index just past the last mask, which `mask` draws neither as a good one nor as a bad
    // one, so it needs an entry of its own.
    commands.add("appendMask", [](Random& r) { return r.paper.setCurMask(r.paper.getMaskCount()); });
    commands.add("pasteToLayerWithAttributes", call(&TPaper::pasteToLayer, layer, copiedImage));
    // Being last, it moves no other entry, but it raises the total weight from which `step` draws,
    // so the same seed gives other steps with it than without.
    if (irreversible) commands.add("pasteAsPicture", call(&TPaper::pasteAsPicture, layer, copiedImage));
}

} // namespace pictarelle
