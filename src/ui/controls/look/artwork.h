// The program's pictures. Each is an SVG file under assets/artwork, drawn at its own size and sharp at any scaling.
#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

class QIcon;
class QPainter;
class QPixmap;

namespace pictarelle {

class CArt {
public:
    // The file's path below assets/artwork, without its extension.
    constexpr explicit CArt(const char* name) : m_name(name) {}

    QSize size() const;
    QPixmap pixmap(qreal scaling) const;
    QIcon icon() const;
    void draw(QPainter& painter, QPoint at, int coverage = 255) const;

private:
    const char* m_name;
};

namespace art {

inline constexpr CArt kProgramIcon{"program/icon"};
inline constexpr CArt kAbout{"program/about"};

inline constexpr CArt kSizeByPressure{"interface/size_by_pressure"};
inline constexpr CArt kOpacityByPressure{"interface/opacity_by_pressure"};
inline constexpr CArt kEdge{"interface/edge"};
inline constexpr CArt kCheckMark{"interface/check_mark"};
inline constexpr CArt kOversize{"interface/oversize"};
inline constexpr CArt kProtected{"interface/protected"};
inline constexpr CArt kLongBar{"interface/long_bar"};
inline constexpr CArt kShortBar{"interface/short_bar"};
inline constexpr CArt kBarMarker{"interface/bar_marker"};
inline constexpr CArt kVisible{"interface/visible"};
inline constexpr CArt kHidden{"interface/hidden"};
inline constexpr CArt kPartlyVisible{"interface/partly_visible"};
inline constexpr CArt kUseGradation{"interface/gradation"};
inline constexpr CArt kUseTone{"interface/tone"};
inline constexpr CArt kKnife{"pens/knife"};
inline constexpr CArt kTile{"interface/tile"};
inline constexpr CArt kSave{"interface/save"};
inline constexpr CArt kCurrentSetting{"interface/setting_current"};
inline constexpr CArt kOtherSetting{"interface/setting_other"};
inline constexpr CArt kProtectAlpha{"interface/protect_alpha"};
inline constexpr CArt kSwapColors{"interface/swap_colors"};
inline constexpr CArt kClose{"interface/close"};

inline constexpr CArt kSetMenu{"sets/menu"};
inline constexpr CArt kSetSave{"sets/save"};
inline constexpr CArt kSetDuplicate{"sets/duplicate"};
inline constexpr CArt kSetDelete{"sets/delete"};
inline constexpr CArt kSetMovePrevious{"sets/move_previous"};
inline constexpr CArt kSetMoveNext{"sets/move_next"};

} // namespace art

// The interface picture 0..14.
std::optional<CArt> builtinImage(int index);
// The icon of the pen type 0..8.
std::optional<CArt> builtinBarImage(int index);

// Repeats the pen window's background over the painter's window.
void tileBackground(QPainter& painter);

// One of the pictures under tools/ on the face of a button, 26 x 22.
QPixmap toolButtonPixmap(CArt picture, bool pressed, qreal scaling);

} // namespace pictarelle
