// What a long export of the current list reports to the window showing its progress.
#pragma once

namespace quiv {

// The export steps the bar once per item and stops early once the user has
// asked it to; the window behind it processes pending events in step().
class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    virtual void step() = 0;
    virtual bool stopRequested() const = 0;
};

// How an export of the current list ended.
enum class ExportOutcome { Done, Cancelled, Failed };

} // namespace quiv
