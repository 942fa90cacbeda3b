/*
 * Finds the stored pens of an earlier edition by its number and turns them into a new set file of
 * pen methods. The edition table gives a name and a program, from which the settings key is built;
 * the pens are read below that key, converted into a private set and saved where the user chose.
 * If the edition is unknown or the user chooses no file, the conversion ends before anything is
 * changed.
 */
#include "engine/workspace/pens/old_editions.h"

#include "engine/io/paths.h"
#include "engine/io/settings_store.h"
#include "engine/paint/method/pen_method_mngr.h"
#include "engine/workspace/pens/pen_slots.h"
#include "engine/workspace/sets/list_set_model.h"
#include "engine/workspace/sets/set_file_dialogs.h"
#include "engine/workspace/sets/set_file_flow.h"
#include "engine/workspace/settings/app_profile.h"
#include "engine/workspace/workspace.h"

namespace pictarelle {
namespace {

struct SEdition {
    const char* name;
    const char* program;
};

// The name is offered for the new file, the program ends the settings key. pT2 and stcg2 share a
// program, so they read the same pens and differ only in the name.
constexpr SEdition kPt2{"pT2", "Pictarelle2"}, kStcg2{"stcg2", "Pictarelle2"};
constexpr SEdition kPt3{"pT3", "Pictarelle3"}, kPt3L{"pT3L", "Pictarelle3 Lumo"};
constexpr SEdition kStcg3{"stcg3", "STRIPORA3"}, kStcg3L{"stcg3L", "STRIPORA3 Lumo"};
constexpr SEdition kPt4{"pT4", "Pictarelle4"}, kPt4L{"pT4L", "Pictarelle4 Lumo"};
constexpr SEdition kStcg4{"stcg4", "STRIPORA4"}, kStcg4L{"stcg4L", "STRIPORA4 Lumo"};

// By number.
constexpr std::array<const SEdition*, 20> kEditions{
    &kPt2,   &kPt2,    &kStcg2, &kStcg2, &kStcg2, &kPt3, &kPt3L, &kPt3,   &kPt3L,   &kStcg3,
    &kStcg3, &kStcg3L, nullptr, &kPt4,   &kPt4L,  &kPt4, &kPt4L, &kStcg4, &kStcg4L, &kStcg4,
};

// Several numbers can mean one edition: 0 and 1 both give pT2. Number 12 has an empty place in the
// table and gives null, as do -1 and 20, which lie outside it.
const SEdition* findEdition(int number) {
    return number >= 0 && number < std::ssize(kEditions) ? kEditions[number] : nullptr;
}

void addOldPens(CPenMethodMngr& list, const ISettingsStore& store, const std::string& root, ePenType kind) {
    for (int setting = 1; setting <= CPenSlots::kSettingCount; ++setting) {
        // Stored settings are counted from 1. The key is dereferenced unchecked, so the kind and
        // the setting must be ones that makePenSettingKey accepts.
        const auto old = readPenSettingRecord(store, *makePenSettingKey(kind, setting, root));
        if (!old) continue;
        // The name keeps the stored number, so if only settings 1 and 3 exist, the methods are the
        // caption with 1 and with 3.
        list.addFromRecord(convertOldPenSetting(kind, *old), convertOldShapeParams(kind, *old),
                           std::string(getPenTypeCaption(kind)) + std::to_string(setting));
    }
}

} // namespace

std::optional<std::string> oldEditionName(int edition) {
    const SEdition* found = findEdition(edition);
    return found ? std::optional<std::string>(found->name) : std::nullopt;
}

std::optional<std::string> oldEditionKey(int edition) {
    const SEdition* found = findEdition(edition);
    return found ? std::optional(std::string("Software\\Meridanstudios\\") + found->program) : std::nullopt;
}

std::optional<std::string> oldEditionPenKey(int edition) {
    const std::optional<std::string> root = oldEditionKey(edition);
    return root ? std::optional(*root + "\\penSetting") : std::nullopt;
}

std::optional<int> oldEditionKeyCount(const ISettingsStore& store, int edition) {
    const std::optional<std::string> key = oldEditionPenKey(edition);
    // Nothing can come from either side: from an unknown edition here, or from countSubKeys
    // itself.
    return key ? store.countSubKeys(*key) : std::nullopt;
}

void convertOldPenSettings(CWorkspace& workspace, int edition) {
    const std::optional<std::string> root = oldEditionKey(edition);
    if (!root) return;
    // The name can be dereferenced because it comes from the same table lookup as the root, which
    // has just been found.
    const auto path = askSetFileToSave(workspace, {.kind = eSetKind::PenMethod, .name = *oldEditionName(edition)});
    if (!path) return;
    // The folder is remembered as soon as a file is chosen, even if no pen is then converted.
    workspace.profile().penPath = folderOf(*path);

    // The private scope keeps the old pens out of the set that the user is painting from.
    CPenMethodSetModel converted(workspace, eSetScope::Private);
    for (int number = 0; number < kPenTypeCount; ++number) {
        const auto kind = static_cast<ePenType>(number);
        if (kind != ePenType::Blur2) addOldPens(converted.list(), workspace.store(), *root, kind);
    }
    // The first method is selected before saving. If there is none to select, no file is written.
    if (converted.selectItem(0)) CWindowSetFiles(converted).saveSet(*path);
}

} // namespace pictarelle
