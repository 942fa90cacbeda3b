/*
 * Asks for a new size on two tabs, one in pixels and one in percent of the source. While the
 * aspect is fixed, an edit of one field makes follow() set the other field on the same tab, and
 * the tabs do not affect each other. On acceptance the tab in front alone is read and turned into
 * pixels, and newSize() gives the source size until that succeeds.
 */
#include "ui/dialogs/document/reso_window.h"

#include "engine/document/picture_state.h"
#include "ui/controls/dialog/number_checks.h"
#include "ui/controls/dialog/tab_page.h"
#include "ui/controls/values/spin_edit.h"

#include <QCheckBox>
#include <QScopedValueRollback>

namespace pictarelle {
namespace {

constexpr SRange kSides{8, kMaxCanvasSide};
constexpr int kWholePercent = 100, kLeastPercent = 2, kMostPercent = 1600;

// Needs a field that holds a number, so checkRequired has to run first.
bool checkPercent(CSpinEdit& field, const QString& word, int sourceSide) {
    // The upper limit is rounded down, so the scaled side cannot exceed kMaxCanvasSide. For a
    // source side of 50 it is twice kMaxCanvasSide, in percent.
    const SRange range{kLeastPercent, kMaxCanvasSide * kWholePercent / sourceSide};
    if (rangeContains(range, *field.typedValue())) return true;
    return refuseField(field,
                       outOfRangeText(word, QString::number(range.low) + u'%', QString::number(range.high) + u'%'));
}

} // namespace

TResoWindow::TResoWindow(QWidget* owner, const QString& caption, const QString& name, SSize source)
    : TDialog(caption + " - " + name + QString::asprintf("  w%04d x h%04d", source.width, source.height), owner),
      m_source(source), m_result(source), m_tabs(new QTabWidget) {
    constexpr int kRoomForCaption = 260;
    m_tabs->setMinimumWidth(kRoomForCaption);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    form().addWide(*m_tabs);
    m_pixels = addPage("像素(&X)", "像素", kMaxCanvasSide, source);
    // The shown values double as the proportion, so 100 to 100 keeps both percentages equal.
    m_percent = addPage("%(&c)", "%", kMostPercent, {kWholePercent, kWholePercent});
    m_checkFixed = &form().addCheck("固定画面纵横比(&P)", true);
    connect(m_checkFixed, &QCheckBox::toggled, this, [this] {
        // Once the box is ticked again, the widths stand and the heights are fitted to them.
        for (const SPage& page : {m_pixels, m_percent}) follow(*page.width, page);
    });
}

TResoWindow::SPage TResoWindow::addPage(const QString& caption, const QString& unit, int max, SSize shown) {
    CFormGrid& rows = addTabPage(*m_tabs, caption);
    const SPage page{&rows.addSpinEdit("宽度(&W)", {1, max}, shown.width, unit),
                     &rows.addSpinEdit("高度(&H)", {1, max}, shown.height, unit), shown};
    // Connected after the fields have their values, since follow() reads m_checkFixed, which is
    // still null here. The lambda copies `page`, a local that ends with this call.
    for (CSpinEdit* field : {page.width, page.height})
        connect(field, &CSpinEdit::textChanged, this, [this, field, page] { follow(*field, page); });
    return page;
}

void TResoWindow::follow(CSpinEdit& changed, const SPage& page) {
    // Setting the partner field signals a change too. Without the guard rounding would alter the
    // typed number: at 300 x 200, a width of 100 gives a height of 66, which would turn the width
    // into 99.
    if (m_syncing || !changed.typedValue()) return;
    const QScopedValueRollback syncing(m_syncing, true);
    if (changed.typedValue() > changed.range().high) changed.setValue(changed.range().high);
    if (!m_checkFixed->isChecked()) return;
    const auto [across, down] = page.proportion;
    if (&changed == page.width)
        page.height->setValue(changed.value() * down / across);
    else
        page.width->setValue(changed.value() * across / down);
}

std::optional<SSize> TResoWindow::sizeInPixels() const {
    if (!checkRequired(*m_pixels.width, "宽度") || !checkRequired(*m_pixels.height, "高度")) return std::nullopt;
    return SSize{m_pixels.width->value(), m_pixels.height->value()};
}

std::optional<SSize> TResoWindow::sizeFromPercent() const {
    CSpinEdit &across = *m_percent.width, &down = *m_percent.height;
    if (!checkRequired(across, "宽度%") || !checkRequired(down, "高度%") ||
        !checkPercent(across, "宽度", m_source.width) || !checkPercent(down, "高度", m_source.height))
        return std::nullopt;
    // Fractions of a pixel are dropped: 33% of 50 gives 16.
    return SSize{across.value() * m_source.width / kWholePercent, down.value() * m_source.height / kWholePercent};
}

bool TResoWindow::validate() {
    const bool inPixels = m_tabs->currentIndex() == 0;
    const std::optional<SSize> size = inPixels ? sizeInPixels() : sizeFromPercent();
    if (!size) return false;
    const SPage& page = inPixels ? m_pixels : m_percent;
    // The pixel limits hold for both tabs. 2% passes as a percentage, but of a side of 100 it
    // leaves 2 pixels, below the least side of 8, and is refused.
    for (const auto& [field, side] : {std::pair(page.width, size->width), {page.height, size->height}})
        if (!rangeContains(kSides, side)) return refuseField(*field, outOfRangeText("尺寸", kSides));
    m_result = *size;
    return true;
}

void TResoWindow::accept() {
    if (validate()) TDialog::accept();
}

} // namespace pictarelle
