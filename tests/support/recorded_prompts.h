// Stands in for the user: keeps what the engine says, and answers its questions as told.
#pragma once

#include "engine/document/user_prompts.h"

#include <functional>
#include <string>
#include <vector>

namespace pictarelle {

class CRecordedPrompts : public IUserPrompts {
public:
    void showWarning(std::string_view text) override {
        if (whileWarned) whileWarned();
        warnings.emplace_back(text);
    }
    bool askOkCancel(std::string_view text) override {
        questions.emplace_back(text);
        return answer;
    }
    void beginBusy() override { ++busyDepth; }
    void endBusy() override { --busyDepth; }

    std::vector<std::string> warnings;
    std::vector<std::string> questions;
    bool answer = true;
    int busyDepth = 0;
    // Looks around while a warning is on the screen.
    std::function<void()> whileWarned;
};

} // namespace pictarelle
