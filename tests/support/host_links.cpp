/*
 * Plants and removes host symbolic links through raw Linux system calls, passing the paths through
 * hostPath. The result is checked through Windows file attributes or through the file's contents.
 */
#include "tests/support/host_links.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/support/whole_files.h"

namespace velmora::test {
namespace {

// The host's own symlink and unlink, called straight into the Linux kernel under Wine on x86-64,
// plant a Unix symbolic link.
long hostCall(long number, const char* first, const char* second) {
  long result = 0;
  // The syscall instruction overwrites rcx and r11, hence their clobbers; the number goes in rax,
  // and the two paths go in rdi and rsi.
  asm volatile("syscall" : "=a"(result) : "a"(number), "D"(first), "S"(second) : "rcx", "r11", "memory");
  return result;
}

constexpr long kHostSymlink = 88;
constexpr long kHostUnlink = 87;

}  // namespace

bool isLink(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

void plantLink(const std::string& link, const std::string& target) {
  // The target is passed unconverted, so the host resolves it relative to the link's folder or as
  // a host path.
  ASSERT_EQ(hostCall(kHostSymlink, target.c_str(), hostPath(link).c_str()), 0) << link;
  ASSERT_TRUE(isLink(link));
}

void plantFileLink(const std::string& link, const std::string& target) {
  ASSERT_EQ(hostCall(kHostSymlink, hostPath(target).c_str(), hostPath(link).c_str()), 0) << link;
  // A link to a file reads as its target, so equal contents show that the link resolves.
  ASSERT_EQ(readWholeFile(link), readWholeFile(target));
}

// Unlinks without checking first, since a file link shows no reparse point.
void removeFileLink(const std::string& link) { hostCall(kHostUnlink, hostPath(link).c_str(), nullptr); }

void removeLink(const std::string& link) {
  if (isLink(link)) hostCall(kHostUnlink, hostPath(link).c_str(), nullptr);
}

}  // namespace velmora::test
