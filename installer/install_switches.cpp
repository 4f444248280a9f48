/*
 * Turns install.exe's command tail into InstallSwitches plus a list of refused switches.
 * commandTail drops the program name. Reader then judges each argument alone and stores the ones
 * it accepts. Only once every argument is read does it refuse, and clear again, the switches bound
 * to runs without a person when no such run was chosen. The one switch table drives the parsing
 * and is also handed out through installSwitchTable.
 */
#include "installer/install_switches.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/formats/command_arguments.h"
#include "core/services/file_names.h"

namespace installer {
namespace {

// Pairs the spelling accepted in /options with the option it ticks. The array order is also the
// order listed when a name is refused.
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

// Only spaces and tabs are stripped from both ends, so " desktop " reads as "desktop".
std::string trimmed(std::string_view text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Splits at every comma and keeps empty pieces: "a,,b" gives three items, and a value with no
// comma gives one. Refusing empty pieces is left to listFault.
std::vector<std::string> listItems(std::string_view value) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = value.find(',', start);
    // With npos as the length, substr takes the rest of the text, so the last item needs no
    // special case.
    items.push_back(trimmed(value.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

// A list value: "none" alone, or names none of which is empty or repeated. The reason, or nothing.
std::optional<std::string> listFault(const std::vector<std::string>& items) {
  // Case is ignored. Example: "None,desktop" is refused, while "none" alone passes.
  const bool hasNone =
      std::any_of(items.begin(), items.end(), [](const std::string& i) { return core::equalsIgnoringCase(i, "none"); });
  if (hasNone && items.size() > 1) return "\"none\" cannot stand with names";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].empty()) return "a name in the list is empty";
    // Each item is compared with those before it, ignoring case. Example: "Desktop,desktop" is
    // refused as named twice. The empty check comes first for each item.
    for (std::size_t j = 0; j < i; ++j)
      if (core::equalsIgnoringCase(items[i], items[j])) return "\"" + items[i] + "\" is named twice";
  }
  return std::nullopt;
}

// A switch whose standsIn is this mask is kept only when /quiet or /passive was accepted.
constexpr core::Runs kWithoutAPerson = kQuietRun | kPassiveRun;

// Rows are found by name through core::findSwitch. chooses marks the two run switches, takesValue
// demands a non-empty value, and standsIn names the runs in which a switch is kept.
constexpr std::array<InstallSwitchRow, 7> kSwitches{{
    {.key = InstallSwitch::quiet,
     .name = "quiet",
     .chooses = kQuietRun,
     .form = "/quiet",
     .meaning = "no window and no message box; the application is not started at the end"},
    {.key = InstallSwitch::passive,
     .name = "passive",
     .chooses = kPassiveRun,
     .form = "/passive",
     .meaning = "the same run as `/quiet`, with the same switches, decisions and exit codes, showing only the "
                "unpacking's and the install's progress; it ends by itself"},
    {.key = InstallSwitch::dir,
     .name = "dir",
     .takesValue = true,
     .standsIn = kWithoutAPerson,
     .form = "/dir:\"folder\"",
     .meaning = "the install folder (the package's default without it), refused as the folder box refuses it"},
    {.key = InstallSwitch::options,
     .name = "options",
     .takesValue = true,
     .standsIn = kWithoutAPerson,
     .form = "/options:startmenu,desktop,quicklaunch,runatstartup",
     .meaning = "the shortcuts and the start with Windows offered on the welcome page (the package's defaults "
                "without it); `/options:none` for none of them"},
    {.key = InstallSwitch::packs,
     .name = "packs",
     .takesValue = true,
     .standsIn = kWithoutAPerson,
     .form = "/packs:name,name",
     .meaning = "the optional packs by name (those ticked by default without it); `/packs:none` for none of them"},
    {.key = InstallSwitch::acceptLicense,
     .name = "acceptlicense",
     .standsIn = kWithoutAPerson,
     .form = "/acceptlicense",
     .meaning = "accepts the package's license: a package with a license does not install quietly without it"},
    {.key = InstallSwitch::report,
     .name = "report",
     .takesValue = true,
     .form = "/report:\"file\"",
     .meaning = "with any run, pages included: writes one line per step to the file: what was placed, registered, "
                "removed, refused or left, and why the run ended"},
}};

// Builds the list quoted when an option name is refused: the four option names with "none" at the
// end, joined with ", ".
std::string optionNamesText() {
  std::vector<std::string> names;
  for (const OptionName& option : kOptionNames) names.emplace_back(option.name);
  names.emplace_back("none");
  return core::joinedWith(names, ", ");
}

class Reader {
 public:
  // Tokens are read in one pass and judged against the chosen run afterwards. That is why /dir may
  // come before /quiet on the command line.
  SwitchesRead read(std::string_view tail) {
    for (const Token& token : core::commandArguments(tail)) readOne(token);
    refuseOutsideTheirRuns();
    return std::move(result_);
  }

