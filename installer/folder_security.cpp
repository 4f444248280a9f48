#include "installer/folder_security.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <optional>
#include <string>

#include "core/services/handles.h"
#include "core/services/path.h"

namespace installer {

namespace {

// A folder itself, never a file or a link that would lead elsewhere.
bool isPlainFolder(const core::Path& path) {
  const DWORD attributes = GetFileAttributesA(path.text().c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

bool setAccessList(const core::Path& path, SECURITY_INFORMATION what, PACL list) {
  return SetNamedSecurityInfoA(const_cast<char*>(path.text().c_str()), SE_FILE_OBJECT, what, nullptr, nullptr, list,
                               nullptr) == ERROR_SUCCESS;
}

// The owner lives inside the descriptor, which the caller frees.
struct Owner {
  core::UniqueLocal descriptor;
  PSID sid = nullptr;
};

std::optional<Owner> ownerOf(const core::Path& path) {
  Owner owner;
  if (GetNamedSecurityInfoA(path.text().c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner.sid, nullptr,
                            nullptr, nullptr, owner.descriptor.put()) != ERROR_SUCCESS)
    return std::nullopt;
  return owner;
}

// The access list a new file in `folder` is given, as the system builds it (the
// entries the folder passes down, the creator-owner ones resolved): a file of
// this process's own, gone when closed. Nothing when it cannot be made or read.
std::optional<std::string> listGivenToNewFile(const core::Path& folder) {
  static unsigned probes = 0;
  const std::string probeName = "~velmora-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++probes);
  const auto name = folder.join(probeName + ".tmp");
  if (!name) return std::nullopt;
  // A security probe, not a file the port would write: opened for its access list, deleted on close.
  const core::UniqueFile probe(CreateFileA(name->text().c_str(), READ_CONTROL | DELETE, 0, nullptr, CREATE_NEW,
                                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (!probe) return std::nullopt;
  core::UniqueLocal descriptor;
  PACL list = nullptr;
  if (GetSecurityInfo(probe.get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &list, nullptr,
                      descriptor.put()) != ERROR_SUCCESS)
    return std::nullopt;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorControl(descriptor.get(), &control, &revision)) return std::nullopt;
  // No list at all lets everyone in: it must never pass for an empty one.
  std::string entries = list ? "list" : "none";
  entries += (control & SE_DACL_PROTECTED) != 0 ? " protected" : " inheriting";
  for (DWORD i = 0; list && i < list->AceCount; ++i) {
    void* entry = nullptr;
    if (!GetAce(list, i, &entry)) return std::nullopt;
    entries.append(static_cast<const char*>(entry), static_cast<const ACE_HEADER*>(entry)->AceSize);
  }
  return entries;
}

}  // namespace

bool foldersPassDownAlike(const core::Path& from, const core::Path& to) {
  const std::optional<std::string> source = listGivenToNewFile(from);
  const std::optional<std::string> target = source ? listGivenToNewFile(to) : std::nullopt;
  return source && target && *source == *target;
}

bool inheritParentPermissions(const core::Path& path) {
  ACL empty{};
  if (!InitializeAcl(&empty, sizeof empty, ACL_REVISION)) return false;
  // An empty list, not none: a missing list would let everyone in.
  return setAccessList(path, DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION, &empty);
}

bool makeFolderWithAccess(const core::Path& path, const std::string& accessList) {
  core::UniqueLocal descriptor;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(accessList.c_str(), SDDL_REVISION_1, descriptor.put(),
                                                            nullptr))
    return false;
  const PSECURITY_DESCRIPTOR raw = descriptor.get();
  SECURITY_ATTRIBUTES attributes{sizeof attributes, raw, FALSE};
  // Made directly: the port's folders get no access list of their own.
  if (CreateDirectoryA(path.text().c_str(), &attributes)) return true;
  if (GetLastError() != ERROR_ALREADY_EXISTS || !isPlainFolder(path)) return false;
  BOOL present = FALSE, defaulted = FALSE;
  PACL list = nullptr;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  if (!GetSecurityDescriptorDacl(raw, &present, &list, &defaulted) || !present ||
      !GetSecurityDescriptorControl(raw, &control, &revision))
    return false;
  const SECURITY_INFORMATION protection =
      (control & SE_DACL_PROTECTED) != 0 ? PROTECTED_DACL_SECURITY_INFORMATION : UNPROTECTED_DACL_SECURITY_INFORMATION;
  // Set each time: a folder made before, or changed since, carries whatever it was given then.
  return setAccessList(path, DACL_SECURITY_INFORMATION | protection, list);
}

bool madeByAdministrators(const core::Path& folder) {
  if (!isPlainFolder(folder)) return false;
  const std::optional<Owner> owner = ownerOf(folder);
  if (!owner) return false;
  if (IsWellKnownSid(owner->sid, WinBuiltinAdministratorsSid) || IsWellKnownSid(owner->sid, WinLocalSystemSid))
    return true;
  // Who owns what this process creates there: the token's default owner as the
  // file system applies it.
  // A security probe of this process's own, made and removed here, not through the port.
  // Beside the folder, or in it for a root.
  const std::optional<core::Path> beside = folder.isRoot() ? folder : folder.parent();
  const auto probe = beside->join(folder.isRoot() ? std::string(".owner") : std::string(folder.name()) + ".owner");
  if (!probe || !CreateDirectoryA(probe->text().c_str(), nullptr)) return false;
  const std::optional<Owner> mine = ownerOf(*probe);
  RemoveDirectoryA(probe->text().c_str());
  return mine && EqualSid(owner->sid, mine->sid);
}

}  // namespace installer
