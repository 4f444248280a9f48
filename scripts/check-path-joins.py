#!/usr/bin/env python3
"""Checks that the product code of the given folders joins, cuts, closes and compares paths only
through the path value (core/services/path.h). It reads each file as a stream of tokens and
judges a separator by what is done with it, whatever the spelling: a backslash, as a character, as
text that starts or ends with one, or as a constant that holds one, meeting other text (+, +=, <<,
append, insert, a string built of it, a format or printf pattern with one beside a placeholder),
searched for or counted (find, rfind, strrchr, ends_with, std::count, replace), or tested
(== '\\'). A slash joins as a backslash does ("/", "dir/", "/name.ext"), where a switch or a
URL does not. A separator is the same held in a variable as in a constant, and a string built in
braces is built all the same. It also finds names compared with their case folded, the shell's
and the C runtime's path helpers, and paths made or cut by std::filesystem. Asking how text
starts (rfind(x, 0), starts_with) cuts nothing.

An expression that does this for something that is no path (a registry key, a switch name) says
so with a comment "not a path join: `<the expression>` <why>", on the line itself or on the line
above it; the marker exempts the expression it names, not the rest of the line, and a marker that
names no expression of its line is a fault of its own.

Usage: check-path-joins.py REPO FOLDER...
Prints each fault and exits non-zero when there is one."""
import os
import re
import subprocess
import sys

SOURCE = (".h", ".cpp", ".c")
# The value itself, its folder texts and the text rules of names, paths and registry keys it is
# built on, and the self-extractor module, which stands apart from core's code.
EXEMPT_FILES = {"core/services/path.h", "core/services/path.cpp", "core/services/folder_text.cpp",
                "core/services/file_names.cpp", "core/services/path_text.cpp", "core/services/registry_path.cpp"}
EXEMPT_FOLDERS = ("sfx/",)
MARKER = "not a path join:"
NAMED = re.compile(r"not a path join:\s*`([^`]+)`")

JOINED = "a separator joined on by hand"
CUT = "a parent or name cut at a separator by hand"
TESTED = "a closing or leading separator tested by hand"
FOLDED = "a path compared by hand (case folded)"
HELPER = "a path joined or cut by the shell's or the C runtime's helpers"
FILESYSTEM = "a path made, joined or cut by std::filesystem, not the path value"
NAME_CUT = "a name cut after its folder's text (substr(folder.size() + 1))"

# Calls whose arguments are glued onto text, and calls that search text.
JOIN_CALLS = {"append", "insert", "push_back", "assign", "string", "wstring", "basic_string", "format", "vformat",
              "format_to", "sprintf", "snprintf", "swprintf", "wsprintfA", "wsprintfW", "wsprintf", "_snprintf",
              "StringCchPrintfA", "StringCchPrintfW", "StringCbPrintfA", "StringCbPrintfW", "strcat", "wcscat",
              "strcat_s", "wcscat_s", "strncat", "lstrcatA", "lstrcatW", "lstrcat", "StringCchCatA", "StringCchCatW",
              "StringCbCatA", "StringCbCatW", "_mbscat"}
CUT_CALLS = {"find", "rfind", "find_first_of", "find_last_of", "find_first_not_of", "find_last_not_of", "strchr",
             "strrchr", "wcschr", "wcsrchr", "_mbschr", "_mbsrchr", "memchr", "ends_with", "count", "count_if",
             "replace", "replace_if", "split", "getline", "strtok", "strtok_s", "find_if"}
CASE_FOLDS = re.compile(r"^(to_?lower|to_?upper|towlower|towupper|_?tolower|_?toupper|CharLower\w*|CharUpper\w*|"
                        r"\w*[Cc]ase[Ff]old\w*|[Ff]old(?!er)\w*|\w*Folded|lower(ed|case|Case)?|upper(ed|case|Case)?|_?strlwr|_?strupr)$")
