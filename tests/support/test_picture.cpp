/*
 * Builds a ready paper from a paint kit, a fixed clock and recording prompts, and gives tests
 * short ways to fill layers, set the mask, draw strokes and read the event log. The paper works
 * through pointers into the kit, so the kit has to stay in place for as long as the paper is used.
 */
#include "support/test_picture.h"

#include "engine/events/event_mngr.h"

namespace pictarelle {

SPaintKit::SPaintKit() {
    stroke.loadDefaults(ePenType::Pen);
    stroke.setWidth(3);
    stroke.setIfSize(false);
    stroke.setIfTransparency(false);
    shape.makeDefault();
    render.attachShape(shape, kAllShapeParts);
    gradations.select(0);
}

SPaintContext SPaintKit::context() {
    return {.stroke = &stroke,
            .render = &render,
            .penShape = &shape,
            .tones = &tones,
            .stops = &gradations.workStops(),
            .gradations = &gradations};
}

CTestPicture::CTestPicture(SSize size, int undoMax)
    : paper(prompts, kit.context(), {.undoMax = undoMax, .clock = [] { return int64_t{1'700'000'000'000}; }}) {
    if (!size.isEmpty()) paper.initPaper({.name = "Untitled1", .size = size});
    // Attached after initPaper, so the observer's lists start without the changes that setting up
    // the paper makes.
    paper.setObserver(&observer);
}

int CTestPicture::addLayer(const TMTC& pixels, SPoint offset, eBlendMode mode) {
    const int index = paper.insertLayerAt(paper.getLayerCount(), {pixels.size(), mode});
    paper.layers().autoName(index);
    // The offset is set before the pixels, so the update at the end of setLayerPixels finds the
    // layer in its final place.
    paper.getLayer(index)->offset = offset;
    paper.layers().setCurrent(index);
    setLayerPixels(index, pixels);
    return index;
}

void CTestPicture::setLayerPixels(int index, const TMTC& pixels) {
    paper.writeToLayer(index, pixels, {}, pixels.getBounds());
    paper.selectLayer(paper.getCurLayerIndex());
    paper.updateAll();
}

void CTestPicture::select(const SRect& canvasRect, uint8_t value) {
    CMaskData& mask = *paper.getCurMask();
    // The mask gets the size of the canvas and no offset, which makes canvas coordinates valid as
    // mask coordinates in the fill below.
    mask.createMask(paper.canvasSize());
    mask.offset = {};
    mask.image.fillRect(canvasRect, value);
    mask.updateThumbnail();
    paper.masks().rebuildAnts();
    paper.state().maskActive = paper.state().antsVisible = true;
}

// Needs at least one point. Three points give a begin, moves to the second, the third and the
// third again, then the end; a single point gives a begin and one move. A stroke that yields no
// area returns an empty rectangle.
SRect CTestPicture::drawStroke(const std::vector<SPointF>& points) {
    paper.getStroke().setLayerIndex(paper.getCurLayerIndex());
    paper.strokeBegin({points.front().x, points.front().y, 1});
    for (size_t i = 1; i < points.size(); ++i) paper.strokeMove({points[i].x, points[i].y, 1});
    paper.strokeMove({points.back().x, points.back().y, 1});
    return paper.strokeEnd().value_or(SRect{});
}

TMTC CTestPicture::layerPixels(int index) const {
    const CLayerData& layer = paper.layers().getLayer(index);
    TMTC pixels(layer.imageSize());
    layer.image.drawAllTo(pixels);
    return pixels;
}

std::vector<SPacketHeader> CTestPicture::commandPackets() {
    std::vector<SPacketHeader> headers;
    const CEventLog& log = paper.events().log();
    for (size_t position = 0; position < log.committedEnd();) {
        const SRawPacket packet = log.readPacket(position).value();
        if (packet.header.group > eEventGroup::Data) headers.push_back(packet.header);
        // Skipped packets have to be stepped over as well, since the next header is found by the
        // stored size of this one.
        position += packet.storedSize();
    }
    return headers;
}

int CTestPicture::eventCount() {
    return paper.events().log().eventCount();
}

} // namespace pictarelle
