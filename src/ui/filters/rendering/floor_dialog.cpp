// The floor dialog: the camera between two endless planes, their fog, and the texture of each.
#include "engine/document/paper.h"
#include "engine/filters/filter_core.h"
#include "engine/io/image_file.h"
#include "engine/workspace/documents/document_texts.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/dialog/color_box.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/controls/frame.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/controls/values/spin_edit.h"
#include "ui/dialogs/files/file_dialog.h"
#include "ui/filters/base/form_filter.h"
#include "ui/filters/base/rows.h"
#include "ui/filters/filter_dialogs.h"
#include "ui/filters/rendering/floor_preview.h"
#include "ui/platform/message_boxes.h"
#include "ui/platform/qt_bridge.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtMath>

namespace pictarelle {
namespace {

// A default-constructed filter supplies the starting values of the controls, so the dialog keeps
// no second set of them.
const SFltFloor kDefaults;
constexpr SRange kLength{0, 400}, kPercent{0, 100}, kDegrees{0, 359};
// The fields count from the middle of the sliders, and upward.
constexpr int kMiddleX = 200, kMiddleY = 100;

// The rows for one plane's texture: a file, or else the layer's own picture.
class CTextureSlot {
public:
    CTextureSlot(CFormGrid& rows, const QString& plane, const QString& checkCaption, std::string folder);
    // The connections made in the constructor hold this object's address, so a copy would leave
    // them pointing at the first one.
    CTextureSlot(const CTextureSlot&) = delete;

    const SFltTexture& texture() const { return m_texture; }

private:
    void chooseFile();
    void setTexture(SFltTexture texture);

    CFormGrid& m_rows;
    std::string m_folder;
    QCheckBox& m_fromFile;
    QPushButton& m_choose = *new QPushButton("选取");
    // This stays null until the constructor has added the row. setTexture uses it unchecked, so
    // the row must be there before the signals are connected.
    QLabel* m_name = nullptr;
    // Without an image this stands for the layer's own picture. chooseFile tests the image, not
    // the file name, to tell the two apart.
    SFltTexture m_texture;
};

CTextureSlot::CTextureSlot(CFormGrid& rows, const QString& plane, const QString& checkCaption, std::string folder)
    : m_rows(rows), m_folder(std::move(folder)), m_fromFile(*new QCheckBox(checkCaption)) {
    rows.addField(plane, m_fromFile);
    rows.addBeside(m_choose, Qt::AlignRight);
    m_name = &rows.addInfo("文件名：");
    // With the horizontal size hint ignored, a long file name cannot widen the dialog.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Otherwise the Enter key could press this button instead of the dialog's own default.
    m_choose.setAutoDefault(false);
    m_choose.setEnabled(false);
    // The slot is no QObject, so these connections have no context object to end them. The slot
    // must therefore be there for as long as its controls can signal.
    QObject::connect(&m_choose, &QPushButton::clicked, [this] { chooseFile(); });
    // Ticking the box opens the file dialog at once; clearing it drops the texture. A later tick
    // therefore starts without an image, and cancelling then clears the box again.
    QObject::connect(&m_fromFile, &QCheckBox::toggled, [this](bool wanted) {
        m_choose.setEnabled(wanted);
        if (wanted)
            chooseFile();
        else
            setTexture({});
    });
}

void CTextureSlot::chooseFile() {
    SFileRequest request{.filters = {makeFileFilter("image files", {".bmp", ".jpg", ".png", ".psd"}), bmpFileFilter(),
                                     jpegFileFilter(), pngFileFilter(), makeFileFilter("PSD format", {".psd"})},
                         .folder = m_folder};
    // With a file already chosen, the dialog opens in its folder with its name filled in, instead
    // of in the folder given at the start.
    if (m_texture.image) {
        const QFileInfo current(toQString(m_texture.fileName));
        request.folder = current.path().toStdString();
        request.name = current.fileName().toStdString();
    }
    QWidget* dialog = m_choose.window();
    if (const std::optional<SChosenFile> file = askOpenFile(dialog, request)) {
        // A file that cannot be loaded brings a warning and leaves the earlier texture as it was.
        // The pixels are moved into a shared constant picture, so the copies of the parameters
        // made for each preview share them.
        if (std::optional<SDecodedImage> image = loadImageFile(file->path))
            setTexture({image->dpi, std::make_shared<const TMTC>(std::move(image->pixels)), file->path});
        else
            warningBox(toQString(imageNotOpenedWarning(file->path)), dialog);
    }
    // Reached also after cancelling or a failed load. Without any image the tick would be untrue,
    // so it is taken back, which runs the toggled handler and its setTexture once more. If an
    // earlier image is still held, both it and the tick stay.
    if (!m_texture.image) m_fromFile.setChecked(false);
}

void CTextureSlot::setTexture(SFltTexture texture) {
    m_texture = std::move(texture);
    m_name->setText(QFileInfo(toQString(m_texture.fileName)).fileName());
    // The choice of a file is no change in any control of the form, so the rows have to be told.
    emit m_rows.changed();
}

class TFormFloor : public TFormFilter {
public:
    explicit TFormFloor(const SFilterRun& run);