COMPARES = {"==", "!="}
COMPARE_CALLS = {"compare", "equal", "mismatch", "lexicographical_compare"}
FOLDING_COMPARES = re.compile(r"^(_?str(n)?icmp(_l)?|_?strcmpi|_?wcs(n)?icmp(_l)?|_?wcscmpi|_?mbs(n)?icmp(_l)?|"
                              r"_?memicmp|_?wcs(n)?icoll|_?str(n)?icoll|str(n)?casecmp|wcs(n)?casecmp|"
                              r"lstrcmpi[AW]?|StrCmpN?I\w*|StrCmpLogicalW|CompareString(A|W|Ex|Ordinal)?)$")
HELPERS = re.compile(r"^(Path(Cch|Alloc)?(Append|Combine|AddBackslash|RemoveFileSpec|FindFileName|StripPath|"
                     r"RemoveBackslash|StripToRoot|RemoveExtension|RenameExtension|AddExtension|FindExtension|"
                     r"SkipRoot|Canonicalize|CommonPrefix|RelativePathTo|BuildRoot|FindNextComponent)\w*|"
                     r"_?w?splitpath(_s)?|_?w?makepath(_s)?)$")

TOKEN = re.compile(r"""
    (?P<string>(?:u8|u|U|L)?"(?:[^"\\\n]|\\.)*")
  | (?P<char>(?:u8|u|U|L)?'(?:[^'\\\n]|\\.)+')
  | (?P<name>[A-Za-z_]\w*)
  | (?P<number>\d[\w.']*)
  | (?P<op>::|<<=|>>=|<<|>>|\+=|-=|==|!=|<=|>=|&&|\|\||->|\+\+|--|[-+*/%&|^~!<>=?:;,.(){}\[\]#])
""", re.VERBOSE)


class Token:
    def __init__(self, kind, text, line, start, end):
        self.kind, self.text, self.line, self.start, self.end = kind, text, line, start, end


def body_of(literal):
    """A literal's text with each escaped backslash as one backslash; other escapes as they are."""
    quoted = literal[literal.index(literal[-1]) + 1:-1]
    return quoted.replace("\\\\", "\x00")


# Text that names itself a registry key: its backslashes part keys, not folders. "System" is a
# key only as the registry's own ("SYSTEM\\CurrentControlSet\\"); "\\System\\" is a Windows folder.
REGISTRY_KEY = re.compile(r"^(\x00?Software|SYSTEM\x00(CurrentControlSet|ControlSet\d+|Setup|MountedDevices|Select)|"
                          r"HKLM|HKCU|HKCR|HKU|HKEY_[A-Z_]+)(\x00|$)", re.IGNORECASE)
# Text that joins with a slash: the slash alone, a folder's name closed by one, or a name that
# follows one. A switch ("/quiet", "/dir:"), a MIME type, a URL or words of a message are no path.
SLASH_JOIN = re.compile(r"^(/|(?!(application|audio|font|image|message|model|multipart|text|video)/)[\w.-]+/|/[\w.-]*[\w-](/.*|\.\w+))$")


def is_separator_literal(token):
    if token.kind not in ("string", "char"):
        return False
    body = body_of(token.text)
    return bool(body) and (body[0] == "\x00" or body[-1] == "\x00") and not REGISTRY_KEY.match(body)


def is_slash_literal(token):
    return token.kind in ("string", "char") and bool(SLASH_JOIN.match(body_of(token.text)))


