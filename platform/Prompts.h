#pragma once

#include <QString>

#include <deque>
#include <memory>
#include <vector>

namespace quiv {

// Every question the program puts to the user goes through one Prompts object,
// so that tests can answer them from a script and no widget is ever created
// off the GUI thread.

enum class PromptIcon { None, Information, Warning, Error, Question };

// YesNoAll and OkAll add a button "All": yes (or OK) for this one and every
// further question of the same operation.
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel, YesNoAll, OkAll };

enum class PromptAnswer { Ok, Cancel, Yes, No, Abort, Retry, Ignore, All };

struct PromptRequest {
    QString caption;
    QString text;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
    PromptAnswer defaultAnswer = PromptAnswer::Ok;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual PromptAnswer ask(const PromptRequest& request) = 0;
};

// The answer a prompt gives when nobody can be asked: its default button.
PromptAnswer defaultAnswerOf(const PromptRequest& request) noexcept;

// The process-wide prompt object. Until one is installed, every question is
// answered with its default button.
Prompts& prompts();
void installPrompts(std::unique_ptr<Prompts> replacement);

// Convenience for the common cases.
PromptAnswer ask(const QString& caption, const QString& text, PromptIcon icon,
                 PromptButtons buttons, PromptAnswer defaultAnswer);
void tell(const QString& caption, const QString& text, PromptIcon icon = PromptIcon::Information);

// Answers from a queue and records every request; once the queue is empty each
// request gets its default answer.
class ScriptedPrompts : public Prompts {
public:
    PromptAnswer ask(const PromptRequest& request) override;

    void queue(PromptAnswer answer) { answers_.push_back(answer); }
    const std::vector<PromptRequest>& asked() const { return asked_; }

private:
    std::deque<PromptAnswer> answers_;
    std::vector<PromptRequest> asked_;
};

// Installs a ScriptedPrompts for the lifetime of the guard and restores the
// default afterwards.
class ScopedScriptedPrompts {
public:
    ScopedScriptedPrompts();
    ~ScopedScriptedPrompts();
    ScopedScriptedPrompts(const ScopedScriptedPrompts&) = delete;
    ScopedScriptedPrompts& operator=(const ScopedScriptedPrompts&) = delete;

    ScriptedPrompts& script() { return *script_; }

private:
    ScriptedPrompts* script_;
};

} // namespace quiv
