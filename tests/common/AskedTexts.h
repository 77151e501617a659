#pragma once

#include "platform/Prompts.h"

#include <QStringList>

namespace quiv::test {

// The texts of every question and message put to the scripted prompts, in order.
inline QStringList askedTexts(ScopedScriptedPrompts& prompts)
{
    QStringList texts;
    for (const PromptRequest& request : prompts.script().asked())
        texts << request.text;
    return texts;
}

} // namespace quiv::test
