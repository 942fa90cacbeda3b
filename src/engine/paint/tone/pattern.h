// The two kinds of item in a tone list: bitmap patterns and generated screentones. Both give a coverage for every
// pixel of the plane, 255 being full ink.
#pragma once

#include "engine/core/channel.h"
#include "engine/paint/tone/tone_maker.h"

#include <memory>

namespace pictarelle {

class TMTC;

// The numbers are stored in set files and events.
enum class ePatternKind : uint8_t { Bitmap, Tone };

// How a pattern lies on a picture; what the tone window's bars set.
struct SPatternPlacement {
    // A bitmap pattern adds it to a pixel's position and a tone subtracts it; recordings rely on both.
    SPoint offset{0, 0};
    // Percent. Only a list's working copy is actually scaled.
    int scale = 100;
    bool invert = false;
};

class CPatObj {
public:
    CPatObj& operator=(const CPatObj&) = delete;
    virtual ~CPatObj() = default;

    // With an id of its own; null without memory for its tile.
    std::unique_ptr<CPatObj> clone() const;
    virtual ePatternKind kind() const = 0;

    // A new id makes a recording store the pattern again.
    int id() const { return m_id; }
    // Answers the old id.
    int renewId();

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    SPatternPlacement& placement() { return m_placement; }
    const SPatternPlacement& placement() const { return m_placement; }

    // Never empty. A tone's is only a sample, for thumbnails and files.
    const TChannel& tile() const { return m_tile; }
    // How far the offset is worth moving.
    virtual SSize getTileSize() const = 0;
    // The scales, in percent, that are worth offering.
    virtual SRange getPreviewScale() const = 0;

    // With the offset and the invert flag applied.
    virtual uint8_t valueAt(int x, int y) const = 0;
    // The same from (x, y) rightwards.
    virtual void readRow(int x, int y, std::span<uint8_t> values) const = 0;

    // These draw ink as black on white and take no notice of the placement. fillRect() keeps the target's alpha.
    virtual void fillRect(TMTC& target, SRect rect) const = 0;
    // A thumbnail: the tile, repeated from the corner of the rectangle.
    virtual void fill(TMTC& target, SRect rect) const = 0;

protected:
    explicit CPatObj(TChannel tile);
    CPatObj(const CPatObj& source);

    uint8_t invertMask() const { return m_placement.invert ? 0xFF : 0; }

    TChannel m_tile;

private:
    virtual std::unique_ptr<CPatObj> makeCopy() const = 0;

    int m_id;
    std::string m_name;
    SPatternPlacement m_placement;
};

// A tile that repeats.
class CPat8 final : public CPatObj {
public:
    // The tile must not be empty.
    explicit CPat8(TChannel tile) : CPatObj(std::move(tile)) {}

    ePatternKind kind() const override { return ePatternKind::Bitmap; }
    SSize getTileSize() const override;
    SRange getPreviewScale() const override;
    uint8_t valueAt(int x, int y) const override;
    void readRow(int x, int y, std::span<uint8_t> values) const override;
    void fillRect(TMTC& target, SRect rect) const override;
    void fill(TMTC& target, SRect rect) const override { fillRect(target, rect); }

private:
    std::unique_ptr<CPatObj> makeCopy() const override { return std::make_unique<CPat8>(*this); }
};

// A generated screentone. Only one that holds a maker, as a list's working copy does, has values; the items of a list
// keep just their attributes and the sample tile, and read as no ink.
class CPat8Tone final : public CPatObj {
public:
    // Blank until setTone().
    CPat8Tone();
    // As it was stored, without a maker. The attributes are not checked; the tile must not be empty.
    CPat8Tone(const SToneAttr& attr, TChannel tile);

    // Generates the tone and its sample and takes the attributes' name. False, with nothing changed, when no lattice
    // fits.
    bool setTone(const SToneAttr& attr);
    void releaseMaker() { m_maker = {}; }
    // With the item's present name.
    SToneAttr attr() const;

    // Pixel (x, y) shows the tone at (x, y) + origin. The target's alpha is kept.
    void drawTone(TMTC& target, SRect rect, SPoint origin) const;

    ePatternKind kind() const override { return ePatternKind::Tone; }
    SSize getTileSize() const override { return {100, 100}; }
    SRange getPreviewScale() const override;
    uint8_t valueAt(int x, int y) const override;
    void readRow(int x, int y, std::span<uint8_t> values) const override;
    void fillRect(TMTC& target, SRect rect) const override { drawTone(target, rect, {0, 0}); }
    void fill(TMTC& target, SRect rect) const override;

private:
    std::unique_ptr<CPatObj> makeCopy() const override { return std::make_unique<CPat8Tone>(*this); }

    SToneAttr m_attr;
    CToneMaker m_maker;
};

} // namespace pictarelle
