// Where the image of a layer or a mask lies on the canvas, as their property dialogs show and change it.
#pragma once

#include "engine/core/raster.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace pictarelle {

class CFormGrid;

struct SPlacement {
    SSize canvasSize;
    SSize imageSize; // Empty for a mask without image.
    SPoint offset;   // Of the canvas in the image.
};

// The whole image in small, with a red frame around the part that the canvas shows.
class CPlacementPreview : public QWidget {
public:
    explicit CPlacementPreview(const SPlacement& placement);

    // For the owner to draw the image into. It has the image's proportions.
    TTC& image() { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TTC m_image;
    QRect m_canvasFrame;
};

// Both sizes, the fields for the position, and the box that asks for the image to be trimmed.
class CPlacementFields {
public:
    // Adds a row that has the preview on its left. The form takes the preview and owns the controls.
    CPlacementFields(CFormGrid& form, CPlacementPreview& preview, const SPlacement& placement);

    // Takes the typed position, or warns and answers false.
    bool validatePosition();
    // From where the image lies to where it is to lie.
    SPoint moveVector() const { return m_position - m_startPosition; }
    bool trimToCanvas() const;

private:
    SPoint m_startPosition, m_position;
    QLineEdit* m_editViewPosX;
    QLineEdit* m_editViewPosY;
    QCheckBox* m_checkTrim;
};

} // namespace pictarelle
