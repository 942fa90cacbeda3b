// Choosing among the pen methods of the set and storing the edited one back, with the two brushes of the quick switch:
// the first for the stylus's tip, the second for its eraser end.
#pragma once

#include "engine/paint/method/pen_method.h"
#include "engine/workspace/pens/brush_shortcuts.h"

namespace pictarelle {

class CPenMethodMngr;
class CShapeChoice;
class CWorkspace;

// Every change is posted as eChange::MethodSet.
class CMethodChoice {
public:
    CMethodChoice(CWorkspace& workspace, CShapeChoice& shapes) : m_workspace(workspace), m_shapes(shapes) {}

    // The pen takes the method, which loses any edits, and the pen tool becomes current. False for an invalid index.
    bool selectIndex(int index);
    void reselectCurrent();
    // The previous or the next method; at an end, the same again.
    void selectNeighbour(int step);

    // These answer whether they changed the set. The first two store the method and its shape as they have been edited.
    bool saveItem();
    bool appendItem();
    bool duplicateItem();
    bool canDeleteItem() const;
    bool deleteItem();

    void renameCurrent(const std::string& name);
    // An empty image removes it.
    void setCurrentIcon(const TMTC& image);

    CBrushShortcuts& shortcuts() { return m_shortcuts; }
    // The shortcut comes to name the current method.
    void assignShortcut(int slot);

    // For a set that has just been loaded or added to: takes its shortcuts, and chooses both brushes anew.
    void resetQuickSwitch();
    bool isSecondBrush() const { return m_second; }
    // Each brush keeps its unsaved edits while the other is in use.
    void switchBrush(bool second);

private:
    CPenMethodMngr& list() const;
    const std::string& setFile() const;
    std::unique_ptr<CPenMethodObj> buildMethodFromPen() const;
    bool append(std::unique_ptr<CPenMethodObj> method);
    bool applyMethod(int index);

    SPenMethodSlot& brush(bool second) { return m_brushes[second ? 1 : 0]; }
    void noteQuickSlot(bool second, int index);
    int secondBrushIndex() const;

    CWorkspace& m_workspace;
    CShapeChoice& m_shapes;
    CBrushShortcuts m_shortcuts;
    std::array<SPenMethodSlot, 2> m_brushes;
    bool m_second = false;
};

} // namespace pictarelle
