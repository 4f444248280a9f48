// Lets the messages waiting in this thread's queue run, so windows repaint and answer
// while a long piece of work holds the thread.
#pragma once

namespace core {

// Dispatches every pending message once. A WM_QUIT is put back for the main loop and ends the run.
void runPendingMessages();

}  // namespace core
