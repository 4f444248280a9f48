/*
 * A TestSession runs headless while it lives, and clears the program's ended flag both when it is
 * made and when it is destroyed.
 */
#include "forms/testing.h"

#include "forms/program.h"
#include "forms/program_state.h"

namespace forms {

TestSession::TestSession() {
  setHeadless(true);
  detail::program().ended = false;
}

TestSession::~TestSession() {
  setHeadless(false);
  detail::program().ended = false;
}

}  // namespace forms
