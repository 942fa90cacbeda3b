// The tile, cloud and rock dialogs, which paint a pattern in the pen's two colours.
#include "engine/workspace/painting/color_mngr.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/dialog/color_box.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/controls/dialog/radio_group.h"
#include "ui/controls/frame.h"
#include "ui/controls/values/my_track_bar.h"
#include "ui/controls/values/spin_edit.h"
#include "ui/filters/base/form_filter.h"
#include "ui/filters/base/rows.h"
#include "ui/filters/filter_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace pictarelle {
namespace {

class TFormTile : public TFormFilter {
public:
    explicit TFormTile(const SFilterRun& run);

    TFilterParams currentParams() const override;

private:
    // The widgets belong to the dialog through the layout; these pointers only refer to them.
    struct SColorRow {
        TColorBox* box;
        CSpinEdit* opacity;
    };

    void addColors(const CColorMngr& pen);
    bool validate() override;

    CRadioGroup& m_radioColorNum = form().addChoice("色数(&N)", {"2色", "3色"}, 2);
    CRadioGroup& m_radioShape = form().addChoice("形(&S)", {"正方形", "正三角形"}, 2);
    CSpinEdit& m_spinEditWidth = form().addSpinEdit("瓷砖宽度(&W)", {8, 512}, SFltTile().width, "像素");
    // Three rows once the constructor has run, whichever number of colours is chosen. The first
    // two start as the pen's foreground and background, the third as black.
    std::vector<SColorRow> m_colors;
};

TFormTile::TFormTile(const SFilterRun& run) : TFormFilter(run, "瓷砖制作", {.box = ePreviewBox::TickedAtOpening}) {
    // The rows must exist before the list of controls is put together from them.
    addColors(run.frame.workspace().colors());
    TControls controls{m_radioColorNum, m_radioShape, m_spinEditWidth};
    std::vector<TColorBox*> boxes;
    for (const SColorRow& row : m_colors) {
        controls.insert(controls.end(), {*row.box, *row.opacity});
        boxes.push_back(row.box);
    }
    resetAndRemember(controls);
    rememberCustomColors(boxes);
}

void TFormTile::addColors(const CColorMngr& pen) {
    constexpr QSize kBoxSize{32, 20};
    auto& grid = *new QGridLayout;
    addColumn().addWide(grid);
    grid.addWidget(new QLabel("色"), 0, 1, Qt::AlignHCenter);
    grid.addWidget(new QLabel("不透明"), 0, 3, Qt::AlignHCenter);
    // The label's mnemonic moves the focus to the control through the buddy. The control sits in
    // the column to the right of its label.
    const auto addLabelled = [&grid](QChar key, QWidget& control, int row, int column) {
        auto* label = new QLabel(u'&' + QString(key));
        grid.addWidget(label, row, column);
        grid.addWidget(&control, row, column + 1);
        label->setBuddy(&control);
    };

    for (const uint32_t color : {pen.foreground(), pen.background(), kOpaqueBlack}) {
        // Counts the rows made so far, and so numbers the keys: the second row has index 1, the
        // labels 2 and B, and Ctrl+2. Row 0 of the grid holds the headings, hence index + 1 below.
        const int index = std::ssize(m_colors);
        const SColorRow row{new TColorBox(color, kBoxSize), new CSpinEdit({0, 255}, 255)};
        addLabelled(QChar(u'1' + index), *row.box, index + 1, 0);
        addLabelled(QChar(u'A' + index), *row.opacity, index + 1, 2);
        setColorKey(*row.box, Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + index));
        // These widgets sit in a plain grid layout and not in rows of the form, so their changes
        // are passed on by hand.
        connect(row.box, &TColorBox::colorChanged, &form(), &CFormGrid::changed);
        connect(row.opacity, &CSpinEdit::textChanged, &form(), &CFormGrid::changed);
        m_colors.push_back(row);
    }

