#include "channels/Failure.h"

#include <new>

// The standard library reports its own failures (a list grown past what memory can index, an
// index out of range) through these functions. The runtime's own copies throw its exception
// classes, which carry their texts in strings of a second kind and bring that kind's whole
// implementation into the exe, 45 KB of it. Thrown as the program's own failures instead,
// they end the command with the same text in the failure report; running out of memory stays
// std::bad_alloc, which the report tells as such. Defining them here keeps the runtime's
// copies out of the link, as for the terminate handler.
namespace std {

void __throw_bad_alloc();
void __throw_bad_alloc() {
  throw std::bad_alloc();
}

void __throw_bad_array_new_length();
void __throw_bad_array_new_length() {
  throw std::bad_array_new_length();
}

void __throw_length_error(const char* text);
void __throw_length_error(const char* text) {
  throw channels::Failure(text);
}

void __throw_logic_error(const char* text);
void __throw_logic_error(const char* text) {
  throw channels::Failure(text);
}

// The text is the library's own, which names the values it would have put in it.
void __throw_out_of_range_fmt(const char* text, ...);
void __throw_out_of_range_fmt(const char* text, ...) {
  throw channels::Failure(text);
}

void __throw_bad_function_call();
void __throw_bad_function_call() {
  throw channels::Failure("A callback without a function");
}

}  // namespace std
