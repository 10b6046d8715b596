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

// Runs the current test function and data row in a child process of this test program, with the
// given environment (another display, another platform); empty when the child ran it to a pass,
// else what went wrong (a crash, a failure, no end within `timeoutSeconds`).
QString rerunInChildProcess(int timeoutSeconds = 120,
                            const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Limits this process's address space to what it uses now plus `headroomMegabytes`.
bool limitAddressSpace(int headroomMegabytes);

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
