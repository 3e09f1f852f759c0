#pragma once

namespace kvq {

struct Language;

// Creates the application and its forms in order, then runs the event loop.
int runProgram(int argc, char** argv, const Language& language);

}  // namespace kvq
