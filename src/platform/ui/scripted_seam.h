// Base of the test scripts that stand in for a platform service (message boxes, file dialogs,
// shell launches): while an object lives it is the service's current script; scripts nest, and
// destroying one restores the one before.
#pragma once

#include <QGuiApplication>

namespace xylp {

// A test that needs a real dialog open (to see what happens while one is) lets the dialogs show on
// the offscreen platform while one of these lives.
class RealDialogs {
public:
    RealDialogs() { ++count(); }
    ~RealDialogs() { --count(); }
    RealDialogs(const RealDialogs&) = delete;
    RealDialogs& operator=(const RealDialogs&) = delete;
    static int& count()
    {
        static int living = 0;
        return living;
    }
};

// The offscreen platform (tests, headless runs) has no one to press a button: an unscripted
// dialog there answers at once instead of blocking the run.
inline bool noUserToAnswer()
{
    return RealDialogs::count() == 0 && QGuiApplication::platformName() == QLatin1String("offscreen");
}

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
