/*
 * Keeps a list of picked colours, each with its own range and a flag that adds or takes away, and
 * shows in small what the list would select. A click on either preview goes to pick, which edits
 * the list and then updates the mask preview, by one entry where it can and from the start where
 * it must. The range field edits the newest entry, so the list must hold at least one once the
 * constructor is done. The command function prepares the picture, runs the dialog and hands the
 * list to the picture after acceptance.
 */
#include "ui/tools/selection/color_range_dialog.h"

#include "engine/document/paper.h"
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/dialog/color_box.h"
#include "ui/controls/dialog/radio_group.h"
#include "ui/controls/frame.h"
#include "ui/controls/look/cursors.h"
#include "ui/platform/message_boxes.h"
#include "ui/tools/selection/preview_layer.h"

#include <QComboBox>
#include <QLabel>

namespace pictarelle {
namespace {

// An entry keeps its range in a uint8_t, so the maximum must not go above 255.
constexpr SNumberRange kRanges{.min = 1, .max = 255, .defaultValue = SColorRangeChoices{}.range, .maxLength = 4};
// Typing 1, 2, 0 with shorter gaps than this gives one rebuild for 120, not three.
constexpr int kRangePauseMs = 500;

struct SPickLook {
    const char* text;
    eCursor cursor;
};

// For the three modes that pick.
constexpr SPickLook kPickLooks[] = {
    {"新建", eCursor::Spuit}, {"加入", eCursor::SpuitPlus}, {"删除", eCursor::SpuitMinus}};

} // namespace

// The order matters: resetColors goes through appendColor, which reads m_range and writes
// m_swatch, so the controls and the stored range come first. The signals are connected last,
// because rangeEditChanged takes the last colour and the list is still empty while setValue runs.
TFormColorMask::TFormColorMask(IFrame& frame, TPaper& paper, int layerIndex, const SColorRangeChoices& choices)
    : TDialog("色域选取", &frame.mainWidget()), m_frame(frame),
      m_layerPreview(new TPreviewLayer(paper, layerIndex, [this](uint32_t pixel) { pick(pixel); })),
      m_maskPreview(new CMaskPreview(paper.canvasSize(), [this](uint32_t pixel) { pick(pixel); })) {
    addPreviews(choices);
    addControls();
    m_range->setValue(static_cast<float>(choices.range));
    m_range->setFocus();
    m_range->selectAll();
    resetColors();
    showSource();
    showMode();

    m_rangePause.setSingleShot(true);
    m_rangePause.callOnTimeout([this] { m_maskPreview->rebuildMask(m_colors); });
    connect(m_range, &CNumEdit::textChanged, this, &TFormColorMask::rangeEditChanged);
    connect(m_source, &QComboBox::currentIndexChanged, this, &TFormColorMask::showSource);
    connect(m_modes, &CRadioGroup::indexChanged, this, &TFormColorMask::showMode);
    connect(&frame.notifier(), &CFrameSignals::keysHeldChanged, this, &TFormColorMask::showMode);
}

void TFormColorMask::addPreviews(const SColorRangeChoices& choices) {
    auto& left = *new CFormGrid;
    auto& right = *new CFormGrid;
    auto& both = *new QHBoxLayout;
    form().addWide(both);
    both.addLayout(&left);
    both.addLayout(&right);

    // Combo indices are cast to the enums and back, so the items here and in m_display must keep
    // the enums' order.
    m_source = &left.addCombo("显示(&D)", {"动作图层", "显示图像"});
    m_source->setCurrentIndex(static_cast<int>(choices.source));
    left.addWide(*m_layerPreview);

    m_display = &right.addCombo("预览(&S)", {"灰阶", "颜色(背景白)", "颜色(背景黑)"});
    // Connected before the stored index is set, so that the change reaches the mask preview. Index
    // 0 needs no signal, as the preview starts with Greys.
    connect(m_display, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_maskPreview->setDisplay(static_cast<eMaskDisplay>(index)); });
    m_display->setCurrentIndex(static_cast<int>(choices.display));
    right.addWide(*m_maskPreview, Qt::AlignTop);
}

void TFormColorMask::addControls() {
    constexpr QSize kSwatchSize{20, 20};
    const QStringList modes{"新建(&N)", "添加(&A)", "删除(&D)", "移动(&M)"};
    m_modes = &form().addChoice("模式", modes, static_cast<int>(modes.size()));
    m_range = &form().addSlider("套用范围（&R）", kRanges);
    addButton("预设值(&E)", [this] { resetAll(); });

    auto& box = *new QGroupBox("颜色");
    auto& line = *new QHBoxLayout(&box);
    m_swatch = new TColorBox(0, kSwatchSize);
    m_swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_swatch->setFocusPolicy(Qt::NoFocus);
    m_modeText = new QLabel;
    line.addWidget(m_swatch);
    line.addWidget(m_modeText);
    addBelowButtons(box);
}

