/*
 * Shows the user's preferences on tab pages filled from a CAppProfile, and writes them back on OK.
 * While the constructor builds the pages, addSwitch() and addFileRow() record which widget belongs
 * to which setting or set kind. accept() then runs storeGeneral() and storeFiles(), which check
 * their own fields before they write; a bad field goes through refuse() and keeps the dialog open.
 * The profile is held by reference and must outlive the dialog.
 */
#include "ui/dialogs/env_window.h"

#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/workspace/documents/document_texts.h"
#include "engine/workspace/sets/set_file_dialogs.h"
#include "engine/workspace/settings/app_profile.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/controls/dialog/tab_page.h"
#include "ui/dialogs/files/file_dialog.h"
#include "ui/dialogs/number_fields.h"
#include "ui/platform/qt_bridge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace pictarelle {
namespace {

// The combo box lists these versions in order, so its index is the version minus 4: a stored 5
// selects index 1, and index 2 is stored as 6.
constexpr SRange kPsdVersions{4, 6};

QLineEdit* fieldShowing(int value) {
    QLineEdit* field = makeNumberField();
    field->setText(QString::number(value));
    return field;
}

} // namespace

TEnvWindow::TEnvWindow(QWidget* owner, CAppProfile& profile)
    : TDialog("环境设置", owner), m_profile(profile), m_pageCtrl(new QTabWidget) {
    form().addWide(*m_pageCtrl);
    addGeneralPage();
    addToolPage();
    addFilePages();
}

void TEnvWindow::addGeneralPage() {
    CFormGrid& rows = addTabPage(*m_pageCtrl, "一般");
    m_gridEditX = fieldShowing(m_profile.gridW);
    m_gridEditY = fieldShowing(m_profile.gridH);
    m_undoEdit = fieldShowing(m_profile.undoMax);
    CFormGrid& grid = rows.addGroup("网格间隔");
    grid.addField("&X", *m_gridEditX, "像素");
    grid.addField("&Y", *m_gridEditY, "像素");
    rows.addField("还原次数(&U)", *m_undoEdit);
    addSwitch(rows, "确认储存文件时最小化(&S)", m_profile.silentFileIO);
    addSwitch(rows, "使用自动卷动功能(&A)", m_profile.useAutoScroll);
    addSwitch(rows, "显示时处理反锯齿(&L)", m_profile.useZoomAntialias);
    addSwitch(rows, "标题列显示完整路径(&F)", m_profile.titleFullpath);
    addSwitch(rows, "在图像窗口显示卷轴列(&B)", m_profile.showScrollBar);
}

void TEnvWindow::addToolPage() {
    CFormGrid& rows = addTabPage(*m_pageCtrl, "工具");
    addSwitch(rows, "绘图时按右键吸取颜色(&P)", m_profile.useRBtnColPicker);
    addSwitch(rows, "用工具列按键处理缩放(&Z)", m_profile.zoomToolAsButton);
    addSwitch(rows, "使用RGB调色盘让列的颜色不会改变(&R)", m_profile.rgbPalBarFixed);
    addSwitch(rows, "自动跳出范本(&A)", m_profile.useAutoPopup);
    m_comboMBtn = &rows.addCombo("鼠标中键的功能(&M)",
                                 {"移动显示位置", "显示旋转", "更改笔刷半径", "图层移动", "渐层", "填满矩形",
                                  "填满自定形状", "自动填满范围", "矩形选取范围", "自定形状选取范围", "自动选取范围"});
    m_comboMBtn->setMaxVisibleItems(m_comboMBtn->count());
    // The setting is the index itself, so reordering the entries would change what stored values
    // mean. With 11 entries the range is 0 to 10, and a stored 20 selects the last one.
    m_comboMBtn->setCurrentIndex(clampInt(m_profile.mouseMBtnFunc, 0, m_comboMBtn->count() - 1));
}

void TEnvWindow::addFilePages() {
    CFormGrid& files = addTabPage(*m_pageCtrl, "文件");
    addFileRow(files, eSetKind::Palette, "启动调色盘(&P)", "选取(&1)");
    addFileRow(files, eSetKind::Gradation, "启动渐层(&G)", "选取(&2)");
    addFileRow(files, eSetKind::Tone, "启动网点(&T)", "选取(&3)");
    m_comboPSDVer = &files.addCombo("PSD 储存版本(&V)", {"4", "5", "6"});
    m_comboPSDVer->setCurrentIndex(clampInt(m_profile.psdSaveVer, kPsdVersions.low, kPsdVersions.high) -
                                   kPsdVersions.low);

    CFormGrid& pens = addTabPage(*m_pageCtrl, "笔刷");
    addFileRow(pens, eSetKind::PenMethod, "启动笔刷(&B)", "选取(&1)");
    addFileRow(pens, eSetKind::PenShape, "启动笔尖(&P)", "选取(&2)");
}

// The profile changes only when storeGeneral() copies the boxes back through these pointers, so a
// new switch needs no code there.
void TEnvWindow::addSwitch(CFormGrid& rows, const QString& caption, bool& setting) {
    m_switches.emplace_back(&rows.addCheck(caption, setting), &setting);
}

