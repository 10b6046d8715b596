#pragma once

namespace lumadash {

// Qt spreads some of its work over its global thread pool and waits for it there: the filling of
// large shapes and long lines as widgets paint, the conversion of large pictures. A thread the
// pool cannot start (a process or memory limit) is waited for for ever. This starts the one
// thread the pool then keeps for good, so that no later work needs a new one; Qt's pieces of
// work run on it one after another while the caller waits, as fast as on the caller's own
// thread. Done once, at the first call; the sooner, the likelier it is that a thread can start.
void keepThreadForQt();

} // namespace lumadash