SColorRangeChoices TFormColorMask::choices() const {
    return {m_range->intValue(), static_cast<eMaskDisplay>(m_display->currentIndex()), m_layerPreview->sourceKind()};
}

SColorRangePacket TFormColorMask::getResult() const {
    return {{static_cast<int>(m_colors.size()), m_layerPreview->sourceKind()}, m_colors};
}

void TFormColorMask::showSource() {
    // The kind has to be set first, since buildScaledSource draws by it, and the mask is then
    // computed from the pixels just drawn.
    m_layerPreview->setSourceKind(static_cast<eColorRangeSource>(m_source->currentIndex()));
    m_layerPreview->buildScaledSource(m_maskPreview->source());
    m_maskPreview->rebuildMask(m_colors);
}

// Shift and Ctrl together move in any mode; each alone counts only in the first.
TFormColorMask::eMode TFormColorMask::mode() const {
    const auto chosen = static_cast<eMode>(m_modes->index());
    const bool shift = m_frame.currentShiftState().testFlag(Qt::ShiftModifier);
    const bool ctrl = m_frame.currentShiftState().testFlag(Qt::ControlModifier);
    if (shift && ctrl) return eMode::Move;
    // With Remove chosen, Shift alone still removes; with New chosen, it adds.
    if (chosen != eMode::New) return chosen;
    return shift ? eMode::Add : ctrl ? eMode::Remove : eMode::New;
}

void TFormColorMask::showMode() {
    QCursor cursor = Qt::OpenHandCursor;
    // kPickLooks has entries for the indices 0 to 2; Move is 3 and would read past its end.
    if (mode() != eMode::Move) {
        const SPickLook& look = kPickLooks[static_cast<size_t>(mode())];
        m_modeText->setText(look.text);
        cursor = programCursor(look.cursor);
    }
    m_layerPreview->setMoveMode(mode() == eMode::Move);
    m_layerPreview->setCursor(cursor);
    m_maskPreview->setCursor(cursor);
}

void TFormColorMask::pick(uint32_t pixel) {
    if (mode() == eMode::Move || alphaOf(pixel) == 0) return;
    const bool include = mode() != eMode::Remove;
    // New drops the whole list. The other picking modes drop entries with the same flag and
    // colour, so a second click on a colour replaces its range. Alpha is left out: 0xFF102030 and
    // 0x80102030 differ by 0x7F000000, which the mask turns into 0.
    const size_t dropped = std::erase_if(m_colors, [&, all = mode() == eMode::New](const SColorRangeEntry& entry) {
        return all || (entry.include == include && ((entry.color ^ pixel) & kRgbMask) == 0);
    });
    // Tested after the removal, so that a full list still lets a colour be replaced.
    if (std::ssize(m_colors) >= SColorRangeParam::kMaxEntries) return warningBox("已经无法再加入色了！", this);

    appendColor(pixel, include);
    // Applying an entry only builds on the mask as it stands, so a dropped one needs the whole
    // list again.
    if (dropped > 0)
        m_maskPreview->rebuildMask(m_colors);
    else
        m_maskPreview->apply(std::span(m_colors).last(1));
}

void TFormColorMask::appendColor(uint32_t color, bool include) {
    m_colors.push_back({color, include, static_cast<uint8_t>(m_range->intValue())});
    m_swatch->setColor(color);
}

void TFormColorMask::resetColors() {
    m_colors.clear();
    appendColor(m_frame.workspace().colors().foreground(), true);
}

void TFormColorMask::resetAll() {
    m_modes->setIndex(static_cast<int>(eMode::New));
    // Has to come before resetColors, which stores the field's value with the first colour.
    m_range->reset();
    resetColors();
    m_maskPreview->rebuildMask(m_colors);
}

void TFormColorMask::rangeEditChanged() {
    // Earlier colours keep the range they were picked with.
    m_colors.back().range = static_cast<uint8_t>(m_range->intValue());
    m_rangePause.start(kRangePauseMs);
}

// The dialog's constructor already reads the composed picture, so the grid has to be gone from it
// by then.
bool selectColorRangeCommand(IFrame& frame, TPaper& paper, int layerIndex, SColorRangeChoices& choices) {
    // The grid's lines are no colour of the picture.
    if (paper.getGridVisible()) paper.composeRect(paper.canvasRect(), TPaper::eGrid::Without);
    TFormColorMask dialog(frame, paper, layerIndex, choices);
    const bool accepted = frame.showModalForm(dialog);
    // Done before the answer is tested, so that cancelling brings the grid back too.
    if (paper.getGridVisible()) paper.redrawGrid();
    if (!accepted) return false;
    // Remembered even if applyColorRange then fails; a cancelled dialog leaves them as they were.
    choices = dialog.choices();
    return paper.applyColorRange(layerIndex, kCurrentMask, dialog.getResult());
}

} // namespace pictarelle
