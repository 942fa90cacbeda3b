/*
 * Shows and edits the shape of the pen's tip. Drawing reads shownShape(), while edits go to the
 * pen through editShape, for single parameters by way of editParams. Most bars come from two
 * tables whose rows name a getter and a setter, so a new number mostly needs a new row. The set
 * and view menus are filled from the actions of the embedded list, if there is one.
 */
#include "ui/tools/pens/pen_shape_window.h"

#include "engine/io/image_file.h"
#include "engine/io/paths.h"
#include "engine/paint/pen/grade_map.h"
#include "engine/workspace/documents/document_texts.h"
#include "engine/workspace/documents/flat_picture.h"
#include "engine/workspace/painting/current_pen.h"
#include "engine/workspace/sets/set_file_dialogs.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/controls/look/drawing.h"
#include "ui/controls/look/theme.h"
#include "ui/controls/panels/toggles.h"
#include "ui/controls/windows/tool_frame.h"
#include "ui/dialogs/files/preview_dialog.h"
#include "ui/platform/qt_bridge.h"
#include "ui/sets/pens/pen_pictures.h"
#include "ui/sets/windows/item_list_window.h"

#include <QMenu>
#include <QPainter>

namespace pictarelle {
namespace {

constexpr QSize kOwnSize{187, 166};
constexpr QRect kPreview{10, 10, 84, 84}, kCurveBox{102, 13, 28, 28}, kAntialiasCheck{105, 80, 70, 10};
constexpr QPoint kFirstSizeBar{50, 103}, kSizeBarPitch{0, 17};
constexpr int kLabelWidth = 40, kValueWidth = 35;
// Holds only while Spike is the last curve and the values run from 0 without gaps.
constexpr int kProfileKindCount = static_cast<int>(eProfileCurve::Spike) + 1;

// Indexes into menus(), so they must match the order in which the constructor adds them.
enum eMenu { kSetMenu, kImageMenu, kViewMenu };

// A bar for one of the whole numbers of a part of the shape's parameters.
template <class Record> struct SShapeBar {
    const char* label;
    SRange range;
    int (Record::*get)() const;
    void (Record::*set)(int);
    // Must take exactly one int, since it is formatted with the bar's value.
    const char* format;
};

// They stand below the bar for the size itself.
constexpr SShapeBar<SPenSize> kSizeBars[] = {
    {"最小%", {1, 100}, &SPenSize::getPenMinPct, &SPenSize::setPenMinPct, "%d%%"},
    {"扁平率", {0, 99}, &SPenSize::getPenFlatPct, &SPenSize::setPenFlatPct, "%d%%"},
    {"角度", {0, 360}, &SPenSize::getPenAngle, &SPenSize::setPenAngle, "%d"},
};

constexpr SShapeBar<SProfileCtrl> kProfileBars[] = {
    {"", {0, 100}, &SProfileCtrl::getProfileHardnessPct, &SProfileCtrl::setProfileHardnessPct, "flat: %d"},
    {"", {0, 100}, &SProfileCtrl::getProfileFloorPct, &SProfileCtrl::setProfileFloorPct, "add: %d"},
};

// The cross-section of a dab, at the size of the curve box.
QPixmap drawProfilePicture(const SProfileCtrl& control, qreal scaling) {
    constexpr SSize kWorkSize{128, 128};
    constexpr SRect kGraph{20, 36, 88, 72};
    constexpr uint32_t kGround = 0xFFE0E0E0, kInk = 0x111111;
    constexpr QColor kGuide{216, 216, 216};
    constexpr int kBaseLine = 23;

    CGradeMapObj map(kGraph.width);
    map.setControl(control);
    TMTC work(kWorkSize);
    work.fillAll(kGround);
    drawProfileGraph(map, work, kGraph, kInk);

    const QRect area(QPoint(), kCurveBox.size());
    // The graph is drawn large and shrunk smoothly. At a scaling of 2, the 128 pixels become 56
    // for a box of 28.
    QPixmap picture = QPixmap::fromImage(
        opaqueImage(work).scaled(area.size() * scaling, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Set before the painter opens, so that the coordinates below count in units of the box and
    // not in device pixels.
    picture.setDevicePixelRatio(scaling);
    QPainter painter(&picture);
    // Multiplying darkens the ground but lets the curve show through the guides: a ground of 224
    // under a guide of 216 becomes about 190.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    painter.fillRect(area.width() / 2, 0, 1, area.height(), kGuide);
    painter.fillRect(0, kBaseLine, area.width(), 1, kGuide);
    frameRect(painter, area, theme::kShadow);
    return picture;
}

} // namespace

TPenShapeWin::TPenShapeWin(IFrame& frame) : TBrushPanel(frame, eToolWindow::PenShape, kOwnSize) {
    setCaption("笔尖设置", "笔尖");
    addMenu("笔尖(&P)");
    addMenu("图像(&I)");
    addMenu("显示(&V)");
    addActions();

    addPreview();
    addCurveBox();
    addAntialiasCheck();
    addSizeBars();
    addProfileBars();
}

void TPenShapeWin::placeDefault() {
    constexpr int kMargin = 3;
    // The left edge lines up with the tools window, which must exist by now. With the client
    // area's bottom at 900 and a frame 220 high, the top lies at 677.
    moveFrame({frame().toolWindow(eToolWindow::Tools)->floatingFrame().x(),
               mainClientRect().bottom() - kMargin - frameSize().height()});
}

void TPenShapeWin::addActions() {
    CStateActions& actions = stateActions();
    m_actPenLoadImage =
        actions.add({" 从文件制作(&F)...", "从文件读入图像亮度作成笔尖形状", [this] { loadImageTip(); }});
    // There may be no active picture. The last function keeps the action off then, and the
    // dereference above it relies on that.
    m_actPenFromImage = actions.add({"从图像亮度制作(&L)", "以目前图像亮度作为笔尖形状",
                                     [this] { setImageTip(CFlatPicture(*frame().activePaper()).image()); },
                                     [this] { return frame().activePaper() != nullptr; }});
    m_actPenImageClear = actions.add({"丢弃笔尖(&C)", "丢弃目前已读入的笔尖形状",
                                      [this] { pen().editShape(&CPenShapeObj::makeDefault); },
                                      [this] { return pen().shape().isImageTip(); }});
}

void TPenShapeWin::fillMenus(TItemListWin* inside) {
    stateActions().fill(*menus()[kImageMenu], {m_actPenLoadImage, m_actPenFromImage, nullptr, m_actPenImageClear});
    // Without an embedded list, the set and view menus get no entries here.
    if (inside) fillShapeSetMenus(*inside, *menus()[kSetMenu], *menus()[kViewMenu]);
}

void fillShapeSetMenus(TItemListWin& list, QMenu& setMenu, QMenu& viewMenu) {
    using enum eItemAction;
    // The entries are the list's own actions, so they work on that list whichever window's menu
    // shows them.
    const auto of = [&list](eItemAction id) { return list.action(id); };
    list.stateActions().fill(setMenu, {of(ActItemSave), nullptr, of(ActItemAppend), of(ActItemDuplicate), nullptr,
                                       of(ActItemDelete), nullptr, of(ActFileLoad), of(ActFileSaveAs),
                                       of(ActFileAppend), nullptr, of(ActFileEdit)});
    list.stateActions().fill(viewMenu,
                             {of(ActViewChild), nullptr, of(ActViewUnitL), of(ActViewUnitM), of(ActViewUnitS)});
}

void TPenShapeWin::loadImageTip() {
    CAppProfile& profile = workspace().profile();
    makeSetFolder(workspace(), profile.penPath);
    const SFileRequest request{.filters = {bmpFileFilter()}, .folder = profile.penPath, .title = "打开笔尖"};
    const std::optional<SChosenFile> file = CPrevOpenDialog(this, request, profile.useFilePreview).execute();
    if (!file) return;
    // The folder is remembered even if the file then cannot be read, but not when the dialog is
    // cancelled. An unreadable file leaves the shape as it was.
    profile.penPath = folderOf(file->path);
    if (const std::optional<SDecodedImage> image = loadImageFile(file->path)) setImageTip(image->pixels);
}

void TPenShapeWin::setImageTip(const TMTC& image) {
    pen().editShape([&](CPenShapeObj& shape) { shape.setImageFromTMTC(image); });
}

// The edit works on a copy of the pen's parameters, which then goes back whole in a single change
// of the shape. An edit may therefore set several numbers together.
void TPenShapeWin::editParams(const std::function<void(SPenShapeParam&)>& edit) {
    SPenShapeParam params = pen().shape().params();
    edit(params);
    pen().editShape([&](CPenShapeObj& shape) { shape.setParams(params); });
}

void TPenShapeWin::addPreview() {
    // The press only flips the flag, and the repaint that follows every press on an element shows
    // the result. For an image tip the flag makes no difference.
    addElement({.rect = kPreview,
                .draw = [this](QPainter& painter) { drawTipPreview(painter); },
                .press = [this](const SPanelPress&) { m_showProfile = !m_showProfile; }});
}

void TPenShapeWin::drawTipPreview(QPainter& painter) {
    constexpr uint32_t kFullSizeColor = 0x808080;
    const CPenShapeObj& shape = shownShape();
    // The key holds what the cached picture depends on. Anything else that comes to affect the
    // picture must join it, or the old picture stays on show.
    const SPreviewKey key{shape.getId(), shape.params(), m_showProfile || shape.isImageTip(), zoom(),
                          painter.device()->devicePixelRatio()};
    if (key != m_previewKey) {
        m_previewKey = key;
        std::vector<SShownDab> dabs;
        // With a smallest factor of 0.3 at zoom 2, a grey dab is listed at 2 and then one at 0.6.
        // With a factor of 1, or when the profile is shown, there is just one dab at the zoom.
        const float smallest = key.showProfile ? 1 : shape.getMinFactor();
        if (smallest < 1) dabs.push_back({key.zoom, kFullSizeColor});
        dabs.push_back({key.zoom * smallest});

        // The size is in device pixels: 84 at a scaling of 1.5 gives 126. The ratio set next lets
        // the drawing go on in panel units.
        m_preview = QPixmap(kPreview.size() * key.scaling);
        m_preview.setDevicePixelRatio(key.scaling);
        QPainter onPreview(&m_preview);
        drawShapeDabs(onPreview, {QPoint(), kPreview.size()}, shape, dabs, key.showProfile);
    }
    painter.drawPixmap(kPreview.topLeft(), m_preview);
    frameRect(painter, kPreview, theme::kInk);
    frameRect(painter, kPreview.adjusted(1, 1, -1, -1), theme::kShadow);
}

void TPenShapeWin::addCurveBox() {
    const auto draw = [this](QPainter& painter) {
        painter.drawPixmap(kCurveBox.topLeft(),
                           drawProfilePicture(shownShape().params().control, painter.device()->devicePixelRatio()));
    };
    // There is no press function, so a click changes nothing by itself and can only open the
    // picker.
    addElement({.rect = kCurveBox, .draw = draw, .openPicker = [this] { openProfilePicker(); }});
}

// Each picture differs from the default profile only in its curve, so the pen's present hardness
// and floor do not show in the row. The place in the row is the curve's value, which is why the
// choice can be cast back.
void TPenShapeWin::openProfilePicker() {
    std::vector<QPixmap> pictures;
    for (int kind = 0; kind < kProfileKindCount; ++kind)
        pictures.push_back(drawProfilePicture({.curve = static_cast<eProfileCurve>(kind)}, devicePixelRatio()));
    if (const auto chosen = runPicker(kCurveBox, pictures, static_cast<int>(pen().shape().params().control.curve)))
        editParams([&](SPenShapeParam& params) { params.control.curve = static_cast<eProfileCurve>(*chosen); });
}

void TPenShapeWin::addAntialiasCheck() {
    const auto draw = [this](QPainter& painter) {
        // The box stands for the opposite of the stored flag: it is ticked while the shape is not
        // aliased.
        drawCheckLabel(painter, kAntialiasCheck.topLeft(), "反锯齿", {.ticked = !shownShape().isAliased()});
    };
    const auto press = [this](const SPanelPress&) {
        editParams([](SPenShapeParam& params) { params.setAliasedFlag(!params.isAliased()); });
    };
    addElement({.rect = kAntialiasCheck, .draw = draw, .press = press});
}

void TPenShapeWin::addSizeBars() {
    SPanelBar size = sizeBar(kFirstSizeBar);
    size.drawTexts = [this](QPainter& painter, const CImageBar& bar) {
        // For an image tip the same number is labelled as a scale instead of a radius.
        drawBarLabel(painter, bar, kLabelWidth, shownShape().isImageTip() ? "缩放" : "半径");
        drawBarValue(painter, bar, kValueWidth, QString::asprintf("%3.1f", shownShape().getRadius()));
    };
    addBar(size);

    QPoint position = kFirstSizeBar;
    for (const SShapeBar<SPenSize>& row : kSizeBars) {
        // Moved before use, so the rows stand at 120, 137 and 154, below the size bar at 103.
        position += kSizeBarPitch;
        const auto drawTexts = [row](QPainter& painter, const CImageBar& bar) {
            drawBarLabel(painter, bar, kLabelWidth, row.label);
            drawBarValue(painter, bar, kValueWidth, QString::asprintf(row.format, bar.value()));
        };
        // The bar shows the number of the shown shape, while a new value goes through editParams
        // and so changes the pen's own shape.
        addBar({.kind = eBarKind::Long,
                .position = position,
                .load = barShowing(row.range, [this, row] { return (shownShape().params().size.*row.get)(); }),
                .set = [this, row](int value) { editParams([&](SPenShapeParam& to) { (to.size.*row.set)(value); }); },
                .drawTexts = drawTexts});
    }
}

// Their values are written beside the curve box.
void TPenShapeWin::addProfileBars() {
    constexpr QPoint kPitch{0, 15};
    // Measured from the bar's corner: the bar at (104, 46) has its text at (135, 14), just right
    // of the curve box, which ends at 130. The next bar's text lies 15 lower.
    constexpr QRect kTextFromBar{31, -32, 52, 13};
    QPoint position(104, 46);
    for (const SShapeBar<SProfileCtrl>& row : kProfileBars) {
        // Position is captured by value, so each bar keeps its own place when the loop moves on.
        // The text lies outside the bar's rectangle and takes no clicks for it.
        const auto drawTexts = [=](QPainter& painter, const CImageBar& bar) {
            drawBoxText(painter, kTextFromBar.translated(position), QString::asprintf(row.format, bar.value()));
        };
        addBar(
            {.kind = eBarKind::Short,
             .position = position,
             .load = barShowing(row.range, [this, row] { return (shownShape().params().control.*row.get)(); }),
             .set = [this, row](int value) { editParams([&](SPenShapeParam& to) { (to.control.*row.set)(value); }); },
             .drawTexts = drawTexts});
        position += kPitch;
    }
}

} // namespace pictarelle
