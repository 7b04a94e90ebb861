// Base of the test scripts and hooks that stand in for a service or cut into a course (message
// boxes, file dialogs, shell launches, an upgrade ended midway, a lock file denied): while an
// object lives it is the current one; they nest, and destroying one restores the one before. The
// current one is read safely from any thread (a course runs off the window's thread); it is made
// and destroyed on the thread of the test.
#pragma once

#include <atomic>

namespace xylp {

template <class Derived>
class ScriptedSeam {
public:
    ScriptedSeam(const ScriptedSeam&) = delete;
    ScriptedSeam& operator=(const ScriptedSeam&) = delete;

    // The newest living script, or nullptr when the real service runs.
    static Derived* current() { return current_.load(); }

protected:
    ScriptedSeam() : previous_(current_.load()) { current_.store(static_cast<Derived*>(this)); }
    ~ScriptedSeam() { current_.store(previous_); }

private:
    Derived* previous_;
    static inline std::atomic<Derived*> current_ = nullptr;
};

}  // namespace xylp
