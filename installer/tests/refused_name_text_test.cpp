#include "installer/refused_name_text.h"

#include <gtest/gtest.h>

namespace installer {
namespace {

TEST(RefusedNameText, AnApplicationFileOfAReservedNameIsToldByThatName) {
  struct Case {
    core::RefusedEntry refused;
    std::optional<std::string> reservedName;  // the name the words give; nothing: no words of their own
  };
  const Case cases[] = {
      {{"files.cfg", "CON"}, "CON"},
      {{"files.cfg", "data\\nul.txt"}, "nul.txt"},
      {{"folders.cfg", "COM\xB9\\maps"}, "COM\xB9"},
      {{"files.cfg", "..\\X.txt"}, std::nullopt},
      // A setting or another list of such a name was changed after the front end checked it.
      {{"anyFileName", "NUL.txt"}, std::nullopt},
      {{"fonts.cfg", "aux.ttf"}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refused.entry);
    const std::optional<std::string> text = reservedNameText(c.refused);
    ASSERT_EQ(text.has_value(), c.reservedName.has_value());
    if (!text) continue;
    EXPECT_NE(text->find("Windows reserves the name \"" + *c.reservedName + "\" for a device"), std::string::npos)
        << *text;
    EXPECT_NE(text->find(c.refused.field + ": " + c.refused.entry), std::string::npos) << *text;
    EXPECT_EQ(text->find("modified without authorization"), std::string::npos);
  }
}

}  // namespace
}  // namespace installer
