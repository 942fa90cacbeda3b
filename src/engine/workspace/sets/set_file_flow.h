// Loading and saving a set, with every dialog, question and warning on the way: as a set window does it for the
// program's set, and as a pane of the file editor does it for a private one.
#pragma once

#include "engine/workspace/sets/set_model.h"

namespace pictarelle {

class IWorkspacePrompts;
struct SSetFileRequest;

enum class eFileOutcome { Done, Cancelled, Failed };

// A load counts as done when any item was read, even if a warning was shown. One that fails, and a save that fails,
// leave the set, its file name and its changed mark as they were.
class CSetFileFlow {
public:
    explicit CSetFileFlow(CSetModel& model) : m_model(model) {}

protected:
    bool isPalette() const { return m_model.kind().family == eSetFamily::Palette; }
    bool hasUnsavedItems() const { return m_model.isChanged() && m_model.hasItemsToSave(); }
    IWorkspacePrompts& prompts() const;
    std::string& folderSetting() const;
    std::string& startFileSetting() const;
    // Falls back on the default file in that folder, and answers whether the setting now names a file that exists.
    bool findStartFile(const std::string& defaultFolder) const;
    // A file refused for its size is named.
    void warnOfReadFailure(eStatus status, const std::string& path) const;
    void warnOfWriteFailure(int code) const;
    // Says what lies there instead, such as a folder. A missing file is left to the reader's own warning.
    bool refuseNonFile(const std::string& path) const;

    CSetModel& m_model;
};

class CWindowSetFiles : public CSetFileFlow {
public:
    using CSetFileFlow::CSetFileFlow;

    // The file that the settings name, else the default file, else the built-in items stay. A palette's default file
    // is written when there is none.
    bool loadStartSet();
    // Asks for the file. The palette and the pen sets first ask about unsaved changes that a load would replace.
    eFileOutcome openSet(eSetLoad mode);
    // The file becomes the set's own, also when it is appended.
    bool loadSet(const std::string& path, eSetLoad mode);

    eFileOutcome saveSetAs();
    bool saveSet(const std::string& path);
    bool canOverwrite() const;
    // Saves to the set's own file, and says so in the status bar.
    bool overwriteSet();

    // Offers to save unsaved changes; false when the user cancels or the write fails. Leaving the save dialog cancels
    // for the pen sets only.
    bool querySave();

    // Runs before every write, for what a window keeps outside its list.
    std::function<void()> beforeSave;
    // Runs after every write that has succeeded.
    std::function<void()> afterSave;

private:
    bool loadStartPalette();
    bool read(const std::string& path, eSetLoad mode, bool warn);
};

class CEditorSetFiles : public CSetFileFlow {
public:
    using CSetFileFlow::CSetFileFlow;

    // No file can be opened or saved under the name, in any letter case, of the other pane's file.
    void setOtherPane(const CSetModel* other) { m_otherPane = other; }

    // The file of the program's set, else the one that the settings name, else the default file. When none can be
    // loaded, the answer is false and any set but a palette gets the built-in items.
    bool loadDefault();
    bool openFileDialog(eSetLoad mode);
    bool loadFile(const std::string& path, eSetLoad mode);
    bool revert();

    bool saveAsDialog();
    bool saveFile(const std::string& path);

    // Both are true when the changes are saved or may be lost.
    bool querySaveOnClose();
    bool queryDiscardBeforeLoad();

    // The file's name, or words that say there is none.
    std::string displayName() const;

private:
    bool writeDefaultPalette();
    SSetFileRequest fileRequest() const;
    bool refuseOtherPanesFile(const std::string& path) const;
    void adoptFile(const std::string& path);

    const CSetModel* m_otherPane = nullptr;
};

} // namespace pictarelle