def blank_comments(text):
    """The text with its comments and preprocessor lines blanked, so every position stays."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j == -1 else j
            for k in range(i, j):
                out[k] = " "
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j == -1 else j + 2
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
        elif c == "#" and text[text.rfind("\n", 0, i) + 1:i].strip() == "":
            j = text.find("\n", i)
            j = n if j == -1 else j
            for k in range(i, j):
                out[k] = " "
            i = j
        else:
            i += 1
    return "".join(out)


def tokens_of(lines):
    code = blank_comments("\n".join(lines))
    tokens = []
    for index, line in enumerate(code.split("\n")):
        for match in TOKEN.finditer(line):
            tokens.append(Token(match.lastgroup, match.group(), index, match.start(), match.end()))
    return tokens


# Members of std::filesystem::path that cut a path or read its parts.
FILESYSTEM_PARTS = {"parent_path", "filename", "replace_filename", "remove_filename", "replace_extension",
                    "relative_path", "root_path", "root_name", "lexically_normal", "lexically_relative",
                    "lexically_proximate", "stem", "extension", "make_preferred"}

def held_separators(tokens):
    """(name, constant, slash) for each name given a separator literal alone: declared with it,
    assigned it, or built of it in braces. A join through one is a join all the same."""
    held = []
    for i, token in enumerate(tokens):
        if not (is_separator_literal(token) or is_slash_literal(token)) or i < 2:
            continue
        before, after = tokens[i - 1].text, tokens[i + 1].text if i + 1 < len(tokens) else ""
        if before not in ("=", "{") or after not in (";", "}", ","):
            continue
        j = i - 2
        while j >= 0 and tokens[j].text in ("]", "[") or (j >= 0 and tokens[j].kind == "number"):
            j -= 1
        # A type built in place (std::string{"\\"}) or a call's argument names no holder.
        if j < 0 or tokens[j].kind != "name" or (j > 0 and tokens[j - 1].text in ("::", "(", ",", "return")):
            continue
        if tokens[j].text in JOIN_CALLS or tokens[j].text == "operator":
            continue
        declaration = [t.text for t in tokens[max(0, j - 4):j] if t.line == tokens[j].line]
        held.append((tokens[j].text, any(word in ("constexpr", "const") for word in declaration),
                     not is_separator_literal(token)))
    return held


def separator_names(files_tokens):
    """Constants that hold a separator, from every file: a constant is seen wherever its header is."""
    names = {"preferred_separator": False}
    for tokens in files_tokens:
        names.update({name: slash for name, constant, slash in held_separators(tokens) if constant})
    return names


def enclosing_call(tokens, i):
    """The name of the call whose argument list holds token i, and where that list closes."""
    depth = 0
    for j in range(i - 1, -1, -1):
        text = tokens[j].text
        if text in (")", "]"):
            depth += 1
        elif text == "[":
            depth -= 1
        elif text == "(":
            if depth == 0:
                name = tokens[j - 1] if j > 0 and tokens[j - 1].kind == "name" else None
                return (name.text if name else None), j
            depth -= 1
        elif text == "{" and depth == 0:
            # A string built in braces (std::string{a, "\\", b}) is built as by its call.
            name = tokens[j - 1] if j > 0 and tokens[j - 1].kind == "name" else None
            return (name.text, j) if name and name.text in JOIN_CALLS else (None, None)
        elif text in (";", "}") and depth == 0:
            return None, None
    return None, None


def closing_of(tokens, open_index):
    depth = 0
    for j in range(open_index, len(tokens)):
        if tokens[j].text == "(":
            depth += 1
        elif tokens[j].text == ")":
            depth -= 1
            if depth == 0:
                return j
    return len(tokens) - 1


def asks_how_text_starts(tokens, i, call, open_index):
    if call == "starts_with":
        return True
    if call == "rfind":
        close = closing_of(tokens, open_index)
        return tokens[close - 1].text == "0" and tokens[close - 2].text == ","
    return False


def neighbour(tokens, i, step, skip):
    """The nearest token past those in `skip`, and its index."""
    j = i + step
    while 0 <= j < len(tokens) and tokens[j].text in skip:
        j += step
    return (tokens[j], j) if 0 <= j < len(tokens) else (None, None)


def separator_fault(tokens, i, joins_only=False):
    call, open_index = enclosing_call(tokens, i)
    before, at_before = neighbour(tokens, i, -1, ("(",))
    # Only a group's closing parenthesis is looked past, ("" : "\\") + name; a call's is not.
    after, at_after = neighbour(tokens, i, 1, (")",) if call is None else ())
    if (before and before.text in ("+", "+=", "<<")) or (after and after.text in ("+", "<<")):
        return JOINED
    if joins_only:
        return JOINED if call in JOIN_CALLS else None
    if (before and before.text in COMPARES and end_character(tokens, at_before - 1, -1)) or (
            after and after.text in COMPARES and end_character(tokens, at_after + 1, 1)):
        return TESTED
    if call in JOIN_CALLS:
        return JOINED
    if call in CUT_CALLS or call == "starts_with":
        return None if asks_how_text_starts(tokens, i, call, open_index) else CUT
    return None


def end_character(tokens, j, step):
    """Whether the operand that ends at token j (step -1) or starts there (step 1) is text's first or
    last character: back(), front(), [0], [x.size() - 1], *rbegin()."""
    texts = [t.text for t in (tokens[j - 5:j + 1] if step < 0 else tokens[j:j + 6])]
    if step < 0:
        tail = texts[-3:]
        if tail in (["back", "(", ")"], ["front", "(", ")"], ["[", "0", "]"]):
            return True
        if texts[-1:] == ["]"] and texts[-5:-1] == ["(", ")", "-", "1"]:
            return True
        return False
    return texts[:2] == ["*", "rbegin"] or (len(texts) > 3 and texts[1] == "." and texts[2] in ("back", "front"))


PLACEHOLDER = r"(\{[^{}]*\}|%[-#+ 0-9.*]*(hh|h|ll|l|L|z|j|t|I64|I32|I)?[sSdiuxXcp])"
FORMAT_JOIN = re.compile(PLACEHOLDER + "\x00|\x00" + PLACEHOLDER)


def token_faults(tokens, names):
    """(token, reason) for each token that joins, cuts, tests or compares by hand; `names` holds the
    names that hold a separator, each with whether it is a slash."""
    found = []
    for i, token in enumerate(tokens):
        if token.kind in ("string", "char") and FORMAT_JOIN.search(body_of(token.text)):
            found.append((token, JOINED + " (a pattern with a separator beside a placeholder)"))
        elif is_separator_literal(token) or (token.kind == "name" and names.get(token.text) is False and
                                             not measured(tokens, i)):
            reason = separator_fault(tokens, i)
            if reason:
                found.append((token, reason))
        elif is_slash_literal(token) or (token.kind == "name" and names.get(token.text)):
            # A slash is looked for and tested in switches and texts of every kind: only a join counts.
            reason = separator_fault(tokens, i, joins_only=True)
            if reason and not between_counts(tokens, i):
                found.append((token, reason))
        elif filesystem_path(tokens, i):
            found.append((token, FILESYSTEM))
        elif token.kind == "name" and FOLDING_COMPARES.match(token.text):
            found.append((token, FOLDED))
        elif token.kind == "name" and HELPERS.match(token.text) and i + 1 < len(tokens) and tokens[i + 1].text == "(":
            found.append((token, HELPER))
        elif token.kind == "name" and CASE_FOLDS.match(token.text) and folded_compare(tokens, i):
            found.append((token, FOLDED))
        elif token.text == "substr" and name_cut(tokens, i):
            found.append((token, NAME_CUT))
    return found


def measured(tokens, i):
    """A separator's length (kSeparator.size()) is a number, whatever it is added to."""
    texts = [t.text for t in tokens[i + 1:i + 3]]
    return texts in (['.', 'size'], ['.', 'length'])


