/*
 * Holds the one object that answers the program's questions and passes each request from the free
 * functions ask() and tell() to it; nothing here locks that object, so it must not be replaced
 * while another thread is asking.
 */
#include "platform/Prompts.h"

namespace quiv {
namespace {

class DefaultPrompts : public Prompts {
public:
    PromptAnswer ask(const PromptRequest& request) override { return defaultAnswerOf(request); }
};

std::unique_ptr<Prompts>& current()
{
    static std::unique_ptr<Prompts> instance = std::make_unique<DefaultPrompts>();
    return instance;
}

} // namespace

PromptAnswer defaultAnswerOf(const PromptRequest& request) noexcept
{
    return request.defaultAnswer;
}

Prompts& prompts()
{
    return *current();
}

// The former object is destroyed here, so references from prompts() must not be kept across this
// call. Null brings the default answers back.
void installPrompts(std::unique_ptr<Prompts> replacement)
{
    current() = replacement ? std::move(replacement) : std::make_unique<DefaultPrompts>();
}

PromptAnswer ask(const QString& caption, const QString& text, PromptIcon icon,
                 PromptButtons buttons, PromptAnswer defaultAnswer)
{
    return prompts().ask(PromptRequest{caption, text, icon, buttons, defaultAnswer});
}

void tell(const QString& caption, const QString& text, PromptIcon icon)
{
    prompts().ask(PromptRequest{caption, text, icon, PromptButtons::Ok, PromptAnswer::Ok});
}

PromptAnswer ScriptedPrompts::ask(const PromptRequest& request)
{
    asked_.push_back(request);
    if (answers_.empty())
        return defaultAnswerOf(request);
    PromptAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

ScopedScriptedPrompts::ScopedScriptedPrompts()
{
    // The installed holder owns the script; script_ is valid only while it stays installed.
    auto owned = std::make_unique<ScriptedPrompts>();
    script_ = owned.get();
    installPrompts(std::move(owned));
}

ScopedScriptedPrompts::~ScopedScriptedPrompts()
{
    installPrompts(nullptr);
}

} // namespace quiv
