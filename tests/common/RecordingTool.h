// A fake desktop tool for PATH that records how it was called, and the calls it recorded.
#pragma once

#include "common/TestSupport.h"

#include <QFile>
#include <QList>
#include <QStringList>

namespace quiv::test {

// Records each call as one line of the file $FAKE_LOG: the program's name and
// its arguments, separated by tabs. A "writable" question is answered true, an
// Xfce property listing (-c CHANNEL -l) prints $FAKE_XFCE_PROPERTIES, and with
// $FAKE_FAIL set the tool fails.
inline constexpr const char* kRecordingTool =
    "#!/bin/sh\n"
    "{ printf '%s' \"$(basename \"$0\")\"; for a in \"$@\"; do printf '\\t%s' \"$a\"; done;"
    " printf '\\n'; } >> \"$FAKE_LOG\"\n"
    "[ \"$1\" = writable ] && echo true\n"
    "[ \"$1\" = -c ] && [ \"$3\" = -l ] && printf '%s' \"$FAKE_XFCE_PROPERTIES\"\n"
    "[ -n \"$FAKE_FAIL\" ] && exit 1\n"
    "exit 0\n";

// The calls a recording tool wrote into log, each as its program and arguments.
inline QList<QStringList> recordedCalls(const QString& log)
{
    QList<QStringList> calls;
    if (QFile::exists(log))
        for (const QString& line : QString::fromUtf8(readFile(log)).split('\n', Qt::SkipEmptyParts))
            calls.append(line.split('\t'));
    return calls;
}

} // namespace quiv::test