def between_counts(tokens, i):
    """A slash between numbers made text ("3/5"): a fraction, not a join."""
    near = [t.text for t in tokens[max(0, i - 8):i + 8] if t.line == tokens[i].line]
    return near.count("to_string") >= 2


def filesystem_path(tokens, i):
    """std::filesystem's path: the type named (std::filesystem::path, fs::path), a part cut from
    one (.parent_path(), .filename()), or a name joined on one (entry.path() / x, p /= "x")."""
    token = tokens[i]
    after = [t.text for t in tokens[i + 1:i + 4]]
    before = tokens[i - 1].text if i > 0 else ""
    if token.text == "/":
        return after[:1] == ["="] and i + 2 < len(tokens) and tokens[i + 2].kind == "string"
    if token.kind != "name":
        return False
    if token.text == "path" and before == "::":
        return i >= 2 and tokens[i - 2].text in ("filesystem", "fs")
    if before not in (".", "->"):
        return False
    if token.text == "path":
        return after == ["(", ")", "/"]
    return token.text in FILESYSTEM_PARTS and after[:1] == ["("]


def folded_compare(tokens, i):
    """A case-folding call whose result is compared: in the same comparison or compare call."""
    if i + 1 >= len(tokens) or tokens[i + 1].text != "(":
        return False
    line = tokens[i].line
    same_statement = []
    for step in (-1, 1):
        j = i + step
        while 0 <= j < len(tokens) and tokens[j].text not in (";", "{", "}") and abs(tokens[j].line - line) <= 1:
            same_statement.append(tokens[j].text)
            j += step
    return any(t in COMPARES or t in COMPARE_CALLS for t in same_statement)


