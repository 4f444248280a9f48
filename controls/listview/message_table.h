// The list of window messages that a window hook passes to its routine, and the
// names of the list view's notification codes. Free of the window system.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace core {

constexpr int MSG_ENTRIES = 32;
constexpr std::uint32_t ALL_MESSAGES = 0xFFFFFFFFu;  // -1 as a message number

enum class TableChange { Done, Overflow, NotFound };

class MessageTable {
 public:
  // ALL_MESSAGES registers every message; a deletion leaves a vacant slot
  // that the next addition fills.
  TableChange zAddMsg(std::uint32_t message);
  // ALL_MESSAGES empties the table.
  TableChange zDelMsg(std::uint32_t message);
  bool registers(std::uint32_t message) const;
  void clear() { count_ = 0; }
  // 0 empty, -1 every message, else the slots in use (vacant ones included).
  int count() const { return count_; }

 private:
  int count_ = 0;
  std::array<std::uint32_t, MSG_ENTRIES> entries_{};
};

// The texts that report a failed table change.
const char* overflowText();
std::string notFoundText(std::uint32_t message);

// The name of a list-view or common notification code; empty for others.
std::string Msg2String(int code);

// The word helpers of the control, on 32-bit patterns.
constexpr std::int32_t HiWord(std::int32_t value) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(value) >> 16) & 0xFFFF);
}
constexpr std::int32_t LoWord(std::int32_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) & 0xFFFF);
}
constexpr std::int32_t MakeLong(std::int32_t low, std::int32_t high) {
  return static_cast<std::int32_t>(((static_cast<std::uint32_t>(high) & 0xFFFF) << 16) |
                                   (static_cast<std::uint32_t>(low) & 0xFFFF));
}

}  // namespace core
