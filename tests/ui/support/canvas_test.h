// A fixture for working on a picture through its window, with points given on the canvas whatever the view.
#pragma once

#include "engine/document/paper.h"
#include "engine/workspace/documents/document.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/tools/mode_mngr.h"
#include "engine/workspace/tools/tool_box.h"
#include "engine/workspace/tools/tool_readout.h"
#include "support/picture_snapshot.h"
#include "ui/canvas/draw_window.h"
#include "ui/support/test_program.h"

#include <gtest/gtest.h>

namespace pictarelle {

inline constexpr SButton kShift{.modifiers = Qt::ShiftModifier};
inline constexpr SButton kCtrl{.modifiers = Qt::ControlModifier};
inline constexpr SButton kAlt{.modifiers = Qt::AltModifier};
inline constexpr SButton kRight{Qt::RightButton};
inline constexpr SButton kMiddle{Qt::MiddleButton};

// A white picture of 100 x 80 in a maximised window. The pen is red and three pixels in radius.
class CCanvasTest : public testing::Test, public CTestProgram {
public:
    static constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

    CCanvasTest();

    QWidget& surface() const { return window().surface(); }
    const CPaperView& view() const { return paper().view(); }
    CAppProfile& profile() const { return workspace().profile(); }
    void choose(eTool tool, int variant = 0) const { workspace().tools().setVariant(tool, variant); }

    // A view point that shows this pixel of the canvas.
    QPoint at(SPoint pixel) const;
    // The view point that zooming and rotation keep in place.
    QPoint middle() const;
    void clickAt(SPoint pixel, SButton how = {}) const;
    // Presses at the first pixel and moves through the others. The second then releases.
    void pressAlong(const std::vector<SPoint>& pixels, SButton how = {}) const;
    void dragAlong(const std::vector<SPoint>& pixels, SButton how = {}) const;
    void hitKey(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const;
    void holdKey(Qt::Key key, bool down) const;
    // To a tool window.
    void giveKeyboardAway();
    void takeKeyboardBack() const;

    // Through the picture's own commands, on the current layer.
    void fillBox(const SRect& canvasRect) const;
    void selectBox(const SRect& canvasRect) const;

    uint32_t colourAt(SPoint pixel) const;
    bool isPainted(SPoint pixel) const { return colourAt(pixel) != kWhite; }
    bool isSelected(SPoint pixel) const { return paper().getMaskValueAt(pixel) > 0; }
    int eventCount() const;

    // Since `before`, one step has changed the picture. It undoes and redoes, and the recording replays to the same.
    testing::AssertionResult isOneRecordedStep(const SPictureSnapshot& before) const;
};

struct SViewCase {
    const char* name;
    int zoomLevel;
    float degrees;
    SPoint layerMove;
};

// Each test runs in a plain view, and on a moved upper layer in zoomed and rotated ones.
class CAnyViewTest : public CCanvasTest, public testing::WithParamInterface<SViewCase> {
public:
    CAnyViewTest();
};

inline constexpr SViewCase kViewCases[]{{"Plain", 0, 0, {}}, {"Zoomed", 7, 0, {7, -5}}, {"Rotated", 6, -30, {-9, 4}}};

inline void PrintTo(const SViewCase& view, std::ostream* out) {
    *out << view.name;
}

} // namespace pictarelle