 private:
  // A switch read that stands only in some runs: which run this is shows once all are read.
  struct Bound {
    Token token;
    const InstallSwitchRow* row;
  };

  void refuse(const Token& token, std::string reason) { result_.refused.push_back({token.given, std::move(reason)}); }

  // The first failing check refuses the token and nothing is stored, in this order: not a switch,
  // unknown, repeated, a second run chooser, a value where none is taken, or a missing or empty
  // value. seen_ records the key before the value checks, so a second use is refused even when the
  // first was refused for its value.
  void readOne(const Token& token) {
    const std::optional<core::TypedSwitch> typed = core::typedSwitch(token.text);
    if (!typed) return refuse(token, "not a switch");
    const InstallSwitchRow* row = core::findSwitch(kSwitches, typed->name);
    if (!row) return refuse(token, "unknown switch");
    if (!seen_.insert(row->key).second) return refuse(token, "given more than once");
    if (row->chooses) {
      // Two runs are no run: which one a deployment meant is not ours to guess.
      if (chooser_) return refuse(token, "cannot stand with " + core::slashName(*chooser_));
      chooser_ = row;
    }
    const std::optional<std::string> value =
        typed->value ? std::optional<std::string>(core::unquotedValue(*typed->value)) : std::nullopt;
    if (!row->takesValue && value) return refuse(token, "takes no value");
    if (row->takesValue && (!value || value->empty())) return refuse(token, "needs a value");
    // run_ and bound_ change only for a switch that passed every check above.
    if (row->chooses) run_ = row->chooses;
    if (row->standsIn != core::kAnyRun) bound_.push_back({token, row});
    take(row->key, token, value.value_or(""));
  }

  // Stores one accepted switch. The list switches go through their own readers, which may still
  // refuse the token and leave their field untouched.
  void take(InstallSwitch key, const Token& token, const std::string& value) {
    InstallSwitches& s = result_.switches;
    switch (key) {
      case InstallSwitch::quiet:
        s.quiet = true;
        return;
      case InstallSwitch::passive:
        s.passive = true;
        return;
      case InstallSwitch::dir:
        s.folder = value;
        return;
      case InstallSwitch::options:
        return readOptions(token, value);
      case InstallSwitch::packs:
        return readPacks(token, value);
      case InstallSwitch::acceptLicense:
        s.licenseAccepted = true;
        return;
      case InstallSwitch::report:
        s.reportFile = value;
        return;
    }
  }

  // Resets one field to its value in a default-constructed InstallSwitches. This undoes take for a
  // switch refused after all tokens were read.
  void forget(InstallSwitch key) {
    InstallSwitches& s = result_.switches;
    const InstallSwitches none;
    switch (key) {
      case InstallSwitch::quiet:
        s.quiet = none.quiet;
        return;
      case InstallSwitch::passive:
        s.passive = none.passive;
        return;
      case InstallSwitch::dir:
        s.folder = none.folder;
        return;
      case InstallSwitch::options:
        s.options = none.options;
        return;
      case InstallSwitch::packs:
        s.packs = none.packs;
        return;
      case InstallSwitch::acceptLicense:
        s.licenseAccepted = none.licenseAccepted;
        return;
      case InstallSwitch::report:
        s.reportFile = none.reportFile;
        return;
    }
  }