def name_cut(tokens, i):
    """substr(x.size() + 1 ...): the text after a folder's and its separator."""
    texts = [t.text for t in tokens[i + 1:i + 16]]
    if not texts or texts[0] != "(":
        return False
    try:
        size = texts.index("size")
    except ValueError:
        return False
    return texts[size + 1:size + 5] == ["(", ")", "+", "1"]


def is_product(path):
    parts = path.split("/")
    if "tests" in parts or "benchmark" in parts:
        return False
    return path not in EXEMPT_FILES and not path.startswith(EXEMPT_FOLDERS)


def sources(repo, folders):
    listed = subprocess.run(["git", "-C", repo, "ls-files", "--cached", "--others", "--exclude-standard", "--", *folders],
                            capture_output=True, text=True, check=True).stdout.split()
    return sorted(p for p in listed if p.endswith(SOURCE) and is_product(p) and os.path.exists(os.path.join(repo, p)))


def marker_of(lines, index):
    """The marker that covers line `index`: on the line itself, or a comment line above it."""
    line = lines[index]
    if MARKER in line:
        return line[line.index(MARKER):]
    above = lines[index - 1].strip() if index > 0 else ""
    if above.startswith("//") and MARKER in above:
        return above[above.index(MARKER):]
    return None


def code_of(line):
    """The line without its trailing comment; a whole comment line has no code."""
    if line.lstrip().startswith("//"):
        return ""
    cut = line.find("//")
    while cut != -1 and line[:cut].count('"') % 2 == 1:  # a "//" inside a string literal
        cut = line.find("//", cut + 2)
    return line if cut == -1 else line[:cut]


def faults_in(path, lines, names=None):
    tokens = tokens_of(lines)
    names = dict(separator_names([tokens]) if names is None else names)
    names.update({name: slash for name, _, slash in held_separators(tokens)})
    by_line = {}
    for token, reason in token_faults(tokens, names):
        by_line.setdefault(token.line, []).append((token, reason))
    found = []
    for index, line in enumerate(lines):
        code = code_of(line)
        marker = marker_of(lines, index)
        exempt = None
        if marker is not None and code.strip():
            named = NAMED.match(marker)
            if not named:
                found.append(f"{path}:{index + 1}: a marker that names no expression (write `the expression`): {line.strip()}")
            elif named.group(1) not in code:
                found.append(f"{path}:{index + 1}: the marker's `{named.group(1)}` is not on its line: {line.strip()}")
            else:
                at = code.index(named.group(1))
                exempt = (at, at + len(named.group(1)))
        faults = by_line.get(index, [])
        inside = [f for f in faults if exempt and exempt[0] <= f[0].start and f[0].end <= exempt[1]]
        if exempt and not inside:
            found.append(f"{path}:{index + 1}: the marker's expression joins nothing by hand: {line.strip()}")
        left = [f for f in faults if f not in inside]
        if left:
            found.append(f"{path}:{index + 1}: {left[0][1]}: {line.strip()}")
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[-2])
        return 2
    repo, folders = sys.argv[1], sys.argv[2:]
    missing = [f for f in folders if not os.path.isdir(os.path.join(repo, f))]
    if missing:
        print("no such folder: " + ", ".join(missing))
        return 2
    files = sources(repo, folders)
    texts = {}
    for path in files:
        with open(os.path.join(repo, path), encoding="utf-8", errors="replace") as source:
            texts[path] = source.read().splitlines()
    names = separator_names(tokens_of(lines) for lines in texts.values())
    faults = []
    for path in files:
        faults += faults_in(path, texts[path], names)
    for fault in faults:
        print(fault)
    if faults:
        print('Join paths through core::Path (join, or / with a fixed name) or core/services/folder_text.h; '
              'for text that is no path, say so: // not a path join: `<the expression>` <why>')
    print(f"path joins: {len(files)} files checked, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
