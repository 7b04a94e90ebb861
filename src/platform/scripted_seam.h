// Base of the test scripts and hooks that stand in for a service, cut into a course or change
// where and how the program works (message boxes, file dialogs, shell launches, an upgrade ended
// midway, a lock file denied, the lock's place, the keys' scope, named part files, folder syncs
// noted, real dialogs offscreen): while an object lives it is the current one, for the scope it is
// made in; they nest, and destroying one restores the one before. One is made and destroyed on the
// thread of the test, never while another thread may read it: a course run on a thread of its own
// is started after its hooks were made and has ended before they go.
#pragma once

namespace xylp {

template <class Derived>
class ScriptedSeam {
public:
    ScriptedSeam(const ScriptedSeam&) = delete;
    ScriptedSeam& operator=(const ScriptedSeam&) = delete;

    // The newest living script, or nullptr when the real service runs.
    static Derived* current() { return current_; }

protected:
    ScriptedSeam() : previous_(current_) { current_ = static_cast<Derived*>(this); }
    ~ScriptedSeam() { current_ = previous_; }

private:
    Derived* previous_;
    static inline Derived* current_ = nullptr;
};

}  // namespace xylp
