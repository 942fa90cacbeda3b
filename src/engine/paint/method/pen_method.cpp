/*
 * Copies pen methods with their shapes and icons, and fills the slots that hold a brush aside.
 * Copying goes through assign(), which leaves the target's id alone, so a clone has a different id
 * from its source. The two icons exist together or not at all, which setIcon() ensures and
 * hasIcon() relies on.
 */
#include "engine/paint/method/pen_method.h"

#include "engine/core/scale/scale_image.h"
#include "engine/paint/pen/pen_shape_obj.h"

namespace pictarelle {
namespace {

int nextMethodId() {
    static int lastId = 0;
    return ++lastId;
}

// Null without memory.
std::unique_ptr<TMTC> scaledCopy(const TMTC& image, SSize size) {
    auto copy = std::make_unique<TMTC>(size);
    if (!copy->isValid()) return nullptr;
    if (size == image.size())
        copy->copyFrom(image);
    else
        scaleImageInto(*copy, image, eScaling::Stretch);
    return copy;
}

} // namespace

CPenMethodObj::CPenMethodObj() : m_id(nextMethodId()) {}

CPenMethodObj::CPenMethodObj(const SPenMethodRec& record) : m_id(nextMethodId()), m_record(record) {}

// Defined here, where the shape and raster types are complete; the header only declares them, and
// unique_ptr needs the full type to delete.
CPenMethodObj::~CPenMethodObj() = default;

bool CPenMethodObj::assign(const CPenMethodObj& other) {
    if (!other.isValid()) return false;
    if (&other == this) return true;
    m_name = other.m_name;
    m_record = other.m_record;
    // A source without a shape also removes the one held here.
    m_shape = other.m_shape ? other.m_shape->clone() : nullptr;
    if (other.hasIcon())
        setIcon(*other.m_icon);
    else
        freeIcons();
    return true;
}

std::unique_ptr<CPenMethodObj> CPenMethodObj::clone() const {
    auto copy = std::make_unique<CPenMethodObj>();
    return copy->assign(*this) ? std::move(copy) : nullptr;
}

// A shape object may be present without being valid, so both are asked.
bool CPenMethodObj::hasShape() const {
    return m_shape && m_shape->isValid();
}

std::optional<SPenShapeParam> CPenMethodObj::getShapeParams() const {
    return m_shape ? m_shape->getParamRecord() : std::nullopt;
}

bool CPenMethodObj::setPenShape(const CPenShapeObj& shape) {
    if (!m_shape) m_shape = std::make_unique<CPenShapeObj>();
    return m_shape->assign(shape);
}

void CPenMethodObj::setShapeFromRecord(const SPenShapeParam& params) {
    setPenShape(CPenShapeObj(params));
}

// Takes ownership, and null removes the shape. Pointers got earlier from shape() end here.
void CPenMethodObj::replaceShape(std::unique_ptr<CPenShapeObj> shape) {
    m_shape = std::move(shape);
}

void CPenMethodObj::setIcon(const TMTC& image) {
    const std::optional<SRect> fitted = fitSizeInBoxNoEnlarge({.box = {kIconBox, kIconBox}, .image = image.size()});
    // The image may be one of this method's own icons, so it is copied before they go.
    m_icon = fitted ? scaledCopy(image, fitted->size()) : nullptr;
    // Made from the new icon, not from the image, which may have been the old icon and is then
    // already gone.
    m_iconSmall = m_icon ? scaledCopy(*m_icon, {kSmallIconBox, kSmallIconBox}) : nullptr;
    // Reached as well when the image has no fitting size, so one missing icon clears both.
    if (!m_iconSmall) freeIcons();
}

void CPenMethodObj::freeIcons() {
    m_icon.reset();
    m_iconSmall.reset();
}

bool SPenMethodSlot::assignPenMethodSlot(int listIndex, const CPenMethodObj& source, std::string setFile) {
    if (!method) method = std::make_unique<CPenMethodObj>();
    // The place is recorded after the copy has succeeded, so a refusal leaves index, id and name
    // alone.
    if (!method->assign(source)) return false;
    index = listIndex;
    // The id of the source, not of the copy, so that the original can be found in its list again.
    id = source.id();
    name = std::move(setFile);
    return true;
}

bool SPenMethodSlot::applyMethodSlot(const SPenMethodRec& record, const CPenShapeObj& shape) {
    if (!isMethodSlotValid()) return false;
    method->setRecord(record);
    return method->setPenShape(shape);
}

} // namespace pictarelle
