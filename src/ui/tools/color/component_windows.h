// The RGB and HSV windows: a bar and a field for each of a colour's three components.
#pragma once

#include "engine/workspace/changes.h"
#include "ui/controls/windows/tool_window.h"

#include <QGradientStops>

#include <array>

class QLineEdit;

namespace pictarelle {

class CColorMngr;
class IFrame;
class TMyTrackBar;
// A scoped enum can be passed by value without its definition, so the colour manager's header is
// not needed here.
enum class eColorSource;

// A subclass supplies the numbers and ramps, and this class does the rest. Rows are known by an
// index from 0 to kComponents - 1, which is not checked.
class TComponentWindow : public TToolWindow {
public:
    static constexpr int kComponents = 3;

    TMyTrackBar& bar(int index) const { return *m_bars[index]; }
    QLineEdit& edit(int index) const { return *m_edits[index]; }

    void placeDefault() override;

protected:
    struct SModel {
        eToolWindow id;
        // One for each component.
        const char* letters;
        // The largest value of each component; the smallest is 0. Both the bar's range and the
        // limit on typed numbers come from it.
        std::array<int, kComponents> maximum;
    };

    TComponentWindow(IFrame& frame, const SModel& model);

    // In the whole units that the number field shows.
    virtual int component(int index) const = 0;
    // Typed numbers are cut to the maximum before they get here, so a subclass does not limit
    // them.
    virtual void setComponent(int index, int value, eColorSource source) = 0;
    virtual QGradientStops rampOf(int index) const = 0;

    IFrame& frame() const { return m_frame; }
    CColorMngr& colors() const;

    void showEvent(QShowEvent*) override { showColor(); }

private:
    void addRow(int index, char letter, int maximum);
    void showColor();

    IFrame& m_frame;
    // The window owns the bars and fields as their Qt parent; these pointers only find them by
    // row.
    std::array<TMyTrackBar*, kComponents> m_bars{};
    std::array<QLineEdit*, kComponents> m_edits{};
    CSubscription m_subscription;
};

class TRgbWindow : public TComponentWindow {
public:
    explicit TRgbWindow(IFrame& frame);

protected:
    int component(int index) const override;
    void setComponent(int index, int value, eColorSource source) override;
    QGradientStops rampOf(int index) const override;
};

class THsvWindow : public TComponentWindow {
public:
    explicit THsvWindow(IFrame& frame);

protected:
    int component(int index) const override;
    void setComponent(int index, int value, eColorSource source) override;
    QGradientStops rampOf(int index) const override;
};

} // namespace pictarelle
