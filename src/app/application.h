#pragma once

namespace tav {

// Runs the whole program: start-up, the message loop and shutdown. Returns the exit code.
int runApplication(int argc, char** argv);

} // namespace tav
