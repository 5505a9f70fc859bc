#pragma once

#include <string>
#include <vector>

// A /tmp of a test program's own. A program that writes into /tmp by its fixed name, past its temporary
// folder, then writes into a folder of its runner's, where the runner sees what it left and no other program
// on the machine meets it; and what other programs write into the machine's /tmp is never taken for the
// test's.
namespace privatetmp {

// In the process about to become the test program: mounts `backing` on /tmp in a mount namespace of its own
// (and a user namespace of its own, where this user may not mount otherwise). The folders `kept` (the source
// and build trees) that lie under the machine's /tmp are mounted back at their places in it. Empty when done;
// otherwise why not, and the process keeps the machine's /tmp.
std::string take(const std::string& backing, const std::vector<std::string>& kept);

// Once the program and every process it started are gone: the names of what they left in `backing` (the
// folders made to mount `kept` back are removed first).
std::vector<std::string> leftIn(const std::string& backing, const std::vector<std::string>& kept);

}  // namespace privatetmp
