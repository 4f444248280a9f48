// The program around the forms: the message loop, DoEvents, End, the program's
// title and message boxes through the prompt layer.
#pragma once

#include <string>

namespace forms {

class Form;

// Runs pending messages and returns; handlers may run inside it.
void DoEvents();
// Runs the message loop until the last loaded form unloads or End is called.
int runMessageLoop();
// Ends the program at once: every form is destroyed without QueryUnload or Unload,
// no form loads again and no handler runs; the code that called End only unwinds.
void End();
// True once End was called or the last loaded form unloaded. Touching a form's
// controls then no longer loads it: they keep their last values, without windows.
bool programEnded();

// The program's title, the default caption of message boxes.
const std::string& appTitle();
void setAppTitle(std::string title);
// A message box through the prompt layer; an empty title shows the program's title.
int MsgBox(const std::string& prompt, unsigned buttons = 0, const std::string& title = {}, const Form* owner = nullptr);

// True when this process can make a top-level window. Wine gives a process that asked for its
// first window before its desktop was ready (its desktop process starts late under load) no way
// to make one for the rest of its life, and its message boxes fail unseen as well.
bool windowsCanBeMade();

// Forms are created and shown invisibly when headless (for tests).
bool headless();
void setHeadless(bool headless);

}  // namespace forms
