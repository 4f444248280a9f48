// The handle owners: out-parameters through put(), and the wide-to-ANSI text that
// the owners' callers share.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/services/ansi_text.h"
#include "core/services/handles.h"

namespace {

// Every handle CountingTraits closes, in order. It is shared by all tests here, so each test
// clears it before it starts.
std::vector<int> closed;

struct CountingTraits {
  using Handle = int;
  static Handle empty() { return 0; }
  // Recording instead of releasing lets a test see which handles an owner closed and in what
  // order.
  static void close(Handle h) { closed.push_back(h); }
};

using CountedHandle = core::UniqueHandle<CountingTraits>;

TEST(UniqueHandle, PutReleasesTheHeldHandleAndOwnsWhatTheCallWrites) {
  closed.clear();
  {
    CountedHandle owner(7);
    // put() is expected to close the held 7 at once and hand back a slot holding the empty value
    // 0, so the owner reads as empty until the call writes into the slot.
    int* slot = owner.put();
    EXPECT_EQ(closed, std::vector<int>{7});
    EXPECT_EQ(*slot, 0);
    EXPECT_FALSE(owner);
    *slot = 9;
    EXPECT_EQ(owner.get(), 9);
  }
  // Leaving the scope closes 9, the handle written through the slot, after the 7 that put()
  // closed.
  EXPECT_EQ(closed, (std::vector<int>{7, 9}));
}

TEST(UniqueHandle, PutOnAnEmptyOwnerClosesNothing) {
  closed.clear();
  CountedHandle owner;
  *owner.put() = 3;
  EXPECT_TRUE(closed.empty());
  // release gives back the 3 written through the slot.
  EXPECT_EQ(owner.release(), 3);
}

TEST(WideToAnsi, TextsComeBackInTheCodePage) {
  struct Case {
    const wchar_t* wide;
    std::string ansi;
  };
  const Case cases[] = {
      {L"", ""},
      {L"C:\\Program Files\\App\\", "C:\\Program Files\\App\\"},
      {L"a\0b", "a"},  // a view of a terminated text ends at its terminator
  };
  for (const Case& c : cases) EXPECT_EQ(core::WideToAnsi(c.wide), c.ansi) << c.ansi;
  const std::string ascii = "Setup 1.0 (x86)";
  // An ASCII text makes the round trip through AnsiToWide and back unchanged.
  EXPECT_EQ(core::WideToAnsi(core::AnsiToWide(ascii)), ascii);
}

}  // namespace
