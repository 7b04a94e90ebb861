// The test scripts that stand in for a platform service (message boxes, file dialogs, shell
// launches) are ScriptedSeams (platform/scripted_seam.h); here what a script needs of the screen.
#pragma once

#include "platform/scripted_seam.h"

#include <QGuiApplication>

namespace xylp {

// A test that needs a real dialog open (to see what happens while one is) lets the dialogs show on
// the offscreen platform while one of these lives.
class RealDialogs : public ScriptedSeam<RealDialogs> {
public:
    RealDialogs() = default;
};

// The offscreen platform (tests, headless runs) has no one to press a button: an unscripted
// dialog there answers at once instead of blocking the run.
inline bool noUserToAnswer()
{
    return !RealDialogs::current() && QGuiApplication::platformName() == QLatin1String("offscreen");
}

}  // namespace xylp
