// A set of any kind as its windows edit it: the rules for selecting, copying, moving and deleting items, and the mark
// of unsaved changes. An adapter for each kind of list supplies the few steps that depend on the item.
#pragma once

#include "engine/paint/sets/set_files.h"
#include "engine/workspace/sets/set_kind.h"

#include <functional>
#include <string_view>

namespace pictarelle {

class CWorkspace;

enum class eSetScope {
    Program, // The set that the user paints from. Any number of models may stand for it at once.
    Private, // A set of the model's own, which starts without items.
};

using TNameOrder = std::function<bool(const std::string&, const std::string&)>;

// Every edit answers whether it was done. One that was marks the set as changed and tells the listeners.
class CSetModel {
public:
    virtual ~CSetModel() = default;
    CSetModel(const CSetModel&) = delete;
    CSetModel& operator=(const CSetModel&) = delete;

    CWorkspace& workspace() const { return m_workspace; }
    const SSetKind& kind() const { return m_kind; }
    // A change with an index says that this item was selected or looks different, and that no other does.
    [[nodiscard]] CSubscription subscribe(TChangeListener listener);

    virtual int count() const = 0;
    // -1 when there is none.
    virtual int curIndex() const = 0;
    // Empty for an invalid index.
    virtual std::string itemName(int index) const = 0;
    // Leading items that are never edited, moved, copied or saved, and that nothing is put before.
    virtual int pinnedCount() const { return 0; }
    bool isValidIndex(int index) const { return index >= 0 && index < count(); }
    bool isPinned(int index) const { return index >= 0 && index < pinnedCount(); }
    bool isMovable(int index) const { return index >= pinnedCount() && index < count(); }
    bool hasItemsToSave() const { return count() > pinnedCount(); }

    const std::string& filePath() const { return m_file.path; }
    bool isChanged() const { return m_file.changed; }
    void setFileState(SSetFileState state);
    // For whoever edits the list itself: the first after a change that is worth saving, the second after any other.
    void markChanged();
    void notify(int onlyIndex = -1);

    // False for an invalid index. The current item can be selected again, which renews its working copy.
    bool selectItem(int index);
    // The current item stays the current one unless it is the one to go.
    bool deleteItem(int index);
    // A copy becomes the current item of its set. It goes before the index, or to the end when that is no item.
    bool duplicateCurrent() { return insertCopyOfCurrent(count()); }
    bool insertCopyOfCurrent(int index) { return copyCurrentTo(*this, index); }
    bool canCopyCurrentTo(const CSetModel& target, int index) const;
    bool copyCurrentTo(CSetModel& target, int index) const;
    bool swapCurrentWith(int index);
    // The index is that of a gap between items, 0..count().
    bool moveCurrentTo(int index);
    bool overwriteWithCurrent(int index);
    // False also when the item has that name already.
    bool setItemName(int index, std::string name);
    // The current index keeps its number.
    void sortByName(const TNameOrder& less);

    // The steps of the file flow, which leave the file's state alone and tell no listener. Unless an item could be
    // read, the set is as it was.
    virtual SSetReadResult readFile(const std::string& path, eSetLoad mode) = 0;
    [[nodiscard]] virtual eStatus writeFile(const std::string& path) const = 0;
    virtual void addDefaults() = 0;
    // Says nothing for 0.
    void warnOfLostItems(int lost, std::string_view word) const;

protected:
    CSetModel(CWorkspace& workspace, eSetKind kind, eSetScope scope);

private:
    // The indices are valid. The source is of this kind, and may be this model.
    virtual void select(int index) = 0;
    virtual bool insertCopy(const CSetModel& source, int sourceIndex, int index) = 0;
    virtual void erase(int index) = 0;
    virtual void exchange(int first, int second) = 0;
    // NOLINTNEXTLINE(performance-unnecessary-value-param): overriders keep the name.
    virtual bool rename(int /*index*/, std::string /*name*/) { return false; }
    virtual void sort(const TNameOrder& /*less*/) {}

    CWorkspace& m_workspace;
    const SSetKind& m_kind;
    CChangeNotifier m_ownChanges;
    CChangeNotifier& m_changes;
    SSetFileState m_ownFile;
    SSetFileState& m_file;
};

} // namespace pictarelle
