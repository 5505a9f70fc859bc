#pragma once

namespace testsupport {

// Asks the test program to end without running the process's exit handlers and static destructors. A program
// that started the browser engine needs it: the engine's compositor thread may still run while they destroy
// what it uses. Leaks are still checked first under the sanitizers.
void endWithoutExitHandlers();

// Ends the program with `result`: at once when asked above, else by returning normally.
int finish(int result);

}  // namespace testsupport
