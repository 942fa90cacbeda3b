// Plays an older event stream into a picture, a record or a stroke's point at each step. The picture is on the segment
// drawer and paints with the player's own pen meanwhile.
#pragma once

#include "engine/document/paint_context.h"
#include "engine/io/byte_reader.h"
#include "engine/paint/pen/pen_render.h"
#include "engine/paint/stroke/stroke.h"
#include "engine/record/older/event_packet.h"

namespace pictarelle {

class TPaper;

class COlderPlayer {
public:
    // The picture has no layers yet, and outlives the player.
    COlderPlayer(TPaper& paper, TEventPacket stream);
    // Gives the picture its own paint context back, if finish has not.
    ~COlderPlayer();
    COlderPlayer(const COlderPlayer&) = delete;
    COlderPlayer& operator=(const COlderPlayer&) = delete;

    // Ends the picture's recording and plays the first record, which creates the picture. After false it has not.
    bool start(std::string pictureName);
    // False at the end of the stream. A record that names a layer, size or mode which there cannot be is passed over.
    bool playEventPacket();
    bool isStrokeOpen() const { return !m_points.atEnd(); }
    // Hands the picture back, lifted to the program's current engine.
    void finish(eEngineLevel level);

    const TEventPacket& stream() const { return m_stream; }
    TStroke& stroke() { return m_stroke; }

private:
    void playRecord(eOlderCode code, CByteReader in);
    void playLayerRecord(eOlderCode code, int layer, CByteReader in);
    void newCanvas(SSize size);
    void beginStroke(ePenType type, CByteReader in);
    void continueStroke();
    void endStroke();
    void drawLine(CByteReader in);
    void givePictureBack();

    TPaper& m_paper;
    TEventPacket m_stream;
    TStroke m_stroke;
    CPenRender m_render;
    std::optional<SPaintContext> m_ownContext; // The picture's, for as long as the player's is installed.
    CByteReader m_points{ByteSpan{}};          // What is left of the open stroke.
};

} // namespace pictarelle
