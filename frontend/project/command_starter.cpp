#include "frontend/project/command_starter.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/services/handles.h"
#include "core/services/system_folder.h"
#include "core/services/system_tool.h"

namespace frontend {
namespace {

constexpr DWORD kSliceMilliseconds = 50;
constexpr ULONGLONG kWaitingEveryMilliseconds = 250;
// Enough for every line of a batch of archiver runs; older output is dropped as it comes.
constexpr std::size_t kKeptOutput = 256 * 1024;

// The NUL device, for a child's standard handles: what it writes there costs nothing.
core::UniqueFile nulDevice(DWORD access) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return core::UniqueFile(
      CreateFileA("NUL", access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr));
}

// A pipe whose writing end the child inherits; the reading end stays ours alone.
struct OutputPipe {
  core::UniqueKernelHandle read;
  core::UniqueKernelHandle write;
};

std::optional<OutputPipe> outputPipe() {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  OutputPipe pipe;
  if (!CreatePipe(pipe.read.put(), pipe.write.put(), &inherit, 64 * 1024)) return std::nullopt;
  if (!SetHandleInformation(pipe.read.get(), HANDLE_FLAG_INHERIT, 0)) return std::nullopt;
  return pipe;
}

// Reads what the pipe holds now, without waiting, keeping the end of it.
void drain(HANDLE pipe, std::string& kept) {
  char buffer[4096];
  DWORD available = 0;
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    DWORD read = 0;
    if (!ReadFile(pipe, buffer, std::min<DWORD>(available, sizeof buffer), &read, nullptr) || read == 0) return;
    kept.append(buffer, read);
    if (kept.size() > 2 * kKeptOutput) kept.erase(0, kept.size() - kKeptOutput);
  }
}

// Windows 10's job list attribute (number 13, an input), which the headers show only to programs
// built for Windows 10; the programs are built for Windows 7 and ask for it at run time.
const DWORD_PTR kJobListAttribute = ProcThreadAttributeValue(13, FALSE, TRUE, FALSE);

// The job a child is made in, as a process attribute: a child assigned only after its start would,
// were this process killed between the two, stay suspended outside the job for ever. Empty where the
// system takes no job list (before Windows 10): then the child is assigned after its start.
class StartInJob {
 public:
  explicit StartInJob(HANDLE job) : job_(job) {
    if (!job_) return;
    SIZE_T size = 0;
    (void)InitializeProcThreadAttributeList(nullptr, 1, 0, &size);  // asks the size only
    room_.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(room_.data());
    if (size == 0 || !InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
    if (!UpdateProcThreadAttribute(list, 0, kJobListAttribute, &job_, sizeof job_, nullptr, nullptr)) {
      DeleteProcThreadAttributeList(list);
      return;
    }
    list_ = list;
  }
  ~StartInJob() {
    if (list_) DeleteProcThreadAttributeList(list_);
  }
  StartInJob(const StartInJob&) = delete;
  StartInJob& operator=(const StartInJob&) = delete;

  LPPROC_THREAD_ATTRIBUTE_LIST list() const { return list_; }

 private:
  HANDLE job_;
  std::vector<char> room_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

}  // namespace

void startHidden(const std::string& commandLine) {
  const core::UniqueFile in = nulDevice(GENERIC_READ);
  const core::UniqueFile out = nulDevice(GENERIC_WRITE);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
  startup.wShowWindow = SW_HIDE;
  startup.hStdInput = in.get();
  startup.hStdOutput = out.get();
  startup.hStdError = out.get();
  PROCESS_INFORMATION started{};
  std::string mutableLine = commandLine;
  if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                      &started))
    return;
  const core::ProcessHandles handles(started);
}

BatchRun runBatchFile(const core::Path& batch, const BatchStart& how) {
  BatchRun run;
  const std::optional<core::Path> system = core::systemFolder();
  const std::optional<core::Path> folder = batch.parent();
  if (!system || !folder) return run;
  const bool onShare = folder->isShare();
  std::string commandLine = core::systemTool(*system, "cmd.exe") + " /d /s /c \"\"" +
                            (onShare ? batch.text() : std::string(batch.name())) + "\"\"";
  std::vector<char> mutableLine(commandLine.begin(), commandLine.end());
  mutableLine.push_back('\0');

  const StartInJob inJob(static_cast<HANDLE>(how.job));
  STARTUPINFOEXA extended{};
  STARTUPINFOA& startup = extended.StartupInfo;
  startup.cb = inJob.list() ? sizeof extended : sizeof startup;
  extended.lpAttributeList = inJob.list();
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = how.visible ? SW_SHOWNORMAL : SW_HIDE;
  const core::UniqueFile in = how.visible ? core::UniqueFile() : nulDevice(GENERIC_READ);
  std::optional<OutputPipe> pipe = how.visible ? std::nullopt : outputPipe();
  if (!how.visible) {
    if (!in || !pipe) return run;
    startup.dwFlags |= STARTF_USESTDHANDLES;
    startup.hStdInput = in.get();
    startup.hStdOutput = pipe->write.get();
    startup.hStdError = pipe->write.get();
  }
  const DWORD flags = (how.visible ? CREATE_NEW_CONSOLE : CREATE_NO_WINDOW) | (how.job ? CREATE_SUSPENDED : 0) |
                      (inJob.list() ? EXTENDED_STARTUPINFO_PRESENT : 0);
  PROCESS_INFORMATION started{};
  if (!CreateProcessA(nullptr, mutableLine.data(), nullptr, nullptr, !how.visible, flags, nullptr,
                      onShare ? nullptr : folder->text().c_str(), &startup, &started))
    return run;
  const core::ProcessHandles child(started);
  // Only the child holds the writing end now, so the pipe ends with the child and its programs.
  if (pipe) pipe->write.reset();
  if (how.job) {
    // Already in it where it was made so; unassigned, it still runs to its end.
    if (!inJob.list()) (void)AssignProcessToJobObject(how.job, child.process.get());
    ResumeThread(child.thread.get());
  }
  run.started = true;

  ULONGLONG lastWaiting = GetTickCount64();
  while (WaitForSingleObject(child.process.get(), kSliceMilliseconds) == WAIT_TIMEOUT) {
    if (pipe) drain(pipe->read.get(), run.output);
    if (how.whileWaiting && GetTickCount64() - lastWaiting >= kWaitingEveryMilliseconds) {
      how.whileWaiting();
      lastWaiting = GetTickCount64();
    }
  }
  if (pipe) drain(pipe->read.get(), run.output);
  if (run.output.size() > kKeptOutput) run.output.erase(0, run.output.size() - kKeptOutput);
  DWORD exitCode = 0;
  GetExitCodeProcess(child.process.get(), &exitCode);
  run.exitCode = exitCode;
  return run;
}

}  // namespace frontend
