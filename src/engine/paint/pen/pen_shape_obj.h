// A pen shape as methods, sets and windows hold it: a parametric tip or a grey image, with a name.
#pragma once

#include "engine/core/geometry.h"
#include "engine/paint/pen/pen_shape_param.h"
#include "engine/paint/sets/item_set.h"

#include <memory>
#include <string>

namespace pictarelle {

class TChannel;
class TMTC;

// The numbers are stored in set files.
enum class eShapeKind : uint8_t { Parametric, Image };

// Copying is cheap, because an image never changes once a shape holds it, and gives the very same shape, id included.
class CPenShapeObj {
public:
    CPenShapeObj();
    explicit CPenShapeObj(const SPenShapeParam& params);

    // Makes the shape as a new one is: not valid, with a new id. The name stays.
    void clear();
    // Takes the other shape's parameters and image, but not its name or id. False when it is not valid.
    bool assign(const CPenShapeObj& other);
    // An assigned copy with the same name; null when this shape is not valid.
    std::unique_ptr<CPenShapeObj> clone() const;

    bool isValid() const { return m_valid; }
    eShapeKind kind() const { return isImageTip() ? eShapeKind::Image : eShapeKind::Parametric; }
    // The id changes whenever the image does, so it identifies the image to caches and to the event log.
    int getId() const { return m_id; }
    // Returns the old id.
    int renewId();
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    const SPenShapeParam& params() const { return m_params; }
    // Nothing when the shape is not valid.
    std::optional<SPenShapeParam> getParamRecord() const;
    // Makes the shape valid and parametric.
    void setParametric(const SPenShapeParam& params);
    // These leave an image tip its image.
    void setParams(const SPenShapeParam& params) { m_params = params; }
    void setControl(const SProfileCtrl& control) { m_params.control = control; }
    void setSize(const SPenSize& size) { m_params.size = size; }
    // Both return whether the value changed.
    bool setCurve(eProfileCurve curve) { return std::exchange(m_params.control.curve, curve) != curve; }
    bool setAliased(bool aliased) { return m_params.setAliasedFlag(aliased) != aliased; }
    bool isAliased() const { return m_params.isAliased(); }

    // An image tip's radius is its size percent.
    float getRadius() const { return m_params.size.getPenRadius(); }
    int getRadiusX100() const { return m_params.size.radius; }
    float getMinFactor() const { return m_params.size.getPenMinFactor(); }

    bool isImageTip() const { return m_image != nullptr; }
    // Null for a parametric shape. Dark pixels paint.
    const TChannel* image() const { return m_image.get(); }
    int longerSide() const { return m_longerSide; }
    int sizePct() const { return m_sizePct; }
    // The percentages at which the image may be used.
    SRange sizeRange() const { return m_sizeRange; }

    // The shape takes a copy of the image at 100 %, or as near to it as its range allows. With `resetSize` it also
    // loses its aspect, angle and minimum. False, with nothing changed, for an empty image or without memory.
    bool setImageFromChannel(const TChannel& channel, bool resetSize);
    // Takes the image's luminance, and resets the size.
    bool setImageFromTMTC(const TMTC& image);
    // False unless this is an image tip and the percentage is a new one within its range.
    bool setImageSize(int percent);
    // Returns whether there was an image.
    bool freeImage();
    // Makes the shape a valid round tip of radius 10 that keeps its profile and alias threshold.
    void makeDefault();

private:
    void setImage(std::shared_ptr<const TChannel> image, bool resetSize);

    bool m_valid = false;
    int m_id;
    SPenShapeParam m_params;
    std::string m_name;
    std::shared_ptr<const TChannel> m_image;
    SRange m_sizeRange{100, 100};
    int m_sizePct = 100;
    int m_longerSide = 0;
};

class CPenShapeMngr : public CItemSet<CPenShapeObj> {
public:
    // Returns the new shape's index.
    int addFromParams(const SPenShapeParam& params);
    // Appends the built-in shapes, selects the first of the list, and returns how many were added.
    int addDefaults();
};

} // namespace pictarelle
