// A command line's arguments as Windows' C runtime hands them to a program, for the programs that
// read their own command line, and the one rule by which every program takes a switch's value out
// of the double quotes a caller may have kept around it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace core {

struct CommandArgument {
  std::string given;  // as it stands on the command line
  std::string text;   // as the C runtime's argv holds it
  bool operator==(const CommandArgument&) const = default;
};

// Blanks part the arguments except inside double quotes, which are taken away; a backslash run
// before a quote halves, and an odd one keeps the quote as a letter; "" inside quotes is a quote.
// An argument whose quote is never closed runs to the end. One departure, for folders typed with
// their trailing backslash: inside quotes, an odd backslash run before a quote that ends the
// argument stays letters and the quote closes ("D:\Apps\" is D:\Apps\).
std::vector<CommandArgument> commandArguments(std::string_view commandTail);

// The value without the one pair of double quotes it stands in whole ("C:\x" is C:\x); any other
// value as it is. A caller that passes its arguments as a list hands the program the quotes written
// around a value as letters (/out:"C:\x" reaches argv as it stands).
std::string unquotedValue(std::string_view value);

}  // namespace core
