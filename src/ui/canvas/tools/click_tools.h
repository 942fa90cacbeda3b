// The tools that do their work at one click: zoom, colour picker, the fills of a layer with the wand, and text.
#pragma once

#include "ui/canvas/input/tool_handler.h"

namespace pictarelle {

class CZoomTool : public CToolHandler {
public:
    using CToolHandler::CToolHandler;

    void press(SPoint point) override;
};

class CPickerTool : public CToolHandler {
public:
    using CToolHandler::CToolHandler;

    void press(SPoint point) override { pickColour(point, eColour::Drawing); }
    void rightPress(SPoint point) override { pickColour(point, eColour::Background); }
    void hover(SPoint point) override;
    // The right button of the pen and the gradation, if the user has it pick. With Shift it takes the background.
    void pickByRightButton(SPoint point);

private:
    enum class eColour { Drawing, Background };

    // With Ctrl of the current layer, otherwise of the picture as it is shown.
    uint32_t colourAt(SPoint point) const;
    void pickColour(SPoint point, eColour which);
};

class CLayerFillTool : public CToolHandler {
public:
    using CToolHandler::CToolHandler;

    void press(SPoint point) override;
};

// Only tells where the text is to begin; the text window does the rest.
class CTextTool : public CToolHandler {
public:
    using CToolHandler::CToolHandler;

    void press(SPoint point) override;
};

} // namespace pictarelle
