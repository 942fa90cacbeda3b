/*
 * Gives prompts a progress object whose calls do nothing, so that callers can report progress
 * without testing for null, and words the warnings for a command that failed, which go out through
 * showWarning.
 */
#include "engine/document/user_prompts.h"

namespace pictarelle {
namespace {

class CSilentProgress final : public IProgress {
public:
    void setTitleLine(std::string_view) override {}
    void setMessage(std::string_view) override {}
    void setRange(int, int) override {}
    void advance(int) override {}
};

} // namespace

std::unique_ptr<IProgress> IUserPrompts::openProgress(int, std::string_view, std::string_view) {
    return std::make_unique<CSilentProgress>();
}

void reportCommandNoMemory(IUserPrompts& prompts) {
    prompts.showWarning("因为内存不足所以不能执行！");
}

void reportCommandException(IUserPrompts& prompts, std::string_view exceptionMessage) {
    prompts.showWarning("因为发生意外所以不能执行！");
    prompts.showWarning(exceptionMessage);
}

} // namespace pictarelle