// The startFile of a kind is a pointer to a member of the profile, which lets one function serve
// every kind. m_files keeps one field for each kind; a second row of the same kind would replace
// the first.
void TEnvWindow::addFileRow(CFormGrid& rows, eSetKind kind, const QString& label, const QString& buttonCaption) {
    constexpr int kPathWidth = 260;
    auto* text = new QLabel(label);
    auto* field = new QLineEdit(toQString(m_profile.*setKind(kind).startFile));
    auto* button = new QPushButton(buttonCaption);
    auto& line = *new QHBoxLayout;
    rows.addWide(*text);
    rows.addWide(line);
    line.addWidget(field, 1);
    line.addWidget(button);
    // The mnemonic in the caption needs a buddy to send the focus to the field.
    text->setBuddy(field);
    field->setMinimumWidth(kPathWidth);
    // Push buttons in a QDialog are auto-default; without this, Enter in a path field could press
    // this button instead of OK.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, kind] { chooseFile(setKind(kind)); });
    m_files[kind] = field;
}

void TEnvWindow::chooseFile(const SSetKind& kind) {
    QLineEdit& field = *m_files.at(kind.id);
    const std::string shown = field.text().toStdString();
    const std::optional<SChosenFile> chosen = askOpenFile(this, {.filters = {setFileFilter(kind.id)},
                                                                 .folder = folderOf(shown),
                                                                 .name = fileNameOf(shown),
                                                                 .title = std::string("打开") + kind.setName});
    if (!chosen) return;
    // A chosen name without an extension gets that of its kind, which checkSetFile() demands
    // later.
    field.setText(toQString(fileExtensionOf(chosen->path).empty() ? chosen->path + kind.extension : chosen->path));
    // The folder goes to the profile at once and is kept even if this dialog is then cancelled,
    // while the path waits in its field for OK.
    m_profile.*kind.folder = folderOf(chosen->path);
}

bool TEnvWindow::refuse(QLineEdit& field, const QString& warning) {
    // isAncestorOf() finds the page however deeply the field is nested in it, so that the field is
    // visible when the warning comes.
    for (int page = 0; page < m_pageCtrl->count(); ++page)
        if (m_pageCtrl->widget(page)->isAncestorOf(&field)) m_pageCtrl->setCurrentIndex(page);
    return refuseField(field, warning);
}

// Checks all three numbers before it writes anything, so a refused one leaves the profile as it
// was. Blank fields are refused first, which is what lets the later lines dereference numberIn().
bool TEnvWindow::storeGeneral() {
    for (QLineEdit* field : {m_gridEditX, m_gridEditY, m_undoEdit})
        if (!numberIn(*field)) return refuse(*field, blankFieldText());
    for (QLineEdit* field : {m_gridEditX, m_gridEditY})
        if (!rangeContains(CAppProfile::kGridSides, *numberIn(*field)))
            return refuse(*field, outOfRangeText("网格", CAppProfile::kGridSides));
    if (!rangeContains(CAppProfile::kUndoSteps, *numberIn(*m_undoEdit)))
        return refuse(*m_undoEdit, outOfRangeText("还原次数", CAppProfile::kUndoSteps));

    m_profile.gridW = *numberIn(*m_gridEditX);
    m_profile.gridH = *numberIn(*m_gridEditY);
    m_profile.undoMax = *numberIn(*m_undoEdit);
    // These are the boxes of both the general and the tool page.
    for (const auto& [box, setting] : m_switches) *setting = box->isChecked();
    m_profile.mouseMBtnFunc = m_comboMBtn->currentIndex();
    return true;
}

// The default set need not have been saved yet.
bool TEnvWindow::checkSetFile(const SSetKind& kind) {
    QLineEdit& field = *m_files.at(kind.id);
    const std::string path = field.text().toStdString();
    // An empty field is accepted, and storeFiles() then stores an empty path.
    if (path.empty()) return true;
    const bool isDefault = toQString(fileTitleOf(path)).compare("default", Qt::CaseInsensitive) == 0;
    const eFileNature nature = fileNatureOf(path);
    if (nature != eFileNature::Missing && nature != eFileNature::File)
        return refuse(field, toQString(notAFileWarning(nature, path)));
    // Only a file titled "default", in any letter case, may be missing; its extension is still
    // checked below.
    if (!isDefault && nature == eFileNature::Missing) return refuse(field, "找不到" + field.text() + " ！");
    return fileExtensionOf(path) == kind.extension || refuse(field, "不正确的副文件名！\r    path = " + field.text());
}

bool TEnvWindow::storeFiles() {
    using enum eSetKind;
    // Every file is checked before the first is stored. The order here, not that of the rows,
    // decides which bad file is reported first.
    for (const eSetKind kind : {Palette, Tone, Gradation, PenShape, PenMethod})
        if (!checkSetFile(setKind(kind))) return false;
    for (const auto& [kind, field] : m_files) m_profile.*setKind(kind).startFile = field->text().toStdString();
    m_profile.psdSaveVer = kPsdVersions.low + m_comboPSDVer->currentIndex();
    return true;
}

void TEnvWindow::accept() {
    // The && stops at the first refusal, so the files are not checked until the general values
    // pass.
    if (storeGeneral() && storeFiles()) TDialog::accept();
}

} // namespace pictarelle
