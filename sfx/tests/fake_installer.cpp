// Stands in for install.exe inside test packages: records its working folder,
// its own folder, its arguments and every file and folder it sees, then ends
// with code 7.
// With "/linger" it only waits, as a program started from an unpack folder
// that outlives the installer.
#include <windows.h>

#include <string>

namespace {

std::string utf8(const std::wstring& text) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(n > 0 ? n : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

void list(const std::wstring& root, const std::wstring& relative, std::string& out) {
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((root + L"\\" + relative + L"*").c_str(), &found);
  if (find == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    std::wstring path = relative;
    path += name;
    const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    out += folder ? "D " : "F ";
    out += utf8(path);
    if (!folder) {
      out += ' ';
      out += std::to_string(found.nFileSizeLow);
    }
    out += '\n';
    if (folder) list(root, path + L'\\', out);
  } while (FindNextFileW(find, &found));
  FindClose(find);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  if (lstrcmpA(commandLine, "/linger") == 0) {
    Sleep(120000);
    return 0;
  }
  wchar_t record[MAX_PATH];
  if (!GetEnvironmentVariableW(L"SFX_TEST_RECORD", record, MAX_PATH)) return 99;
  wchar_t current[MAX_PATH], self[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, current);
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring own = self;
  own.resize(own.rfind(L'\\'));
  std::string text = "cwd ";
  text += utf8(current);
  text += "\nself ";
  text += utf8(own);
  text += "\nargs ";
  text += commandLine;
  text += '\n';
  list(current, L"", text);
  HANDLE file = CreateFileW(record, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, text.data(), DWORD(text.size()), &written, nullptr);
  CloseHandle(file);
  return 7;
}
