// Keeps the C++ runtime's exception machinery out of the module, which uses
// no exceptions: allocation failure ends the program with the out-of-memory
// message, and the library's throw helpers (never reached) end it plainly.
#include <windows.h>

#include <cstdlib>
#include <new>

#include "sfx/messages.h"
#include "sfx/problem_report.h"

namespace {

[[noreturn]] void outOfMemory() {
  sfx::reportProblem(sfx::messageFor(sfx::problem(sfx::UnpackStatus::OutOfMemory), {}, {}));
  ExitProcess(2);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  outOfMemory();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size != 0 ? size : 1); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return std::malloc(size != 0 ? size : 1); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace __gnu_cxx {
// The default handler prints demangled type names and drags in a demangler.
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

namespace std {
void __throw_bad_alloc() { outOfMemory(); }
void __throw_bad_array_new_length() { outOfMemory(); }
void __throw_length_error(const char*) { outOfMemory(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_out_of_range(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
void __throw_invalid_argument(const char*) { std::abort(); }
}  // namespace std