    // Works on the last row of the grid, so it may run only after the loop, and every column of
    // that row must be filled, or itemAtPosition would return null. Index 1 of the choice means
    // three colours.
    const auto enableThird = [this, &grid] {
        for (int column = 0; column < grid.columnCount(); ++column)
            grid.itemAtPosition(grid.rowCount() - 1, column)->widget()->setEnabled(m_radioColorNum.index() == 1);
    };
    connect(&m_radioColorNum, &CRadioGroup::indexChanged, this, enableThird);
    // The signal comes only with a change, so the first state is set directly.
    enableThird();
}

TFilterParams TFormTile::currentParams() const {
    // Index 0 or 1 gives two or three colours. The shape's index is cast, so its labels must
    // follow the order of eTileShape.
    SFltTile tile{2 + m_radioColorNum.index(), static_cast<eTileShape>(m_radioShape.index()), m_spinEditWidth.value()};
    // Copies all three colours even when two are used, so tile.colors needs room for three. Each
    // row's opacity becomes the alpha of its colour.
    std::ranges::transform(m_colors, tile.colors.begin(),
                           [](const SColorRow& row) { return withAlpha(row.box->color(), row.opacity->value()); });
    return tile;
}

bool TFormTile::validate() {
    // A field that is disabled could not be put right.
    const std::span used(m_colors.begin(), 2 + m_radioColorNum.index());
    const auto isFilled = [](const SColorRow& row) { return checkFilled({row.opacity}); };
    const auto isInRange = [](const SColorRow& row) { return checkRange(*row.opacity, "不透明"); };
    // Looks for empty fields everywhere before looking at ranges. It stops at the first field that
    // fails, so the checks after it do not run.
    return std::ranges::all_of(used, isFilled) && checkFilled({&m_spinEditWidth}) &&
           std::ranges::all_of(used, isInRange) && checkRange(m_spinEditWidth, "宽度");
}

// What clouds and rock have in common: a tile of noise, with a new seed at every opening.
class TFormNoiseTexture : public TFormFilter {
protected:
    // A derived constructor has to call addTile in its body. Until then m_checkRepeat and m_sides
    // are null, and currentParams, which reads them through noise(), must not be called.
    TFormNoiseTexture(const SFilterRun& run, const QString& caption);

    // Adds the rows of the tile, after the dialog's own.
    void addTile(TControls ownControls);
    SFltCloud noise(int contrast) const;

private:
    static constexpr int kSmallestTile = 20;

    void newSeed() { m_seed = static_cast<int32_t>(m_workspace.now()); }
    // Without repetition, the tile takes the upper end of the field's range, which is the layer's
    // side. A layer 640 wide gives 640; one 12 wide gives 20, since addTile does not let the range
    // end below kSmallestTile.
    int tileSide(const CSpinEdit& edit) const { return m_checkRepeat->isChecked() ? edit.value() : edit.range().high; }
    bool canPreview() const override;
    bool validate() override;

    CWorkspace& m_workspace;
    QCheckBox* m_checkRepeat = nullptr;
    std::array<CSpinEdit*, 2> m_sides{};
    int32_t m_seed = 0;
};

TFormNoiseTexture::TFormNoiseTexture(const SFilterRun& run, const QString& caption)
    : TFormFilter(run, caption, {.pauseMs = 300, .drag = eDragPreview::Never, .box = ePreviewBox::TickedAtOpening}),
      m_workspace(run.frame.workspace()) {
    newSeed();
}

