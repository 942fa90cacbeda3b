// The zoomable preview inside a dialog of the newer family. It filters only the part that it shows.
#pragma once

#include "engine/filters/filter_params.h"
#include "ui/controls/preview_frame.h"

namespace pictarelle {

class CFlt4Core;

class TPreviewFilter : public TPreviewFrame {
public:
    explicit TPreviewFilter(const CFlt4Core& core) : m_core(core) {}

    // The first call also centres the view on what the filter changes.
    void setFilter(const TFilterParams& params);

protected:
    TMTC sourceImage(const SRect& area) override;

private:
    const CFlt4Core& m_core;
    std::optional<TFilterParams> m_params;
};

} // namespace pictarelle
