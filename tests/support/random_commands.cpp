/*
 * Picks commands from a weighted table and runs them, taking every choice and argument from one
 * generator. The constructor stocks the images, tips, tones and gradations, makes the stroke
 * manager, chooses a paint and fills the table last. A step then may change the layer or the
 * paint, picks an entry and runs it, and the entry calls back for its arguments. Since all share
 * the generator, an extra draw anywhere changes everything after it for a given seed.
 */
#include "support/random_commands.h"

#include "engine/paint/method/pen_method_rec.h"
#include "engine/paint/stroke/stroke_mngr.h"
#include "support/allocation_failure.h"
#include "support/rasters.h"

#include <limits>

namespace pictarelle {
namespace {

// Noise with a flat and a transparent part, so that some blocks are uniform and a seed fill has room to spread.
TMTC patchwork(SSize size, uint32_t seed) {
    // The second fill also covers the lower half of the first, so their order matters. A 70 x 66
    // image ends up with a flat opaque 35 x 33 at the top left, noise at the top right and nothing
    // but transparency below.
    TMTC pixels = randomRaster(size, seed);
    pixels.fillRect({0, 0, size.width / 2, size.height}, withAlpha(pixels.getPixel(0, 0), 255));
    pixels.fillRect({0, size.height / 2, size.width, size.height}, kTransparentWhite);
    return pixels;
}

} // namespace

CRandomCommands::CRandomCommands(CTestPicture& picture, uint32_t seed, const SRandomOptions& options)
    : paper(picture.paper), m_kit(picture.kit), m_options(options), m_random(seed) {
    // On a canvas of about 100 x 70 these are one image far smaller, one that nearly fits and one
    // that is larger both ways.
    for (const SSize size : {SSize{7, 5}, SSize{70, 66}, SSize{131, 90}}) m_images.push_back(patchwork(size, color()));
    for (const SSize size : {SSize{9, 9}, SSize{24, 7}})
        m_imageTips.emplace_back().setImageFromChannel(randomChannel(size, color()), true);

    m_kit.tones.addDefaults();
    m_kit.tones.addPatternFromChannel(randomChannel({5, 7}, color()));
    m_kit.tones.addTone({.dpi = 72, .lines = 12, .percent = 40, .angle = 45, .name = {}});
    m_kit.gradations.addDefaults();
    // Has to come before choosePaint, which uses the stroke manager and also selects from the
    // tones and gradations added above.
    paper.createStrokeMngr(eEngineLevel::PenMethod);
    choosePaint();
    addAllCommands(*this, options.irreversible);
}

// An entry of weight 0 is listed by `names` but not picked by `step`.
void CRandomCommands::add(std::string name, TRun run, int weight) {
    m_entries.push_back({std::move(name), std::move(run), weight});
    m_totalWeight += weight;
}

std::vector<std::string> CRandomCommands::names() const {
    std::vector<std::string> names;
    for (const SEntry& entry : m_entries) names.push_back(entry.name);
    return names;
}

CRandomCommands::SStep CRandomCommands::step(const std::optional<SShortage>& shortage) {
    if (chance(30)) paper.selectLayer(between(0, paper.getLastLayerIndex()));
    if (chance(40)) choosePaint();
    auto entry = m_entries.begin();
    // Walks the table until the drawn number falls within an entry's weight. With weights 1, 2, 2
    // and a draw of 3, it passes the first (2 left) and the second (0 left) and stops at the
    // third. The draw is below the total, so the walk ends inside the table.
    for (int left = between(0, m_totalWeight - 1); left >= entry->weight; ++entry) left -= entry->weight;
    std::optional<CAllocationFailure> failure;
    // Set up after the choice of layer, paint and entry, so that these have memory as usual.
    if (shortage) failure.emplace(shortage->allowed, shortage->failing);
    // The id is kept rather than the index, because the command may move or delete layers. Both
    // values are read before it runs.
    const int layerId = paper.layers().idOf(paper.getCurLayerIndex());
    const int currentMask = paper.getCurMaskIndex();
    const bool done = entry->run(*this);
    m_trace += done ? entry->name + ' ' : '[' + entry->name + "] ";
    return {entry->name, done, failure && failure->warnings() > 0, layerId, currentMask};
}

int CRandomCommands::run(int steps) {
    int done = 0;
    while (steps-- > 0) done += step().done;
    return done;
}

// The standard distributions differ from one library to the next; the generator itself does not.
int CRandomCommands::between(int low, int high) {
    // A range of one value, or an empty one, gives `low` and takes nothing from the generator.
    // Otherwise the remainder picks the value: 2 to 6 is 2 plus a remainder by 5.
    return high <= low ? low : low + static_cast<int>(m_random() % static_cast<uint32_t>(high - low + 1));
}

uint8_t CRandomCommands::byte() {
    // A quarter of the draws are set aside for the extremes 0 and 255, which would otherwise be
    // rare.
    return static_cast<uint8_t>(chance(25) ? 255 * between(0, 1) : between(0, 255));
}

uint32_t CRandomCommands::color() {
    return static_cast<uint32_t>(m_random()) & kRgbMask;
}

int CRandomCommands::badIndex(int count) {
    // Leaves out -1, which `layer` draws separately.
    const int choices[] = {-2, count, count + 1, 0x10000, kIntMax, std::numeric_limits<int>::min()};
    return choices[between(0, std::size(choices) - 1)];
}

int CRandomCommands::badNumber() {
    // kIntMax - 50 still fits, but adding a side of a hundred to it does not.
    const int choices[] = {-70000, 70000, kIntMax, kIntMax - 50, std::numeric_limits<int>::min()};
    return choices[between(0, std::size(choices) - 1)];
}

int CRandomCommands::layer() {
    if (isBad()) return chance(20) ? -1 : badIndex(paper.getLayerCount());
    return m_options.onCurrent || chance(70) ? paper.getCurLayerIndex() : between(0, paper.getLastLayerIndex());
}

int CRandomCommands::mask() {
    // One is added because an index equal to the count is not a bad one: appendMask uses it.
    if (isBad()) return badIndex(paper.getMaskCount() + 1);
    return m_options.onCurrent || chance(60) ? paper.getCurMaskIndex() : between(0, paper.getMaskCount() - 1);
}

int CRandomCommands::groupSize(int layer) {
    // Here too the 1 keeps the true size out of the bad ones.
    return isBad() ? badIndex(paper.getGroupSize(layer) + 1) : paper.getGroupSize(layer);
}

SPoint CRandomCommands::vector() {
    // Drawn once, so both axes share the same reach.
    const int reach = chance(60) ? 4 : 40;
    return {isBad() ? badNumber() : between(-reach, reach), isBad() ? badNumber() : between(-reach, reach)};
}

SSize CRandomCommands::size() {
    const auto side = [this] { return isBad() ? (chance(30) ? 0 : badNumber()) : between(40, 110); };
    return {side(), side()};
}

SPoint CRandomCommands::point() {
    const auto along = [this](int side) { return isBad() ? badNumber() : between(-8, side + 8); };
    return {along(paper.canvasSize().width), along(paper.canvasSize().height)};
}

SPointF CRandomCommands::pointF() {
    const SPointF whole = pointToFloat(point());
    if (isBad()) return {std::numeric_limits<float>::quiet_NaN(), chance(50) ? whole.y : HUGE_VALF};
    // Eighths are exact in binary and tenths are not, so x and y test both kinds: 10 with draws of
    // 3 and 7 gives 10.375 and 10.7.
    return {whole.x + static_cast<float>(between(0, 7)) / 8, whole.y + static_cast<float>(between(0, 9)) / 10};
}

float CRandomCommands::degrees() {
    if (isBad()) return chance(50) ? std::numeric_limits<float>::quiet_NaN() : (chance(50) ? 1e30F : HUGE_VALF);
    return static_cast<float>(between(-1800, 1800)) / 10;
}

void CRandomCommands::choosePaint() {
    TStroke& stroke = m_kit.stroke;
    if (chance(55))
        choosePenMethod();
    else
        choosePenType();
    stroke.setColor(color());
    stroke.setSubColor(color());
    stroke.setOpacity(chance(40) ? 1 : static_cast<float>(between(10, 100)) / 100);

    stroke.setUseTone(chance(25));
    if (stroke.useTone()) m_kit.tones.select(between(0, m_kit.tones.count() - 1));
    stroke.setUseGradation(chance(25));
    if (chance(30)) {
        m_kit.gradations.select(between(0, m_kit.gradations.count() - 1));
        // Applies to the gradation just selected, so it follows `select`, and the picture loads
        // the settings after both.
        m_kit.gradations.setCurRepeat({.shape = static_cast<eGradShape>(between(0, 2)),
                                       .map = static_cast<eGradMap>(between(0, 1)),
                                       .repeatType = static_cast<eGradRepeatType>(between(0, 1)),
                                       .count = between(1, 3)});
        paper.loadGradationSettings();
    }
    if (chance(15)) {
        const SPointF start = pointF();
        paper.setGradationPointsF(start, pointF());
    }
    paper.refreshStrokeMngr();
}

void CRandomCommands::choosePenMethod() {
    // The method here and the tip shape below are drawn separately, so a pen can have the stroke
    // of one method and the tip of another.
    const SPenMethodRec method = getDefaultPenMethod(between(0, kDefaultMethodCount - 1)).value();
    paper.selectPaintEngine(eEngineLevel::PenMethod);
    paper.getStrokeMngr()->setParams(method.stroke);
    m_kit.render.setModeAndParams(method.mode);

    CPenShapeObj& shape = m_kit.shape;
    if (chance(25)) {
        // Assigning copies the tip into the kit, so setting its size leaves the stocked one as it
        // was.
        shape = m_imageTips[between(0, static_cast<int>(m_imageTips.size()) - 1)];
        shape.setImageSize(between(60, 150));
    } else {
        shape.setParametric(getMethodShapeParams(between(0, kDefaultMethodCount - 1)).value());
    }
    SPenSize tip = shape.params().size;
    // An image tip already has its size from setImageSize, so only a parametric one gets a radius.
    if (!shape.isImageTip()) tip.radius = static_cast<decltype(tip.radius)>(between(50, 1200));
    if (chance(30)) tip.angle = static_cast<decltype(tip.angle)>(between(0, 1800));
    shape.setSize(tip);
    m_kit.render.attachShape(shape, kAllShapeParts);
}

void CRandomCommands::choosePenType() {
    TStroke& stroke = m_kit.stroke;
    const auto type = static_cast<ePenType>(between(0, kPenTypeCount - 1));
    paper.selectPaintEngine(eEngineLevel::DabStepper);
    stroke.setPenType(type);
    // Comes before the width and the two switches, so that these override the defaults of the
    // type.
    stroke.loadDefaults(type);
    stroke.setWidth(static_cast<float>(between(5, 120)) / 10);
    stroke.setIfSize(chance(50));
    stroke.setIfTransparency(chance(50));
}

} // namespace pictarelle
