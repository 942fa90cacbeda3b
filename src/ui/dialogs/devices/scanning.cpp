/*
 * Runs the scan command as a chain: choice of source, settings, acquisition, new picture. One
 * CScanner lives through the whole chain, because the source is opened on it, the settings are
 * written to it and the image is then read from it. An empty optional or a false from a dialog
 * ends the chain quietly, and it comes out as null. Scan errors and lack of memory travel up as
 * exceptions, and scanToNewPicture alone turns them into messages.
 */
#include "ui/dialogs/devices/scanning.h"

#include "engine/document/picture_state.h"
#include "engine/workspace/documents/opening.h"
#include "engine/workspace/workspace.h"
#include "engine/workspace/workspace_prompts.h"
#include "ui/controls/dialog/dialog.h"
#include "ui/controls/frame.h"
#include "ui/platform/scanner.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

namespace pictarelle {
namespace {

// The names that SANE's drivers have in common.
QString modeCaption(const QString& mode) {
    constexpr std::array<std::pair<const char*, const char*>, 4> kCaptions{
        {{"Color", "彩色"}, {"Gray", "灰阶"}, {"Lineart", "黑白"}, {"Halftone", "半色调"}}};
    for (const auto& [name, caption] : kCaptions)
        if (mode == name) return caption;
    // A mode outside the table appears under the driver's own name.
    return mode;
}

std::optional<SScanSource> askSource(IFrame& frame, const CScanner& scanner) {
    // The lambda bounds the life of the busy cursor, which is gone before the warning or the list
    // appears.
    const std::vector<SScanSource> sources = [&] {
        const CBusyCursor busy(frame.workspace().prompts());
        return scanner.sources();
    }();
    if (sources.empty()) {
        frame.workspace().prompts().showWarning("找不到扫描仪！");
        return std::nullopt;
    }

    constexpr QSize kListSize{300, 110};
    TDialog dialog("选择来源", &frame.mainWidget());
    auto& list = *new QListWidget;
    list.setFixedSize(kListSize);
    for (const SScanSource& source : sources) list.addItem(source.caption);
    // Rows follow the order of `sources`, and a row is current from the start, so the row can
    // index the vector below.
    list.setCurrentRow(0);
    dialog.form().addWide(list);
    QObject::connect(&list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    if (!frame.showModalForm(dialog)) return std::nullopt;
    return sources.at(list.currentRow());
}

bool askSettings(IFrame& frame, CScanner& scanner, const SScanChoices& choices) {
    TDialog dialog("扫描", &frame.mainWidget());
    dialog.okButton().setText("扫描");
    QComboBox& mode = dialog.form().addCombo("模式(&M)", {});
    // The caption is only for show. The driver's name travels as item data and is what setMode
    // gets back.
    for (const QString& name : choices.modes) mode.addItem(modeCaption(name), name);
    // findData gives -1 if the present mode is not among the choices. The box then shows no
    // choice, and unless the user picks one the scanner's mode is left alone.
    mode.setCurrentIndex(mode.findData(choices.mode));
    mode.setEnabled(mode.count() > 0);

    QComboBox& resolution = dialog.form().addCombo("解析度(&R)", {});
    for (const int dpi : choices.resolutions) resolution.addItem(QString("%1 dpi").arg(dpi), dpi);
    resolution.setCurrentIndex(resolution.findData(choices.resolution));
    resolution.setEnabled(resolution.count() > 0);

    if (!frame.showModalForm(dialog)) return false;
    if (mode.currentIndex() >= 0) scanner.setMode(mode.currentData().toString());
    if (resolution.currentIndex() >= 0) scanner.setResolution(resolution.currentData().toInt());
    return true;
}

std::optional<TMTC> scan(IFrame& frame) {
    CScanner scanner;
    const std::optional<SScanSource> source = askSource(frame, scanner);
    // The scanner is opened only once a source is chosen, and what open returns fills the settings
    // dialog.
    if (!source || !askSettings(frame, scanner, scanner.open(*source))) return std::nullopt;

    const CBusyCursor busy(frame.workspace().prompts());
    const std::unique_ptr<IProgress> progress =
        frame.workspace().prompts().openProgress(100, "扫描中", source->caption.toStdString());
    // `shown` keeps the last percentage between calls, so repeats do not reach the progress
    // display: reports of 0, 5, 5, 6 update it twice, for 5 and 6.
    return scanner.acquireImage({kMaxCanvasSide, kMaxCanvasSide}, [&, shown = 0](int percent) mutable {
        if (std::exchange(shown, percent) != percent) progress->setRange(100, percent);
    });
}

} // namespace

CDocument* scanToNewPicture(IFrame& frame) {
    try {
        if (const std::optional<TMTC> image = scan(frame)) return newFromImage(frame.workspace(), *image, {});
    } catch (const CScanError& error) {
        frame.workspace().prompts().showWarning(std::string("扫描失败了！\r") + error.what());
    } catch (const std::bad_alloc&) {
        reportCommandNoMemory(frame.workspace().prompts());
    }
    return nullptr;
}

} // namespace pictarelle
