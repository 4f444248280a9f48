/*
 * Checks the installer's settings against a fixed table of rules, reports the first value refused,
 * and tells web addresses apart from other text. Each rule pairs a field's name with a pointer to
 * its member and a test. A test may also look at other settings, as the publisherName rule does
 * with createPublisherFolder.
 */
#include "core/formats/setting_names.h"

#include <algorithm>

#include "core/formats/numbers.h"
#include "core/services/file_names.h"

namespace core {
namespace {

struct SettingRule {
  const char* field;
  // The member this rule reads, applied to the settings with .* in firstRefusedSetting.
  std::string InstallerSettings::*member;
  bool (*sound)(const InstallerSettings&, const std::string&);
};

bool emptyOr(const std::string& text, bool (*rule)(std::string_view)) { return text.empty() || rule(text); }

// Rules are tried in table order, so when several values fail, the one listed first is reported.
const SettingRule kSettingRules[] = {
    {"appName", &InstallerSettings::appName,
     [](const InstallerSettings&, const std::string& v) { return isApplicationName(v); }},
    // The publisher's folder is made of the name only when the package asks for it.
    {"publisherName", &InstallerSettings::publisherName,
     [](const InstallerSettings& s, const std::string& v) { return !isOn(s.createPublisherFolder) || isPlainName(v); }},
    {"mainExecutable", &InstallerSettings::mainExecutable,
     [](const InstallerSettings&, const std::string& v) { return emptyOr(v, isFileInside); }},
    // The versioned payload's folder is named after it.
    {"appVersion", &InstallerSettings::appVersion,
     [](const InstallerSettings&, const std::string& v) { return emptyOr(v, isPlainName); }},
    {"anyFileName", &InstallerSettings::anyFileName,
     [](const InstallerSettings&, const std::string& v) { return emptyOr(v, isPlainName); }},
    {"fullLicenseTarget", &InstallerSettings::fullLicenseTarget,
     [](const InstallerSettings&, const std::string& v) { return v.empty() || isWebAddress(v) || isPlainName(v); }},
};

}  // namespace

std::optional<RefusedSetting> firstRefusedSetting(const InstallerSettings& settings) {
  for (const SettingRule& rule : kSettingRules) {
    const std::string& value = settings.*rule.member;
    if (!rule.sound(settings, value)) return RefusedSetting{rule.field, value};
  }
  return std::nullopt;
}

bool isWebAddress(std::string_view text) {
  if (!text.starts_with("http://") && !text.starts_with("https://")) return false;
  // Spaces, control bytes and double quotes are refused anywhere in the text; bytes above 127
  // pass, because each is cast to unsigned char first.
  return std::none_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 32 || c == '"'; });
}

}  // namespace core
