#pragma once

#include "platform/Prompts.h"

namespace quiv {

// The interactive implementation: a QMessageBox on the GUI thread. A question
// raised on any other thread gets its default answer.
class MessageBoxPrompts : public Prompts {
public:
    PromptAnswer ask(const PromptRequest& request) override;
};

} // namespace quiv
