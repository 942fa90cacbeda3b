// What the input dispatch asks of a group of tools, and what the tools may ask of their drawing window.
#pragma once

#include "engine/core/geometry.h"
#include "engine/workspace/tools/tool_table.h"

#include <QString>

class QPainter;

namespace pictarelle {

class CCanvasView;
class CDocument;
class CModeMngr;
class CPaperView;
class CWorkspace;
class IFrame;
class TPaper;

struct SHeldKeys {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool space = false;

    bool any() const { return shift || ctrl || alt || space; }
};

class IToolHost {
public:
    virtual IFrame& frame() const = 0;
    virtual CDocument& document() const = 0;
    virtual CCanvasView& view() const = 0;
    virtual void zoomAt(SPoint point, bool in) = 0;

    virtual SHeldKeys keys() const = 0;
    virtual bool isButtonHeld() const = 0;
    // The mouse events of a stylus that touches the tablet only echo its own, finer events.
    virtual bool isStylusDown() const = 0;
    // Scrolls when a drag has left the view, if the user has asked for that.
    virtual void autoScrollAt(SPoint point) = 0;

    // For the length of one action. Refused while one is on, and during a playback for a group that edits.
    virtual bool enterTempMode(SToolMode mode) = 0;
    virtual bool isTempMode() const = 0;
    // Deactivates the handler, forgets the button that is held, and returns from a temporary mode.
    virtual void endAction() = 0;

protected:
    ~IToolHost() = default;
};

// Points are the view's. The middle button calls the left one's handlers, in a temporary mode.
// A command may show a box, which deactivates the handler before the command returns: a handler ends its action first.
class CToolHandler {
public:
    explicit CToolHandler(IToolHost& host) : m_host(host) {}
    virtual ~CToolHandler() = default;
    CToolHandler(const CToolHandler&) = delete;
    CToolHandler& operator=(const CToolHandler&) = delete;

    virtual void press(SPoint point) = 0;
    virtual void drag(SPoint /*point*/) {}
    virtual void release(SPoint /*point*/) {}
    // False has it handled as a press.
    virtual bool doubleClick(SPoint /*point*/) { return true; }
    virtual void rightPress(SPoint /*point*/) {}
    // Without a button.
    virtual void hover(SPoint /*point*/) {}
    // Whether the key was taken.
    virtual bool keyDown(int /*key*/) { return false; }

    // In canvas coordinates, with the painter's pen. Whether there was anything to paint.
    virtual bool paintOverlay(QPainter& /*painter*/) const { return false; }
    // The view has been scrolled, zoomed, rotated or resized.
    virtual void viewChanged() {}
    // A drag has changed what the view shows, though not yet the picture.
    virtual bool isPreviewing() const { return false; }
    // Something is under way that the next input carries on, such as a shape clicked together point by point.
    virtual bool isActionOpen() const { return false; }
    // Whatever is under way ends without a release: another button, another tool, or the loss of the keyboard.
    virtual void deactivate() {}

protected:
    IToolHost& host() const { return m_host; }
    CWorkspace& workspace() const;
    CModeMngr& modes() const;
    TPaper& paper() const;
    const CPaperView& placing() const;

    SPointF toCanvas(SPoint point) const;
    void repaintOverlay() const;
    void drawOutline(QPainter& painter, std::span<const SPointF> points, bool closed) const;

    // The option window's two lines of information.
    void setInfoLine1(const QString& text) const;
    void setInfoLine2(const QString& text) const;
    void clearInfoLines() const;

private:
    IToolHost& m_host;
};

} // namespace pictarelle
