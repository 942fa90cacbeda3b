// A pen method: a complete brush preset of settings, shape, name and icon.
#pragma once

#include "engine/paint/method/pen_method_rec.h"

#include <memory>
#include <string>

namespace pictarelle {

class CPenShapeObj;
class TMTC;

class CPenMethodObj {
public:
    static constexpr int kIconBox = 128;
    static constexpr int kSmallIconBox = 32;

    // Not valid until it is given a record.
    CPenMethodObj();
    explicit CPenMethodObj(const SPenMethodRec& record);
    CPenMethodObj(const CPenMethodObj&) = delete;
    CPenMethodObj& operator=(const CPenMethodObj&) = delete;
    ~CPenMethodObj();

    // Takes all but the id. Refuses a method that is not valid.
    bool assign(const CPenMethodObj& other);
    // With an id of its own; null for a method that is not valid.
    std::unique_ptr<CPenMethodObj> clone() const;

    bool isValid() const { return m_record.has_value(); }
    // Positive, and never given twice.
    int id() const { return m_id; }
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    const std::optional<SPenMethodRec>& getMethodRec() const { return m_record; }
    void setRecord(const SPenMethodRec& record) { m_record = record; }

    bool hasShape() const;
    // Null without a valid shape.
    const CPenShapeObj* shape() const { return hasShape() ? m_shape.get() : nullptr; }
    std::optional<SPenShapeParam> getShapeParams() const;
    // Copies the shape; refuses one that is not valid.
    bool setPenShape(const CPenShapeObj& shape);
    void setShapeFromRecord(const SPenShapeParam& params);
    void replaceShape(std::unique_ptr<CPenShapeObj> shape);

    bool hasIcon() const { return m_icon && m_iconSmall; }
    // The icon fits its box and the small one is stretched to fill its own. Both are null without an icon.
    const TMTC* icon() const { return m_icon.get(); }
    const TMTC* iconSmall() const { return m_iconSmall.get(); }
    // An empty image removes the icon.
    void setIcon(const TMTC& image);
    void freeIcons();

private:
    int m_id;
    std::string m_name;
    std::optional<SPenMethodRec> m_record;
    std::unique_ptr<CPenShapeObj> m_shape;
    std::unique_ptr<TMTC> m_icon;
    std::unique_ptr<TMTC> m_iconSmall;
};

// A brush that is put aside for a quick switch: a copy of a method, and where it came from.
struct SPenMethodSlot {
    // The set file of the method.
    std::string name;
    // The method's index and id in its list.
    int index = -1;
    int id = 0;
    std::unique_ptr<CPenMethodObj> method;

    bool isMethodSlotValid() const { return index >= 0 && id > 0 && method && method->isValid(); }
    // Refuses a method that is not valid, and then stays as it was.
    bool assignPenMethodSlot(int listIndex, const CPenMethodObj& source, std::string setFile);
    // Changes the copy; only in a valid slot.
    bool applyMethodSlot(const SPenMethodRec& record, const CPenShapeObj& shape);
};

} // namespace pictarelle
