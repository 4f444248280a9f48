#include "installer/install_switches.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/formats/command_arguments.h"
#include "core/services/file_names.h"

namespace installer {
namespace {

struct OptionName {
  std::string_view name;
  core::InstallerOption option;
};

constexpr std::array<OptionName, 4> kOptionNames{{
    {"startmenu", core::InstallerOption::startMenuShortcut},
    {"desktop", core::InstallerOption::desktopShortcut},
    {"quicklaunch", core::InstallerOption::quickLaunchShortcut},
    {"runatstartup", core::InstallerOption::runAtStartup},
}};

bool blank(char c) { return c == ' ' || c == '\t'; }

// The switches as the C runtime splits them: /dir:"D:\My Apps" and "/dir:D:\My Apps" name the
// same folder, and so does /dir:\"D:\My Apps\" of a caller that passes its arguments as a list.
using Token = core::CommandArgument;

std::string trimmed(std::string_view text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::vector<std::string> listItems(std::string_view value) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = value.find(',', start);
    items.push_back(trimmed(value.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

// A list value: "none" alone, or names none of which is empty or repeated. The reason, or nothing.
std::optional<std::string> listFault(const std::vector<std::string>& items) {
  const bool hasNone =
      std::any_of(items.begin(), items.end(), [](const std::string& i) { return core::equalsIgnoringCase(i, "none"); });
  if (hasNone && items.size() > 1) return "\"none\" cannot stand with names";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].empty()) return "a name in the list is empty";
    for (std::size_t j = 0; j < i; ++j)
      if (core::equalsIgnoringCase(items[i], items[j])) return "\"" + items[i] + "\" is named twice";
  }
  return std::nullopt;
}

class Reader {
 public:
  SwitchesRead read(std::string_view tail) {
    for (const Token& token : core::commandArguments(tail)) readOne(token);
    if (!result_.switches.unattended()) refuseWithoutUnattended();
    return std::move(result_);
  }

 private:
  void refuse(const Token& token, std::string reason) { result_.refused.push_back({token.given, std::move(reason)}); }

  void readOne(const Token& token) {
    const std::string& text = token.text;
    if (text.empty() || text.front() != '/') return refuse(token, "not a switch");
    const std::size_t colon = text.find(':');
    const std::string name = text.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
    const std::optional<std::string> value =
        colon == std::string::npos ? std::nullopt
                                   : std::optional<std::string>(core::unquotedValue(text.substr(colon + 1)));
    const auto known = std::find_if(kNames.begin(), kNames.end(),
                                    [&](std::string_view n) { return core::equalsIgnoringCase(n, name); });
    if (known == kNames.end()) return refuse(token, "unknown switch");
    const std::string_view key = *known;
    if (!seen_.insert(std::string(key)).second) return refuse(token, "given more than once");
    // Two modes are no mode: which one a deployment meant is not ours to guess.
    if ((key == "quiet" && seen_.contains("passive")) || (key == "passive" && seen_.contains("quiet")))
      return refuse(token, "cannot stand with /" + std::string(key == "quiet" ? "passive" : "quiet"));
    const bool takesValue = key == "dir" || key == "options" || key == "packs" || key == "report";
    if (!takesValue && value) return refuse(token, "takes no value");
    if (takesValue && (!value || value->empty())) return refuse(token, "needs a value");
    if (key != "report") answers_.push_back(token);
    InstallSwitches& s = result_.switches;
    if (key == "quiet") s.quiet = true;
    if (key == "passive") s.passive = true;
    if (key == "acceptlicense") s.licenseAccepted = true;
    if (key == "dir") s.folder = *value;
    if (key == "report") s.reportFile = *value;
    if (key == "options") readOptions(token, *value);
    if (key == "packs") readPacks(token, *value);
  }

  void readOptions(const Token& token, const std::string& value) {
    const std::vector<std::string> items = listItems(value);
    if (const std::optional<std::string> fault = listFault(items)) return refuse(token, *fault);
    std::set<core::InstallerOption> options;
    for (const std::string& item : items) {
      if (core::equalsIgnoringCase(item, "none")) continue;
      const auto option = std::find_if(kOptionNames.begin(), kOptionNames.end(),
                                       [&](const OptionName& o) { return core::equalsIgnoringCase(o.name, item); });
      if (option == kOptionNames.end())
        return refuse(token, "\"" + item + "\" is not one of startmenu, desktop, quicklaunch, runatstartup, none");
      options.insert(option->option);
    }
    result_.switches.options = std::move(options);
  }

  void readPacks(const Token& token, const std::string& value) {
    std::vector<std::string> items = listItems(value);
    if (const std::optional<std::string> fault = listFault(items)) return refuse(token, *fault);
    if (items.size() == 1 && core::equalsIgnoringCase(items.front(), "none")) items.clear();
    result_.switches.packs = std::move(items);
  }

  // What a switch answers belongs to a run without a person: a shown run asks the person. Its
  // report is kept by any run.
  void refuseWithoutUnattended() {
    InstallSwitches& s = result_.switches;
    for (const Token& token : answers_) refuse(token, "stands only with /quiet or /passive");
    InstallSwitches kept;
    kept.reportFile = std::move(s.reportFile);
    s = std::move(kept);
  }

  static constexpr std::array<std::string_view, 7> kNames{"quiet", "passive",       "dir",   "options",
                                                          "packs", "acceptlicense", "report"};
  SwitchesRead result_;
  std::set<std::string> seen_;
  std::vector<Token> answers_;  // the switches read that answer the welcome page
};

}  // namespace

std::string_view commandTail(std::string_view commandLine) {
  std::size_t end = 0;
  if (!commandLine.empty() && commandLine.front() == '"') {
    const std::size_t quote = commandLine.find('"', 1);
    end = quote == std::string_view::npos ? commandLine.size() : quote + 1;
  } else {
    end = std::min(commandLine.find_first_of(" \t"), commandLine.size());
  }
  const std::size_t start = std::min(commandLine.find_first_not_of(" \t", end), commandLine.size());
  return commandLine.substr(start);
}

SwitchesRead readInstallSwitches(std::string_view tail) { return Reader().read(tail); }

std::string refusedSwitchText(const RefusedSwitch& refused) { return refused.given + ": " + refused.reason; }

}  // namespace installer
