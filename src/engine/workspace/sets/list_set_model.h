// The set model over a list of pen methods, pen shapes, gradations or tones.
#pragma once

#include "engine/workspace/sets/set_model.h"

#include <memory>

namespace pictarelle {

template <class List> class CListSetModel final : public CSetModel {
public:
    CListSetModel(CWorkspace& workspace, eSetScope scope);
    ~CListSetModel() override;

    // After editing it, call markChanged() or notify().
    List& list() const { return m_list; }

    int count() const override;
    int curIndex() const override;
    std::string itemName(int index) const override;
    int pinnedCount() const override;

    SSetReadResult readFile(const std::string& path, eSetLoad mode) override;
    eStatus writeFile(const std::string& path) const override;
    void addDefaults() override;

private:
    void select(int index) override;
    bool insertCopy(const CSetModel& source, int sourceIndex, int index) override;
    void erase(int index) override;
    void exchange(int first, int second) override;
    bool rename(int index, std::string name) override;
    void sort(const TNameOrder& less) override;

    std::unique_ptr<List> m_ownList;
    List& m_list;
};

using CPenMethodSetModel = CListSetModel<CPenMethodMngr>;
using CPenShapeSetModel = CListSetModel<CPenShapeMngr>;
// The fixed entry of a private set is a copy of the program's. Either keeps its colours and settings through a load.
using CGradSetModel = CListSetModel<CGradMngr>;
using CToneSetModel = CListSetModel<CToneMngr>;

} // namespace pictarelle
