#include "installer/folder_security.h"

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <optional>

#include "core/services/handles.h"

namespace installer {

namespace {

// A folder itself, never a file or a link that would lead elsewhere.
bool isPlainFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
         (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

bool setAccessList(const std::string& path, SECURITY_INFORMATION what, PACL list) {
  return SetNamedSecurityInfoA(const_cast<char*>(path.c_str()), SE_FILE_OBJECT, what, nullptr, nullptr, list,
                               nullptr) == ERROR_SUCCESS;
}

// The owner lives inside the descriptor, which the caller frees.
struct Owner {
  core::UniqueLocal descriptor;
  PSID sid = nullptr;
};

std::optional<Owner> ownerOf(const std::string& path) {
  Owner owner;
  if (GetNamedSecurityInfoA(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner.sid, nullptr, nullptr,
                            nullptr, owner.descriptor.put()) != ERROR_SUCCESS)
    return std::nullopt;
  return owner;
}

}  // namespace

bool inheritParentPermissions(const std::string& path) {
  ACL empty{};
  if (!InitializeAcl(&empty, sizeof empty, ACL_REVISION)) return false;
  // An empty list, not none: a missing list would let everyone in.
  return setAccessList(path, DACL_SECURITY_INFORMATION | UNPROTECTED_DACL_SECURITY_INFORMATION, &empty);
}

bool makeFolderWithAccess(const std::string& path, const std::string& accessList) {
  core::UniqueLocal descriptor;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(accessList.c_str(), SDDL_REVISION_1, descriptor.put(),
                                                            nullptr))
    return false;
  const PSECURITY_DESCRIPTOR raw = descriptor.get();
  SECURITY_ATTRIBUTES attributes{sizeof attributes, raw, FALSE};
  if (CreateDirectoryA(path.c_str(), &attributes)) return true;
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

bool madeByAdministrators(const std::string& folder) {
  if (!isPlainFolder(folder)) return false;
  const std::optional<Owner> owner = ownerOf(folder);
  if (!owner) return false;
  if (IsWellKnownSid(owner->sid, WinBuiltinAdministratorsSid) || IsWellKnownSid(owner->sid, WinLocalSystemSid))
    return true;
  // Who owns what this process creates there: the token's default owner as the
  // file system applies it.
  const std::string probe = folder + ".owner";
  if (!CreateDirectoryA(probe.c_str(), nullptr)) return false;
  const std::optional<Owner> mine = ownerOf(probe);
  RemoveDirectoryA(probe.c_str());
  return mine && EqualSid(owner->sid, mine->sid);
}

}  // namespace installer
