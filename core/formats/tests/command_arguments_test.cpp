#include "core/formats/command_arguments.h"

#include <gtest/gtest.h>

namespace core {
namespace {

std::vector<std::string> textsOf(std::string_view tail) {
  std::vector<std::string> texts;
  for (const CommandArgument& argument : commandArguments(tail)) texts.push_back(argument.text);
  return texts;
}

// What the C runtime's argv holds for each line, among them the lines a caller that passes its
// arguments as a list writes (Python's subprocess: quotes escaped, the whole quoted where it holds
// a blank).
TEST(CommandArguments, SplitAsTheCRuntimeSplits) {
  using Texts = std::vector<std::string>;
  const std::pair<const char*, Texts> cases[] = {
      {"", {}},
      {" \t ", {}},
      {"/quiet  /dir:D:\\A\t/x", {"/quiet", "/dir:D:\\A", "/x"}},
      {R"(/dir:"D:\My Apps" "/report:C:\a b.txt")", {"/dir:D:\\My Apps", "/report:C:\\a b.txt"}},
      {R"(/out:\"C:\x\" "/sign:\"signtool sign {file}\"")", {"/out:\"C:\\x\"", "/sign:\"signtool sign {file}\""}},
      {R"(a\\b\c "d\\" e\\\"f)", {"a\\\\b\\c", "d\\", "e\\\"f"}},
      {R"("a""b" "" x)", {"a\"b", "", "x"}},
      {R"(/dir:"D:\open to the end)", {"/dir:D:\\open to the end"}},
      {R"(trailing\\)", {"trailing\\\\"}},
  };
  for (const auto& [tail, texts] : cases) EXPECT_EQ(textsOf(tail), texts) << tail;
  EXPECT_EQ(commandArguments(R"( /a "/b:c d" )"),
            (std::vector<CommandArgument>{{"/a", "/a"}, {"\"/b:c d\"", "/b:c d"}}));
}

// A deployment script's folder typed with its trailing backslash, quoted: the quote ends the
// argument there, where the C runtime would take it as a letter and run on into the next switch.
// A list-passing tool's doubled run before the closing quote still halves.
TEST(CommandArguments, AQuotedFolderWithItsTrailingBackslashEndsAtItsQuote) {
  using Texts = std::vector<std::string>;
  const std::pair<const char*, Texts> cases[] = {
      {R"(/dir:"D:\My Apps\" /quiet)", {"/dir:D:\\My Apps\\", "/quiet"}},
      {R"(/quiet /dir:"D:\Apps\")", {"/quiet", "/dir:D:\\Apps\\"}},
      {R"("/dir:D:\My Apps\\" /quiet)", {"/dir:D:\\My Apps\\", "/quiet"}},
      {R"(/dir:"D:\a\"b /quiet)", {"/dir:D:\\a\"b /quiet"}},
      {R"(/dir:\"D:\Apps\\\" /quiet)", {"/dir:\"D:\\Apps\\\"", "/quiet"}},
  };
  for (const auto& [tail, texts] : cases) EXPECT_EQ(textsOf(tail), texts) << tail;
}

TEST(CommandArguments, AValueLosesOnlyTheOnePairItStandsIn) {
  const std::pair<const char*, const char*> cases[] = {
      {R"("C:\Build\out")", R"(C:\Build\out)"},
      {R"("signtool sign /a {file}")", "signtool sign /a {file}"},
      {R"("")", ""},
      {R"(")", R"(")"},
      {R"(C:\x)", R"(C:\x)"},
      {R"("C:\x)", R"("C:\x)"},
      // Quotes inside: the caller's own, around parts of the value.
      {R"("C:\signer.exe" {file} "x")", R"("C:\signer.exe" {file} "x")"},
      {R"("a"b")", R"("a"b")"},
  };
  for (const auto& [value, unquoted] : cases) EXPECT_EQ(unquotedValue(value), unquoted) << value;
}

}  // namespace
}  // namespace core
