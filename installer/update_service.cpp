/*
 * Builds, as text, what the installer writes to run the application at startup and to set up the
 * update service: the Run key name and value, the scheduled task definition, the schtasks command
 * that registers it, and the record folder's zuvo.cfg. The two cfg helpers work as a pair:
 * previousAnswer reads the fourth line of an existing record, and zuvoRecordText writes a new
 * record that keeps that answer unless it is blank.
 */
#include "installer/update_service.h"

#include <vector>

#include "core/formats/numbers.h"
#include "core/formats/shared_entries.h"
#include "core/formats/text_lines.h"
#include "core/services/path.h"
#include "core/services/system_tool.h"

namespace installer {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// True for an empty string or one made only of spaces; a tab or any other character makes the text
// non-blank.
bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// A user name may hold "&" or "<", which the task definition's XML must escape.
std::string xmlText(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '&')
      escaped += "&amp;";
    else if (c == '<')
      escaped += "&lt;";
    else if (c == '>')
      escaped += "&gt;";
    else
      escaped += c;
  }
  return escaped;
}

}  // namespace

std::string startupRunKey(const std::string& runAtStartupAllUsers) {
  return core::isOn(runAtStartupAllUsers) ? kMachineRunKey : kUserRunKey;
}

std::optional<std::string> startupRunData(const core::Path& installFolder, const std::string& mainExecutable,
                                          const std::string& startupArguments) {
  // join gives nothing when the name cannot be joined onto the install folder, and then no Run
  // data is produced at all.
  const auto path = installFolder.join(mainExecutable);
  if (!path) return std::nullopt;
  const std::string program = quoted(path->text());
  // The path is quoted so that spaces inside it survive: a joined path C:\Apps\My App\app.exe with
  // arguments -tray gives "C:\Apps\My App\app.exe" -tray, and empty arguments give only the quoted
  // path with no trailing blank.
  return startupArguments.empty() ? program : program + " " + startupArguments;
}

std::string updateTaskXml(int minuteTens, int minuteUnits, const std::string& userName,
                          const core::Path& sharedDataFolder) {
  // Each part is printed in decimal and joined without padding, so both must be single digits for
  // a two-digit minute: 3 and 7 give "37" and a start at 19:37.
  const std::string minute = std::to_string(minuteTens) + std::to_string(minuteUnits);
  // The task runs at each logon, and also daily from the calendar start, repeating every two hours
  // over ten hours. It runs as the given user at the highest available level, ignores a new start
  // while one is running, needs the network, and runs the quoted update program in the shared data
  // folder.
  return core::writeLines({
      "<?xml version=" + quoted("1.0") + " encoding=" + quoted("UTF-16") + "?>",
      "<Task version=" + quoted("1.2") + " xmlns=" + quoted("http://schemas.microsoft.com/windows/2004/02/mit/task") +
          ">",
      "  <RegistrationInfo>",
      "    <Date>2010-11-14T23:41:28</Date>",
      "    <Author>Velmora</Author>",
      "    <Description>Checks updates for applications that used Velmora for installation. If you want to maintain "
      "your applications up-to-date don't remove this task.</Description>",
      "  </RegistrationInfo>",
      "  <Triggers>",
      "    <LogonTrigger>",
      "      <StartBoundary>2010-11-14T23:41:00</StartBoundary>",
      "      <Enabled>true</Enabled>",
      "    </LogonTrigger>",
      "    <CalendarTrigger>",
      "      <Repetition>",
      "        <Interval>PT2H</Interval>",
      "        <Duration>PT10H</Duration>",
      "        <StopAtDurationEnd>false</StopAtDurationEnd>",
      "      </Repetition>",
      "      <StartBoundary>2010-11-15T19:" + minute + ":00</StartBoundary>",
      "      <Enabled>true</Enabled>",
      "      <ScheduleByDay>",
      "        <DaysInterval>1</DaysInterval>",
      "      </ScheduleByDay>",
      "    </CalendarTrigger>",
      "  </Triggers>",
      "  <Principals>",
      "    <Principal id=" + quoted("Author") + ">",
      "      <UserId>" + xmlText(userName) + "</UserId>",
      "      <LogonType>InteractiveToken</LogonType>",
      "      <RunLevel>HighestAvailable</RunLevel>",
      "    </Principal>",
      "  </Principals>",
      "  <Settings>",
      "    <MultipleInstancesPolicy>IgnoreNew</MultipleInstancesPolicy>",
      "    <DisallowStartIfOnBatteries>false</DisallowStartIfOnBatteries>",
      "    <StopIfGoingOnBatteries>false</StopIfGoingOnBatteries>",
      "    <AllowHardTerminate>true</AllowHardTerminate>",
      "    <StartWhenAvailable>false</StartWhenAvailable>",
      "    <RunOnlyIfNetworkAvailable>true</RunOnlyIfNetworkAvailable>",
      "    <IdleSettings>",
      "      <StopOnIdleEnd>false</StopOnIdleEnd>",
      "      <RestartOnIdle>false</RestartOnIdle>",
      "    </IdleSettings>",
      "    <AllowStartOnDemand>true</AllowStartOnDemand>",
      "    <Enabled>true</Enabled>",
      "    <Hidden>false</Hidden>",
      "    <RunOnlyIfIdle>false</RunOnlyIfIdle>",
      "    <WakeToRun>false</WakeToRun>",
      "    <ExecutionTimeLimit>P3D</ExecutionTimeLimit>",
      "    <Priority>7</Priority>",
      "  </Settings>",
      "  <Actions Context=" + quoted("Author") + ">",
      "    <Exec>",
      "      <Command>" + quoted((sharedDataFolder / core::kUpdateServiceProgram).text()) + "</Command>",
      "    </Exec>",
      "  </Actions>",
      "</Task>",
  });
}

std::string schtasksCommand(const core::Path& systemFolder, const core::Path& taskXml) {
  // Gives the tool's text from core::systemTool, then /create /XML "<task file>" /tn "<task
  // name>", which registers the definition file under the fixed task name.
  return core::systemTool(systemFolder, "schtasks.exe") + " /create /XML " + quoted(taskXml.text()) + " /tn " +
         quoted(core::kUpdateServiceTaskName);
}

std::string zuvoRecordText(std::string_view packageZuvoCfg, const std::optional<std::string>& previousAnswer,
                           bool askBeforeUpdating) {
  std::vector<std::string> lines = core::readLines(packageZuvoCfg, 3).lines;
  // resize makes exactly three lines whatever the package holds: missing lines become empty ones
  // and extra lines are dropped, so the answer always lands on the fourth line.
  lines.resize(3);
  // A previous answer that is present but blank counts as none, so the answer is written from
  // askBeforeUpdating instead: 1 to ask, 0 otherwise, in core::printedNumber's form.
  if (previousAnswer && !blank(*previousAnswer))
    lines.push_back(*previousAnswer);
  else
    lines.push_back(core::printedNumber(askBeforeUpdating ? 1 : 0));
  return core::writeLines(lines);
}

std::string previousAnswer(std::string_view recordZuvoCfg) {
  const std::vector<std::string> lines = core::readLines(recordZuvoCfg, 4).lines;
  // The size check guards the index. An empty result, if passed on to zuvoRecordText, counts as
  // blank there, so the default answer is written.
  return lines.size() >= 4 ? lines[3] : std::string();
}

}  // namespace installer
