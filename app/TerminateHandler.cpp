#include <cstdlib>

// The C++ runtime's default terminate handler writes the demangled type of an uncaught
// exception to the console, which a windowed program does not have; its demangler and the
// formatting it pulls in are a quarter of the exe. Every window procedure and WinMain catch
// what they call, so the handler never runs in practice: when it does, it ends the process as
// the default one would, without the message nobody can see. Defining it here keeps the
// runtime's own copy out of the link.
namespace __gnu_cxx {
void __verbose_terminate_handler();
void __verbose_terminate_handler() {
  std::abort();
}
}  // namespace __gnu_cxx
