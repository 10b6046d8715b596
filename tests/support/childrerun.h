#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace lumadash::test {

// Runs a test in a child process, so that a fault can be made for real there (too little memory)
// and a crash or a hang is seen from outside: the test function calls rerunInChildProcess() and
// returns when it is not the child; the same test program, started again for just that test
// function and data row, is the child, which sets up its files, calls limitAddressSpace() where
// it wants a memory limit, and then does what is to be tried.

// True in the child that rerunInChildProcess() started.
bool isRerunChild();

// What threads the child can start.
enum class ChildThreads {
    Any,
    // None once limitAddressSpace() has set its limit: every thread's stack is given a size
    // (childThreadStackMegabytes) that no headroom below it leaves room for. The C library takes
    // that size from the stack limit at the program's start, so it is set before the child starts.
    NoneAfterLimit,
};

// The stack of each thread of a child started with ChildThreads::NoneAfterLimit; it is reserved
// for each thread started before the limit, so it is kept within what a small machine allows.
constexpr int childThreadStackMegabytes = 1024;

// Runs the current test function and data row in a child process of this test program, with the
// given environment (another display, another platform); empty when the child ran it to a pass,
// else what went wrong (a crash, a failure, no end within `timeoutSeconds`).
QString rerunInChildProcess(int timeoutSeconds = 120, ChildThreads threads = ChildThreads::Any,
                            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Does at once what time does to the global thread pool: its idle threads end, as they do once
// they have waited for work for its expiry timeout (unless the timeout is negative: then they
// wait for ever and are kept). The C library is made to release the stacks it keeps of ended
// threads, so that a thread started next takes a new stack.
void letIdlePoolThreadsExpire();

// For a test function that runs in a child process where no thread can start once the address
// space is limited: true in that child, which goes on with the test; in the test process, skips
// the test where memory limits do not work, else runs the child, records a failure when it
// fails or does not end, and is false (the test function then returns).
bool runsInThreadlessChild(int timeoutSeconds = 120);

// Limits this process's address space to what it uses now plus `headroomMegabytes`, after
// letIdlePoolThreadsExpire(), so that a thread started under the limit takes its stack from the
// headroom, whether or not the pool's threads had ended before.
bool limitAddressSpace(int headroomMegabytes);

// True when this process can start a thread now (one is started and joined).
bool threadCanStart();

// True while a thread of a thread pool is still alive in this process (a pool's waitForDone()
// returns when its threads have finished their work; the threads themselves end a moment later).
bool poolThreadsAlive();

// AddressSanitizer reserves terabytes of address space that such a limit cannot hold.
constexpr bool memoryLimitsWork =
#if defined(__SANITIZE_ADDRESS__)
    false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif

} // namespace lumadash::test
