// The gradient map dialog, in which a gradation is picked from the program's set.
#include "engine/workspace/painting/resource_sets.h"
#include "engine/workspace/workspace.h"
#include "ui/controls/frame.h"
#include "ui/controls/hints.h"
#include "ui/controls/state_actions.h"
#include "ui/filters/base/form_filter.h"
#include "ui/filters/filter_dialogs.h"
#include "ui/sets/gradation/grad_list_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>

namespace pictarelle {
namespace {

struct SStyleWords {
    const char* caption;
    const char* hint;
};

// This dialog's words for the list view's display styles, in their order.
constexpr SStyleWords kStyleWords[] = {
    {"图示显示(小)", "|显示小的图示"},
    {"图示显示(标准)", "|显示标准的图示"},
    {"图示显示(大)", "|显示大的图示"},
    {"列表显示(小)", "|显示小的图示和文字"},
    {"列表显示(标准)", "|显示标准的图示和文字"},
    {"列表显示(大)", "|显示大的图示和文字"},
    {"文字显示", "|以文字显示"},
};

class TFormGradientMap4 : public TFormFilter {
public:
    explicit TFormGradientMap4(const SFilterRun& run);

    TFilterParams currentParams() const override {
        return SFltGradientMap{.stops = m_view.gradations().workStops(), .reverse = m_reverse.isChecked()};
    }

private:
    CGradListView& addView(IFrame& frame);
    void copyGradations(const CGradMngr& program);
    void addStyleMenu();

    CGradListView& m_view;
    QCheckBox& m_reverse = form().addCheck("反转(&R)");
    CStateActions m_actions;
};

TFormGradientMap4::TFormGradientMap4(const SFilterRun& run)
    : TFormFilter(run, "渐层对应", {.framed = true}), m_view(addView(run.frame)) {
    copyGradations(run.frame.workspace().sets().gradations);
    addStyleMenu();
    connect(&m_view, &CToolListView::itemPicked, this, &TFormGradientMap4::updatePreview);
    // The first gradation is shown in the window also while the Preview box is clear.
    showPreview();
}

CGradListView& TFormGradientMap4::addView(IFrame& frame) {
    constexpr int kViewHeight = 123;
    auto& view = *new CGradListView(frame);
    auto* label = new QLabel("渐层(&G)");
    view.setEditable(false);
    view.setFixedSize(view.minimumWidth(), kViewHeight);
    form().addWide(*label);
    form().addWide(view, Qt::AlignHCenter);
    label->setBuddy(&view);
    return view;
}

// The view has a set of its own, so that picking here leaves the gradation that the user paints with alone.
void TFormGradientMap4::copyGradations(const CGradMngr& program) {
    for (int index = program.pinnedCount(); index < program.count(); ++index)
        m_view.gradations().addItem(program.getItem(index)->clone());
    m_view.model().selectItem(std::max(program.curIndex(), 0));
}

void TFormGradientMap4::addStyleMenu() {
    auto& menu = *new QMenu(this);
    m_view.addStyleActions(m_actions, menu);
    const QList<QAction*> actions = menu.actions();
    for (int i = 0; i < std::ssize(kStyleWords); ++i) {
        actions[i]->setText(kStyleWords[i].caption);
        setHint(*actions[i], kStyleWords[i].hint);
    }
    m_view.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_view, &QWidget::customContextMenuRequested, &menu,
            [this, &menu](QPoint point) { menu.popup(m_view.mapToGlobal(point)); });
}

} // namespace

TAcceptedParams runGradientMap4(const SFilterRun& run) {
    return TFormGradientMap4(run).execute();
}

} // namespace pictarelle
