/*
 * Checks archive entry names part by part against Windows naming rules and rebuilds them with
 * backslash separators. It also folds letter case for name comparisons and converts UTF-16 to
 * UTF-8. safeRelativePath splits on either slash and passes every part to isSafePart, which
 * rejects empty parts, trailing dots or spaces, control and reserved characters, and device names.
 */
#include "sfx/entry_path.h"

#include <cstdint>
#include <string_view>

namespace sfx {
namespace {

bool isSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }

bool equalsIgnoringCase(const std::u16string& text, const char* ascii) {
  size_t i = 0;
  for (; ascii[i] != 0; ++i)
    if (i >= text.size() || upper(text[i]) != char16_t(ascii[i])) return false;
  return i == text.size();
}

// CON, NUL, COM1 and the like open devices whatever folder they are named in,
// also with an extension. Windows counts the superscript digits 1 to 3 as
// port numbers too.
bool isDeviceName(const std::u16string& part) {
  // Only the part before the first dot counts, with trailing spaces dropped, so "con .txt" gives
  // "con", which matches CON.
  std::u16string stem = part.substr(0, part.find(u'.'));
  while (!stem.empty() && stem.back() == u' ') stem.pop_back();
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (equalsIgnoringCase(stem, device)) return true;
  if (stem.size() == 4 &&
      (equalsIgnoringCase(stem.substr(0, 3), "COM") || equalsIgnoringCase(stem.substr(0, 3), "LPT")))
    return (stem[3] >= u'0' && stem[3] <= u'9') || stem[3] == u'\u00B9' || stem[3] == u'\u00B2' || stem[3] == u'\u00B3';
  return false;
}

bool isSafePart(const std::u16string& part) {
  // ':' is rejected below, so "C:" fails as a drive.
  if (part.empty() || part.back() == u'.' || part.back() == u' ') return false;  // also "." and ".."
  for (char16_t c : part)
    if (c < 0x20 || c == 0x7F || std::u16string_view(u"<>:\"|?*").find(c) != std::u16string_view::npos) return false;
  return !isDeviceName(part);
}

char16_t foldedLetter(char16_t c) {
  // These ranges sit exactly 0x20 above their capitals; 0xF7 and the final sigma 0x3C2 lie inside
  // them but are no such pairs.
  if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
      (c >= 0x430 && c <= 0x44F) || (c >= 0xFF41 && c <= 0xFF5A))
    return char16_t(c - 0x20);
  if (c == 0xFF) return 0x178;
  if (c == 0x3C2) return 0x3A3;  // the final sigma
  if (c == 0x131) return u'I';   // the dotless i
  if (c == 0x17F) return u'S';   // the long s
  // 0x450 to 0x45F have their capitals at 0x400 to 0x40F.
  if (c >= 0x450 && c <= 0x45F) return char16_t(c - 0x50);
  // Latin Extended-A pairs its capitals with the next code, starting on an
  // even code in two runs and on an odd one in two others.
  const bool evenCapitals = (c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177);
  const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  // For example, 0x101 becomes 0x100 in an even run, and 0x13A becomes 0x139 in an odd run.
  if ((evenCapitals && (c & 1) == 1) || (oddCapitals && (c & 1) == 0)) return char16_t(c - 1);
  return c;
}

}  // namespace

std::u16string caseFolded(const std::u16string& name) {
  std::u16string folded = name;
  for (char16_t& c : folded) c = foldedLetter(c);
  return folded;
}

std::optional<std::u16string> safeRelativePath(const std::u16string& name) {
  std::u16string path, part;
  // The extra pass at i == size closes the last part. An empty name, a leading or trailing
  // separator, or a doubled one therefore produces an empty part, which fails.
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !isSeparator(name[i])) {
      part.push_back(name[i]);
      continue;
    }
    if (!isSafePart(part)) return std::nullopt;
    if (!path.empty()) path.push_back(u'\\');
    path += part;
    part.clear();
  }
  return path;
}

std::string toUtf8(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // For example, 0xD800 0xDC00 gives 0x10000, which is written below as F0 90 80 80.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out.push_back(char(c));
    } else if (c < 0x800) {
      out.push_back(char(0xC0 | c >> 6));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(char(0xE0 | c >> 12));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    } else {
      out.push_back(char(0xF0 | c >> 18));
      out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(char(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

}  // namespace sfx