  // Example: "startmenu,desktop" stores both options, and "none" stores an empty set.
  void readOptions(const Token& token, const std::string& value) {
    const std::vector<std::string> items = listItems(value);
    if (const std::optional<std::string> fault = listFault(items)) return refuse(token, *fault);
    std::set<core::InstallerOption> options;
    for (const std::string& item : items) {
      if (core::equalsIgnoringCase(item, "none")) continue;
      const auto option = std::find_if(kOptionNames.begin(), kOptionNames.end(),
                                       [&](const OptionName& o) { return core::equalsIgnoringCase(o.name, item); });
      // One unknown name refuses the whole switch. The options gathered before it are dropped, not
      // stored.
      if (option == kOptionNames.end()) return refuse(token, "\"" + item + "\" is not one of " + optionNamesText());
      options.insert(option->option);
    }
    result_.switches.options = std::move(options);
  }

  void readPacks(const Token& token, const std::string& value) {
    std::vector<std::string> items = listItems(value);
    if (const std::optional<std::string> fault = listFault(items)) return refuse(token, *fault);
    // Only a sole "none" empties the list. Pack names keep the case and order in which they were
    // given.
    if (items.size() == 1 && core::equalsIgnoringCase(items.front(), "none")) items.clear();
    result_.switches.packs = std::move(items);
  }

  // What a switch answers belongs to a run without a person: a shown run asks the person. Its
  // report is kept by any run.
  void refuseOutsideTheirRuns() {
    for (const Bound& bound : bound_) {
      // standsIn and run_ are bit masks, so a bound switch survives when any of its runs is the
      // chosen one. run_ stays kRunWithPages when no chooser was accepted, so /dir alone is
      // refused here.
      if (bound.row->standsIn & run_) continue;
      refuse(bound.token, "stands only with " + core::choosersOf(kSwitches, bound.row->standsIn, " or "));
      // The switch is reported as refused, and its value, already taken, is cleared so that
      // nothing acts on it.
      forget(bound.row->key);
    }
  }

  SwitchesRead result_;
  std::set<InstallSwitch> seen_;
  const InstallSwitchRow* chooser_ = nullptr;  // the first switch read that chooses a run
  core::Runs run_ = kRunWithPages;
  std::vector<Bound> bound_;
};

}  // namespace

// Skips the program name. A quoted name ends at its closing quote, or at the end of the text if
// there is none; an unquoted one ends at the first space or tab. The blanks after it are skipped
// too. Example: "C:\a b\install.exe" /quiet gives /quiet.
std::string_view commandTail(std::string_view commandLine) {
  std::size_t end = 0;
  if (!commandLine.empty() && commandLine.front() == '"') {
    const std::size_t quote = commandLine.find('"', 1);
    end = quote == std::string_view::npos ? commandLine.size() : quote + 1;
  } else {
    // find_first_of gives npos when there is no blank, and min turns that into the text's length.
    end = std::min(commandLine.find_first_of(" \t"), commandLine.size());
  }
  // When nothing follows the name, start is the length and the tail is empty.
  const std::size_t start = std::min(commandLine.find_first_not_of(" \t", end), commandLine.size());
  return commandLine.substr(start);
}

std::span<const InstallSwitchRow> installSwitchTable() { return kSwitches; }

SwitchesRead readInstallSwitches(std::string_view tail) { return Reader().read(tail); }

// Example: /dir given without a value reads "/dir: needs a value".
std::string refusedSwitchText(const RefusedSwitch& refused) { return refused.given + ": " + refused.reason; }

}  // namespace installer
