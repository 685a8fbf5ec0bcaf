#pragma once
// The warning beep. Windows beep through here; tests install a handler that counts the beeps,
// since a headless run makes no sound to check.

#include <functional>

namespace velmora {

namespace Beeps {

using Handler = std::function<void()>;

void Beep();

// Answers every beep from now on; an empty handler restores the system's beep. Returns the
// handler it replaces.
Handler SetHandler(Handler handler);

} // namespace Beeps

} // namespace velmora
