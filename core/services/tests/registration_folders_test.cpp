/*
 * Checks registeredFolders. It reads one registration value of a given kind: an install folder,
 * uninstall command, icon, App Paths file or folder list. It returns the folders the value names,
 * each placed, or unplaced when the value cannot be read so and is then given whole. Each case's
 * expected lists follow the order in which the function returns folders. Each case also becomes a
 * fuzz seed whose first byte is the kind, the way the fuzzer reads its first byte.
 */
#include "core/services/registration_folders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fuzz_seeds.h"

namespace core {
namespace {

using enum RegistrationValue;

// One value of one kind, with the folders expected as placed and as unplaced; unplaced defaults to
// none.
struct Case {
  RegistrationValue kind;
  std::string value;
  std::vector<std::string> placed;
  std::vector<std::string> unplaced = {};
};

const Case kCases[] = {
    // Install locations, as installers write them.
    {folder, R"(C:\apps\Host\Plug App)", {R"(C:\apps\Host\Plug App)"}},
    {folder, R"( "C:\apps\Plug" )", {R"(C:\apps\Plug)"}},
    {folder, "", {}},
    {folder, "\"\"", {}},
    // Uninstall commands: quoted or not, with arguments, the program found where a command line finds it.
    {command, R"("C:\apps\Host\Plug App\uninst.exe" /x)", {R"(C:\apps\Host\Plug App)"}},
    {command, R"(C:\apps\Host\Plug App\uninst.exe /x)", {R"(C:\apps\Host\Plug App)"}},
    {command, R"(C:\apps\Host\Plug App\uninst.exe)", {R"(C:\apps\Host\Plug App)"}},
    {command, R"(C:\apps\Host\PLUGAP~1\UNINST.EXE /S)", {R"(C:\apps\Host\PLUGAP~1)"}},
    {command, R"(\\?\C:\apps\Plug\uninst.exe /x)", {R"(C:\apps\Plug)"}},
    {command, R"(C:\apps\Plug\setup.bat remove)", {R"(C:\apps\Plug)"}},
    {command, R"(C:\apps\Plug\uninst)", {R"(C:\apps\Plug)"}},
    {command, R"(C:/apps/Plug/uninst.exe)", {R"(C:\apps\Plug)"}},
    {command, R"(C:\uninst.exe /x)", {R"(C:\)"}},
    {command, R"(   "C:\apps\Plug\uninst.exe"   )", {R"(C:\apps\Plug)"}},
    // A program by name alone is the system's, on the search path.
    {command, "MsiExec.exe /X{0A1B2C3D-0000-1111-2222-333344445555}", {}},
    {command, "rundll32 shell32.dll,Control_RunDLL", {}},
    {command, "uninst", {}},
    // What cannot be placed is told, whole.
    {command, R"("C:\apps\Plug\uninst.exe /x)", {}, {R"("C:\apps\Plug\uninst.exe /x)"}},
    {command, R"(C:\apps\Plug App\uninst /x)", {}, {R"(C:\apps\Plug App\uninst /x)"}},
    {command, R"("" /x)", {}, {R"("" /x)"}},
    {command, R"(C:uninst.exe)", {}, {"C:uninst.exe"}},
    {command, R"(..\Plug\uninst.exe)", {R"(..\Plug)"}},
    // Every absolute path among the arguments, whatever the program: a file's folder, or a folder.
    {command, R"(rundll32.exe "C:\apps\Plug\plug.dll",Uninstall)", {R"(C:\apps\Plug)"}},
    {command,
     R"(C:\Windows\System32\rundll32.exe C:\apps\Plug App\plug.dll,Uninstall /q)",
     {R"(C:\Windows\System32)", R"(C:\apps\Plug App)"}},
    {command, R"(msiexec.exe /x "C:\apps\Plug\plug.msi" /qn)", {R"(C:\apps\Plug)"}},
    {command, R"(MsiExec.exe /x"C:\apps\Plug\plug.msi")", {R"(C:\apps\Plug)"}},
    {command, R"(cmd.exe /c "C:\apps\Plug\remove.bat")", {R"(C:\apps\Plug)"}},
    {command, R"(cmd /c C:\apps\Plug\remove.bat & exit)", {R"(C:\apps\Plug)"}},
    {command,
     R"("C:\apps\Host\uninst.exe" /log="C:\apps\Plug Logs\u.log" /D=C:\apps\Plug)",
     {R"(C:\apps\Host)", R"(C:\apps\Plug Logs)", R"(C:\apps\Plug)"}},
    {command, R"(C:\apps\Host\uninst.exe /S /dir=\\server\apps\Plug)", {R"(C:\apps\Host)", R"(\\server\apps\Plug)"}},
    {command, "rundll32.exe advpack.dll,LaunchINFSection x.inf,DefaultUninstall", {}},
    // Icons: the file, without its index.
    {icon, R"(C:\apps\Host\Plug App\v.exe,0)", {R"(C:\apps\Host\Plug App)"}},
    {icon, R"("C:\apps\Plug\v.exe",-101)", {R"(C:\apps\Plug)"}},
    {icon, R"(C:\apps\Plug\v.ico)", {R"(C:\apps\Plug)"}},
    {icon, R"(C:\apps\Plug, Inc\v.ico)", {R"(C:\apps\Plug, Inc)"}},
    {icon, "v.exe,0", {}},
    // App Paths: the program's folder, and each search folder.
    {file, R"(C:\apps\Host\Plug App\v.exe)", {R"(C:\apps\Host\Plug App)"}},
    {file, R"("C:\apps\Plug\v.exe")", {R"(C:\apps\Plug)"}},
    {folderList, R"(C:\apps\Plug;C:\apps\Plug\bin;)", {R"(C:\apps\Plug)", R"(C:\apps\Plug\bin)"}},
    {folderList, R"( ; "C:\apps\Plug" )", {R"(C:\apps\Plug)"}},
};

TEST(RegistrationFolders, EachValueNamesTheFolderItsProgramOrIconLiesIn) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    std::vector<std::string> placed;
    std::vector<std::string> unplaced;
    // Splitting by the placed flag keeps each group's order, so the lists compare element by
    // element.
    for (const RegisteredFolder& folder : registeredFolders(c.kind, c.value))
      (folder.placed ? placed : unplaced).push_back(folder.folder);
    EXPECT_EQ(placed, c.placed);
    EXPECT_EQ(unplaced, c.unplaced);
    // The seed's number is the case's place in kCases, and its first byte carries the kind ahead
    // of the value.
    velmora::test::writeSeed("core_services", "registration-" + std::to_string(&c - kCases),
                             std::string(1, static_cast<char>(c.kind)) + c.value);
  }
}

}  // namespace
}  // namespace core
