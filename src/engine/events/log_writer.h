// Appends packets to a log, and remembers the settings that it holds so that none is written twice in a row.
#pragma once

#include "engine/events/event_settings.h"
#include "engine/events/packet_codec.h"

#include <map>

namespace pictarelle {

class CEventLog;

// Everything remembered is kept with its position in the log. That is all undo needs: what lies beyond the write
// position is forgotten before the next write, and is valid again when a redo has come first.
class CLogWriter {
public:
    explicit CLogWriter(CEventLog& log) : m_log(log) {}

    // A setting is written only when it differs from the one in force. False for a packet that is out of range, or
    // without room in the log; the caller then rolls the log back.
    template <class... Packets> bool write(const Packets&... packets) { return (writeOne(packets) && ...); }

    // Writes the changed ones among the settings that a command depends on.
    bool syncSettings(const SEventSettings& settings, SPacketHeader command);
    // Forgets the settings that a replay of the command may change by itself.
    void commandWritten(SPacketHeader command);

    // To be called before writing after the write position has moved back.
    void forgetUndone();
    void forgetCurrentLayer();
    void forgetAll();

private:
    struct SWrittenSetting {
        Bytes body;
        size_t position = 0;
    };

    template <class Packet> bool writeOne(const Packet& packet) {
        const std::optional<SEncodedPacket> encoded = encodePacket(packet);
        return encoded && (isCached(encoded->header) ? recordSettingIfChanged(*encoded) : writePacket(*encoded));
    }
    template <class Packet> bool writeOne(const std::optional<Packet>& packet) { return !packet || writeOne(*packet); }
    template <class Packet> void forget() { m_settings.erase(Packet::kKind.first.op); }

    static bool isCached(SPacketHeader header);
    bool isInForce(const SEncodedPacket& setting) const;
    bool recordSettingIfChanged(const SEncodedPacket& setting);
    bool writePacket(const SEncodedPacket& packet);

    bool syncPicture(const SEventSettings& settings);
    bool syncGradationForm(const CGradation& gradation);
    bool syncGradationColors(const CColorSlotGroup& stops);
    bool syncTone(const CToneMngr& tones);
    bool syncPen(const TStroke& stroke);
    bool syncPenTip(const CPenShapeObj& shape);
    bool syncPenMethod(const SEventSettings& settings);

    CEventLog& m_log;
    std::map<uint8_t, SWrittenSetting> m_settings; // by operation
    // Where the pixels of each tone and pen tip are, by its id.
    std::map<int, size_t> m_tones;
    std::map<int, size_t> m_tips;
    bool m_pointsSetAsRadial = false;
};

} // namespace pictarelle
