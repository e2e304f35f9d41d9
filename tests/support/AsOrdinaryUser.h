#pragma once

#include <string>

// Runs test cases of this test program in a child process as a user who is
// not root, so that file permissions hold for them: under
// "setpriv --reuid=65534 --regid=65534 --clear-groups" when this process is
// root (as on CI), directly otherwise. The cases are named with the
// DISABLED_ prefix, so that they run only when asked for here. Returns the
// child's output when it failed, empty when every case passed. As root, the
// child runs from a copy of the program that user may reach
// (COrdinaryUserProgram); when no copy can be made, the calling test
// is marked skipped with the reason and the result is empty.
std::string RunAsOrdinaryUser(const std::string& gtestFilter);