    TFilterParams currentParams() const override;

private:
    CFormGrid& addPreviewAndTextures();
    void bindSlider(QSlider& slider, CSpinEdit& edit, int middle);
    void turnCamera(Qt::Orientation arrows, int steps, bool last);
    void renderPreview() override { m_preview.showFiltered(currentParams()); }
    // Turning the camera in the preview counts as a drag too, so the base class treats it like a
    // moving slider.
    bool isDragging() const override { return m_preview.isTurning() || TFormFilter::isDragging(); }
    bool validate() override;

    TFloorPreview& m_preview = *new TFloorPreview(core());
    QSlider& m_trackBarX = makeSlider("水平位置", 2 * kMiddleX, kMiddleX);
    QSlider& m_trackBarY = makeSlider("垂直位置", 2 * kMiddleY, kMiddleY, Qt::Vertical);

    CFormGrid& m_rows = addColumn();
    CFormGrid& m_camera = m_rows.addGroup("视点");
    CSpinEdit& m_editX = m_camera.addSpinEdit("&X", {-kMiddleX, kMiddleX}, 0);
    CSpinEdit& m_editY = m_camera.addSpinEdit("&Y", {-kMiddleY, kMiddleY}, 0);
    CSpinEdit& m_editZ = m_camera.addSpinEdit("&Z", kLength, kDefaults.cameraZ);
    CSpinEdit& m_editHead = m_camera.addSpinEdit("横旋转(&H)", kDegrees, 0, "°");
    CSpinEdit& m_editPitch = m_camera.addSpinEdit("纵旋转(&P)", kDegrees, 0, "°");
    TMyTrackBar& m_screen = addBar(m_camera, "画面距离(&D)", kLength, kDefaults.screenDistance);
    TMyTrackBar& m_topHeight = addBar(m_camera, "顶端高度(&T)", kLength, kDefaults.topHeight);

    CFormGrid& m_far = m_rows.addGroup("远方");
    TMyTrackBar& m_farDistance = addBar(m_far, "距离(&F)", kPercent, kDefaults.farDistance);
    TColorBox& m_boxColorFar = m_far.addColor("色(&C)", kDefaults.farColor);
    CSpinEdit& m_density = m_far.addSpinEdit("浓度(&A)", kPercent, kDefaults.density, "%");
    QCheckBox& m_checkClear = m_far.addCheck("透明色(&O)", kDefaults.transparentFar);
    QCheckBox& m_checkDrawFar = m_far.addCheck("处理至水平线(&E)", kDefaults.toHorizon);
    QCheckBox& m_checkOrgPic = m_rows.addCheck("留下当前的图层(&B)", kDefaults.keepLayer);