void TFormNoiseTexture::addTile(TControls ownControls) {
    m_checkRepeat = &form().addCheck("重复指定的面积(&M)", true);
    CFormGrid& area = form().addGroup("面积");
    // Raising the upper end to kSmallestTile keeps the range from turning upside down on a layer
    // smaller than the smallest tile.
    const auto addSide = [&area](const QString& label, int layerSide, int usual) {
        return &area.addSpinEdit(label, {kSmallestTile, std::max(layerSide, kSmallestTile)}, usual, "像素");
    };
    m_sides = {addSide("宽度(&W)", layerSize().width, SFltCloud().tile.width),
               addSide("高度(&H)", layerSize().height, SFltCloud().tile.height)};
    // Writing each value back replaces a number left half typed. canPreview looks at the typed
    // text even when the box is unticked, and a disabled field could not be finished.
    connect(m_checkRepeat, &QCheckBox::toggled, this, [this, &area](bool repeat) {
        area.parentWidget()->setEnabled(repeat);
        for (CSpinEdit* side : m_sides) side->setValue(side->value());
    });

    // What is remembered is the tile that was painted.
    for (CSpinEdit* side : m_sides) ownControls.emplace_back(*side).read = [this, side] { return tileSide(*side); };
    // The check box and the seed are not among the remembered controls, so the reset button
    // restores them here.
    connect(&resetAndRemember(ownControls), &QPushButton::clicked, this, [this] {
        m_checkRepeat->setChecked(true);
        newSeed();
    });
    addButton("重制图样(&R)", [this] { newSeed(); });
}

SFltCloud TFormNoiseTexture::noise(int contrast) const {
    // The pen's background paints the noise over its foreground. Both are read from the workspace
    // at each call, not stored in the dialog.
    return {.noiseColor = m_workspace.colors().background(),
            .baseColor = m_workspace.colors().foreground(),
            .seed = m_seed,
            .tile = {tileSide(*m_sides[0]), tileSide(*m_sides[1])},
            .contrast = contrast};
}

bool TFormNoiseTexture::canPreview() const {
    // Holds the preview back while a side is being typed: on the way to 150, the 1 and the 15 are
    // both below 20.
    return std::ranges::all_of(m_sides, [](const CSpinEdit* side) { return side->typedValue() >= kSmallestTile; });
}

bool TFormNoiseTexture::validate() {
    // The fields count for nothing when the tile is not repeated, so they are not checked then.
    return !m_checkRepeat->isChecked() || (checkRange(*m_sides[0], "宽度") && checkRange(*m_sides[1], "高度"));
}

class TFormCloud : public TFormNoiseTexture {
public:
    // m_contrast is already initialised when the body runs, so its row stands above those of the
    // tile.
    explicit TFormCloud(const SFilterRun& run) : TFormNoiseTexture(run, "云状") { addTile({m_contrast}); }

    TFilterParams currentParams() const override { return noise(m_contrast.getKnobValue()); }

private:
    // The filter gets the knob's whole number; only the text is divided, so 35 reads as 3.5. The
    // rock dialog has the same range but divides by 100.
    TMyTrackBar& m_contrast = addBar(form(), "对比", {0, 100}, SFltCloud().contrast, fractionText(10, 1));
};

class TFormRock : public TFormNoiseTexture {
public:
    explicit TFormRock(const SFilterRun& run) : TFormNoiseTexture(run, "岩石") {
        // Another range reuses the noise, which is quick enough to follow the pointer.
        connect(&m_range, &TMyTrackBar::dragged, this, &TFormRock::updatePreview);
        addTile({m_contrast, m_range});
    }

    TFilterParams currentParams() const override {
        return SFltRock{noise(m_contrast.getKnobValue()), m_range.getKnobValue()};
    }

private:
    TMyTrackBar& m_contrast = addBar(form(), "对比", {0, 100}, SFltRock().noise.contrast, fractionText(100, 2));
    TMyTrackBar& m_range = addBar(form(), "渗透", {0, 100}, SFltRock().range);
};

} // namespace

TAcceptedParams runTile(const SFilterRun& run) {
    return TFormTile(run).execute();
}

TAcceptedParams runCloud(const SFilterRun& run) {
    return TFormCloud(run).execute();
}

TAcceptedParams runRock(const SFilterRun& run) {
    return TFormRock(run).execute();
}

} // namespace pictarelle
