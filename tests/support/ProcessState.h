#pragma once

#include <sys/types.h>

namespace testsupport {

// The state letter of a process as /proc shows it ('R', 'S', 'T' stopped, 'Z' a zombie); 0 when it is gone.
char processState(pid_t pid);

// A stop signal reaches a busy process's threads a moment later; a question sent before that is still answered.
// Waits (two seconds at most) until the process shows as stopped.
void waitUntilStopped(pid_t pid);

} // namespace testsupport
