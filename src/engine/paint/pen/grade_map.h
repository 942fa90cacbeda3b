// A tip's falloff profile as a table of levels, and the graph that the pen-shape window shows of it.
#pragma once

#include "engine/core/geometry.h"
#include "engine/paint/pen/pen_shape_param.h"

#include <span>
#include <vector>

namespace pictarelle {

class TMTC;

class CGradeMapObj {
public:
    // At least two entries are made.
    explicit CGradeMapObj(int count);

    const SProfileCtrl& control() const { return m_control; }
    // Returns whether the control differed.
    bool setControl(const SProfileCtrl& control);

    // 8.16 levels from the centre to the edge.
    std::span<const int32_t> levels() const { return m_levels; }

private:
    void rebuild();

    SProfileCtrl m_control;
    std::vector<int32_t> m_levels;
};

// Draws the profile as the cross-section of a dab, standing on the rectangle's bottom. False, with nothing drawn, when
// the rectangle is not wholly inside the image or is less than 3 pixels wide.
bool drawProfileGraph(const CGradeMapObj& map, TMTC& image, const SRect& rect, uint32_t color);

} // namespace pictarelle
