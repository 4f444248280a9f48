/*
 * Keeps the fixed table of messages that a hook registers, using a count that also marks the
 * all-messages state. It also provides the texts that report a failed change and a lookup of
 * notification-code names. Deleting a message zeroes its slot without lowering the count, and a
 * later addition refills that slot. ALL_MESSAGES sets the count to -1 on addition and to 0 on
 * deletion.
 */
#include "controls/listview/message_table.h"

#include <cstdio>
#include <utility>

namespace core {

TableChange MessageTable::zAddMsg(std::uint32_t message) {
  if (message == ALL_MESSAGES) {
    // -1 stands for every message; the stored entries stay as they are but are no longer read.
    count_ = -1;
    return TableChange::Done;
  }
  if (count_ < 0) return TableChange::Done;  // every message is registered already
  // Once all 32 slots are in use, this check refuses any addition before the slots are scanned.
  if (count_ >= MSG_ENTRIES) return TableChange::Overflow;
  for (int i = 0; i < count_; ++i) {
    // A slot zeroed by zDelMsg is refilled here, so the count does not grow.
    if (entries_[i] == 0) {
      entries_[i] = message;
      return TableChange::Done;
    }
    if (entries_[i] == message) return TableChange::Done;
  }
  entries_[count_++] = message;
  return TableChange::Done;
}

TableChange MessageTable::zDelMsg(std::uint32_t message) {
  // Emptying works by count alone; the old entries are left in place and are simply not scanned.
  if (message == ALL_MESSAGES) {
    count_ = 0;
    return TableChange::Done;
  }
  for (int i = 0; i < count_; ++i) {
    if (entries_[i] == message) {
      // Zero marks the slot as vacant; count_ is not lowered.
      entries_[i] = 0;
      return TableChange::Done;
    }
  }
  // This is also the answer in the all-messages state, because a count of -1 runs no scan.
  return TableChange::NotFound;
}

bool MessageTable::registers(std::uint32_t message) const {
  if (count_ < 0) return true;
  for (int i = 0; i < count_; ++i) {
    if (entries_[i] == message) return true;
  }
  return false;
}

const char* overflowText() {
  return "Message table overflow. Either increase the value of Const MSG_ENTRIES or use ALL_MESSAGES "
         "instead of specific message values";
}

std::string notFoundText(std::uint32_t message) {
  char hex[16];
  // Upper-case hex without leading zeros; for example, 0x405 gives "Message &H405 not found in
  // table".
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(message));
  return std::string("Message &H") + hex + " not found in table";
}

std::string Msg2String(int code) {
  static constexpr std::pair<int, const char*> kNames[] = {
      {-2, "NM_CLICK"},
      {-3, "NM_DBLCLK"},
      {-4, "NM_RETURN"},
      {-5, "NM_RCLICK"},
      {-6, "NM_RDBLCLK"},
      {-7, "NM_SETFOCUS"},
      {-8, "NM_KILLFOCUS"},
      {-12, "NM_CUSTOMDRAW"},
      {-13, "NM_HOVER"},
      {-100, "LVN_ITEMCHANGING"},
      {-101, "LVN_ITEMCHANGED"},
      {-102, "LVN_INSERTITEM"},
      {-103, "LVN_DELETEITEM"},
      {-104, "LVN_DELETEALLITEMS"},
      {-105, "LVN_BEGINLABELEDIT"},
      {-106, "LVN_ENDLABELEDIT"},
      {-108, "LVN_COLUMNCLICK"},
      {-109, "LVN_BEGINDRAG"},
      {-111, "LVN_BEGINRDRAG"},
      {-113, "LVN_ODCACHEHINT"},
      {-114, "LVN_ITEMACTIVATE"},
      {-115, "LVN_ODSTATECHANGED"},
      {-121, "LVN_HOTTRACK"},
      {-150, "LVN_GETDISPINFO"},
      {-151, "LVN_SETDISPINFO"},
      {-152, "LVN_ODFINDITEM"},
      {-155, "LVN_KEYDOWN"},
      {-156, "LVN_MARQUEEBEGIN"},
      {-157, "LVN_GETINFOTIP"},
  };
  // Linear search; a code missing from the table gives an empty name.
  for (const auto& [number, name] : kNames) {
    if (number == code) return name;
  }
  return {};
}

}  // namespace core
