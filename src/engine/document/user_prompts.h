// How the engine speaks to whoever is using it: warnings, questions, progress and the busy cursor.
// Windows show boxes; automatic runs write to standard error; tests keep a list.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace pictarelle {

// The progress of one long piece of work. It is on show for as long as the object lives.
class IProgress {
public:
    virtual ~IProgress() = default;

    virtual void setTitleLine(std::string_view text) = 0;
    virtual void setMessage(std::string_view text) = 0;
    virtual void setRange(int maximum, int position) = 0;
    virtual void advance(int steps) = 0;
};

// Texts are UTF-8, with '\r' between lines.
class IUserPrompts {
public:
    virtual ~IUserPrompts() = default;

    virtual void showWarning(std::string_view text) = 0;
    // A warning that the user answers with OK (true) or Cancel.
    virtual bool askOkCancel(std::string_view text) = 0;
    // Never null. Unless overridden, it shows nothing.
    virtual std::unique_ptr<IProgress> openProgress(int maximum, std::string_view titleLine, std::string_view message);

    // Runs `work` and returns when it has ended: a file's reading or writing, which may take long. Windows run it on a
    // thread of its own and go on painting meanwhile, holding the user's input and the work of their clock until it
    // ends. The work may use these prompts from there, but must touch nothing that the interface thread may touch
    // meanwhile. Unless overridden, it runs here.
    virtual void runAside(const std::function<void()>& work) { work(); }

    // Called in pairs, which nest. Use CBusyCursor.
    virtual void beginBusy() {}
    virtual void endBusy() {}
};

// Shows the busy cursor for as long as it lives.
class CBusyCursor {
public:
    explicit CBusyCursor(IUserPrompts& prompts) : m_prompts(prompts) { m_prompts.beginBusy(); }
    ~CBusyCursor() { m_prompts.endBusy(); }
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;

private:
    IUserPrompts& m_prompts;
};

void reportCommandNoMemory(IUserPrompts& prompts);
// The general failure warning, then the exception's own message.
void reportCommandException(IUserPrompts& prompts, std::string_view exceptionMessage);

} // namespace pictarelle
