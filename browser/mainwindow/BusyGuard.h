#pragma once

namespace quiv {

// Whoever can be busy: the main window while one of its tool commands runs.
class BusyTarget {
public:
    virtual void enterBusyState() = 0;
    virtual void leaveBusyState() = 0;

protected:
    ~BusyTarget() = default;
};

// Enters the busy state for the lifetime of a command and leaves it however
// the command ends, so the keyboard and hand-overs never stay dead after a
// failure. A command that hands its work to a deferred run calls handOver():
// the deferred run then leaves the busy state itself.
class BusyGuard {
public:
    explicit BusyGuard(BusyTarget& target) : target_(&target) { target_->enterBusyState(); }
    ~BusyGuard()
    {
        if (target_)
            target_->leaveBusyState();
    }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    void handOver() noexcept { target_ = nullptr; }

private:
    BusyTarget* target_;
};

} // namespace quiv