    // This initialiser lays out the preview and both sliders, so they have to be declared above
    // it. The two slots below need the group that it returns, so they come after it.
    CFormGrid& m_textures = addPreviewAndTextures();
    CTextureSlot m_above, m_below;
};

TFormFloor::TFormFloor(const SFilterRun& run)
    : TFormFilter(run, "地板", {.drag = eDragPreview::Throttled, .box = ePreviewBox::None}),
      m_above(m_textures, "顶端", "选取文件(&1)", run.frame.workspace().profile().loadPath),
      m_below(m_textures, "地板", "选取文件(&2)", run.frame.workspace().profile().loadPath) {
    constexpr int kCoarseStep = 5;
    m_editZ.setStep(kCoarseStep);
    m_density.setStep(kCoarseStep);
    // Each slider and its field are tied together before the remembered numbers are put back, so
    // the sliders follow those as well.
    bindSlider(m_trackBarX, m_editX, kMiddleX);
    bindSlider(m_trackBarY, m_editY, kMiddleY);
    connect(&m_preview, &TFloorPreview::turned, this, &TFormFloor::turnCamera);
    m_boxColorFar.setOpensOnClick(true);
    setColorKey(m_boxColorFar, Qt::CTRL | Qt::Key_F);
    // A transparent distance has no use for a colour. Connected before the remembered values
    // return, so a tick that comes back also switches the colour row.
    connect(&m_checkClear, &QCheckBox::toggled, this, [this](bool on) { m_far.setRowEnabled(m_boxColorFar, !on); });

    // The two sliders are left out because they follow their fields. The textures are left out
    // too, so each opening starts with the layer's own picture.
    resetAndRemember({m_editX, m_editY, m_editZ, m_editHead, m_editPitch, m_screen, m_topHeight, m_farDistance,
                      m_boxColorFar, m_density, m_checkClear, m_checkDrawFar, m_checkOrgPic});
    rememberCustomColors({&m_boxColorFar});
    // On a layer with locked alpha the picture has to be kept. This comes after the remembered
    // values, which could otherwise clear the box again.
    if (core().layer().lockAlpha) {
        m_checkOrgPic.setChecked(true);
        m_checkOrgPic.setEnabled(false);
    }
}

CFormGrid& TFormFloor::addPreviewAndTextures() {
    auto& grid = *new QGridLayout;
    form().addWide(grid);
    // The vertical slider is made as tall as the preview it stands beside.
    m_trackBarY.setFixedHeight(m_preview.height());
    grid.addWidget(&m_preview, 0, 0);
    grid.addWidget(&m_trackBarY, 0, 1);
    grid.addWidget(&m_trackBarX, 1, 0);
    return form().addGroup("纹理");
}

void TFormFloor::bindSlider(QSlider& slider, CSpinEdit& edit, int middle) {
    // A number that is being typed is not written back.
    connect(&slider, &QSlider::valueChanged, &edit, [&edit, middle](int position) {
        if (edit.value() != position - middle) edit.setValue(position - middle);
    });
    // The slider does not signal when it is set to the position it already has, so the two cannot
    // call each other without end.
    connect(&edit, &CSpinEdit::textChanged, &slider,
            [&slider, &edit, middle] { slider.setValue(edit.value() + middle); });
}

void TFormFloor::turnCamera(Qt::Orientation arrows, int steps, bool last) {
    // The up and down arrows tilt the camera, the left and right ones swing it round.
    CSpinEdit& edit = arrows == Qt::Vertical ? m_editPitch : m_editHead;
    const int degrees = edit.value() + steps;
    if (last || rangeContains(kDegrees, degrees))
        edit.setValue(degrees);
    else
        edit.setValue(degrees < kDegrees.low ? kDegrees.high : kDegrees.low);
    schedulePreview();
}

TFilterParams TFormFloor::currentParams() const {
    const auto radians = [](int degrees) { return static_cast<float>(qDegreesToRadians(degrees)); };
    const int topHeight = m_topHeight.getKnobValue();
    // X moves from -200..200 to 0..400. Y becomes a share of the height between the planes: with a
    // height of 300, a Y of 50 gives (100 - 50) * 300 / 200 = 75, and 0 is halfway. Changing the
    // height therefore moves the camera in proportion. The heading is negated, the pitch is not.
    // The far colour is made opaque, since transparency travels in its own flag. The far distance
    // goes up to 100 and fits its byte. The upper texture comes first.
    return SFltFloor{.cameraX = m_editX.value() + kMiddleX,
                     .cameraY = static_cast<float>((kMiddleY - m_editY.value()) * topHeight) / (2 * kMiddleY),
                     .cameraZ = m_editZ.value(),
                     .heading = radians(-m_editHead.value()),
                     .pitch = radians(m_editPitch.value()),
                     .screenDistance = m_screen.getKnobValue(),
                     .topHeight = topHeight,
                     .density = m_density.value(),
                     .farColor = withAlpha(m_boxColorFar.color(), 255),
                     .keepLayer = m_checkOrgPic.isChecked(),
                     .transparentFar = m_checkClear.isChecked(),
                     .toHorizon = m_checkDrawFar.isChecked(),
                     .farDistance = static_cast<uint8_t>(m_farDistance.getKnobValue()),
                     .textures = {m_above.texture(), m_below.texture()}};
}

bool TFormFloor::validate() {
    // Only the fields that take typed numbers are checked; the bars give knob positions. The chain
    // ends at the first field that fails.
    return checkRange(m_editX, "X ") && checkRange(m_editY, "Y ") && checkRange(m_editZ, "Z ") &&
           checkRange(m_editPitch, "角度") && checkRange(m_editHead, "角度") && checkRange(m_density, "浓度");
}

} // namespace

TAcceptedParams runFloor(const SFilterRun& run) {
    return TFormFloor(run).execute();
}

} // namespace pictarelle
