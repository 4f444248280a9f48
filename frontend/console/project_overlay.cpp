/*
 * Gives the build a FileSystem over disk_ in which each path below the project, except those under
 * compiled_, is judged by marks_. A path takes its own mark or that of its nearest marked folder.
 * aside means its content lives at the same relative path under aside_, gone means it is hidden,
 * and no mark means the disk shows through. Changing writes go through setAside, and deletes go
 * through hide. Listings merge each project folder with its aside twin using the same marks.
 */
#include "frontend/console/project_overlay.h"

#include <set>
#include <utility>

namespace frontend {
namespace {

constexpr unsigned long kNotFound = 2;      // ERROR_FILE_NOT_FOUND
constexpr unsigned long kAccessDenied = 5;  // ERROR_ACCESS_DENIED
constexpr unsigned long kFileExists = 80;   // ERROR_FILE_EXISTS
constexpr unsigned long kNotEmpty = 145;    // ERROR_DIR_NOT_EMPTY
core::FileChange done() { return {true, 0, {}}; }

}  // namespace

ProjectOverlay::ProjectOverlay(core::FileSystem& disk, core::Path project, core::Path aside)
    : disk_(disk), project_(std::move(project)), compiled_(project_ / "compiled"), aside_(std::move(aside)) {}

bool ProjectOverlay::overlaid(const core::Path& path) const {
  return path.isWithin(project_) && !path.isWithin(compiled_);
}

// Appends the names beyond the project's depth to aside_, so project\files\a.txt becomes
// aside\files\a.txt; a name that join refuses gives nullopt, reported as an invalid name.
std::optional<core::Path> ProjectOverlay::asidePath(const core::Path& path) const {
  const std::vector<std::string_view> names = path.names();
  core::Path aside = aside_;
  for (std::size_t i = project_.names().size(); i < names.size(); ++i) {
    const std::optional<core::Path> next = aside.join(names[i]);
    if (!next) return std::nullopt;
    aside = *next;
  }
  return aside;
}

std::optional<ProjectOverlay::Mark> ProjectOverlay::markOf(const core::Path& path) const {
  // Climbs only while the path is below project_, so the nearest marked ancestor wins and a mark
  // on the root itself is never read.
  for (std::optional<core::Path> at = path; at && at->isBelow(project_); at = at->parent()) {
    const auto found = marks_.find(*at);
    if (found != marks_.end()) return found->second;
  }
  return std::nullopt;
}

bool ProjectOverlay::gone(const core::Path& path) const { return markOf(path) == Mark::gone; }

core::FileRead ProjectOverlay::readFileAt(const core::Path& path) const {
  if (!overlaid(path)) return disk_.readFile(path);
  const std::optional<Mark> mark = markOf(path);
  if (mark == Mark::gone) return {std::nullopt, kNotFound, "The system cannot find the file specified."};
  if (mark == Mark::aside) {
    const std::optional<core::Path> aside = asidePath(path);
    if (!aside) return {std::nullopt, core::kInvalidName, core::kInvalidNameText};
    return disk_.readFile(*aside);
  }
  return disk_.readFile(path);
}

// Recurses up first, so each aside folder is made after its parent. These folders get no mark, so
// listings still show the project's own content beside them.
core::FileChange ProjectOverlay::makeAsideFolders(const core::Path& folder) {
  if (!folder.isBelow(project_)) return done();
  if (const std::optional<core::Path> parent = folder.parent()) {
    if (const core::FileChange made = makeAsideFolders(*parent); !made) return made;
  }
  const std::optional<core::Path> aside = asidePath(folder);
  if (!aside) return {false, core::kInvalidName, core::kInvalidNameText};
  if (disk_.folderExists(*aside)) return done();
  return disk_.createFolder(*aside);
}

core::FileChange ProjectOverlay::setAside(const core::Path& path, const std::string& bytes) {
  const std::optional<core::Path> parent = path.parent();
  const std::optional<core::Path> aside = asidePath(path);
  if (!parent || !aside) return {false, core::kInvalidName, core::kInvalidNameText};
  if (const core::FileChange made = makeAsideFolders(*parent); !made) return made;
  const core::FileChange written = disk_.writeFile(*aside, bytes);
  // The mark is set only after the write succeeds, so a failed write leaves the view unchanged.
  if (written) marks_[path] = Mark::aside;
  return written;
}

core::FileChange ProjectOverlay::writeFileAt(const core::Path& path, const std::string& bytes) {
  if (!overlaid(path)) return disk_.writeFile(path, bytes);
  // The project's own file with these very bytes: nothing to set aside.
  if (!markOf(path) && disk_.readFile(path).bytes == bytes) return done();
  return setAside(path, bytes);
}

// What is set aside is the build's own, and no cut file of it outlives the build.
core::FileChange ProjectOverlay::replaceFileAt(const core::Path& path, const std::string& bytes) {
  return overlaid(path) ? writeFile(path, bytes) : disk_.replaceFile(path, bytes);
}

core::FileChange ProjectOverlay::writeNewFileAt(const core::Path& path, const std::string& bytes) {
  if (!overlaid(path)) return disk_.writeNewFile(path, bytes);
  // Asked of the view, so a hidden disk file does not block the write, but an aside one does.
  if (anyFileExists(path) || folderExists(path)) return {false, kFileExists, "The file exists."};
  return setAside(path, bytes);
}

bool ProjectOverlay::seen(const core::Path& path, ExistenceTest test) const {
  if (!overlaid(path)) return (disk_.*test)(path);
  const std::optional<Mark> mark = markOf(path);
  if (mark == Mark::gone) return false;
  const std::optional<core::Path> aside = asidePath(path);
  return mark == Mark::aside ? aside && (disk_.*test)(*aside) : (disk_.*test)(path);
}

bool ProjectOverlay::fileExistsAt(const core::Path& path) const { return seen(path, &core::FileSystem::fileExists); }

bool ProjectOverlay::anyFileExistsAt(const core::Path& path) const {
  return seen(path, &core::FileSystem::anyFileExists);
}

bool ProjectOverlay::folderExistsAt(const core::Path& path) const {
  return seen(path, &core::FileSystem::folderExists);
}

void ProjectOverlay::listFolderAt(const core::Path& folder,
                                  const std::function<bool(const core::ListedEntry&)>& visit) const {
  if (!overlaid(folder)) return disk_.listFolder(folder, visit);
  const std::optional<Mark> mark = markOf(folder);
  if (mark == Mark::gone) return;
  const std::optional<core::Path> aside = asidePath(folder);
  const auto ownMark = [&](const core::ListedEntry& entry) -> std::optional<Mark> {
    const std::optional<core::Path> child = folder.join(entry.name);
    const auto found = child ? marks_.find(*child) : marks_.end();
    return found == marks_.end() ? std::nullopt : std::optional<Mark>(found->second);
  };
  bool going = true;
  // First pass: the disk folder, skipping each child that has a mark of its own. A folder marked
  // aside skips this pass, since all its content is aside. A false from visit stops both passes.
  if (mark != Mark::aside) {
    disk_.listFolder(folder, [&](const core::ListedEntry& entry) {
      if (!ownMark(entry)) going = visit(entry);
      return going;
    });
  }
  if (!going || !aside || !disk_.folderExists(*aside)) return;
  // The aside folder also holds the folders that lead to what is set aside: the project's own,
  // listed above.
  disk_.listFolder(*aside, [&](const core::ListedEntry& entry) {
    // Inside an aside folder every entry belongs to the view; otherwise only children marked aside
    // are listed, and the unmarked ones were listed by the first pass.
    if (mark == Mark::aside || ownMark(entry) == Mark::aside) going = visit(entry);
    return going;
  });
}

core::FileChange ProjectOverlay::createFolderAt(const core::Path& path) {
  if (!overlaid(path)) return disk_.createFolder(path);
  if (folderExists(path) || anyFileExists(path))
    return {false, core::kAlreadyExists, "Cannot create a file when that file already exists."};
  const std::optional<core::Path> parent = path.parent();
  const std::optional<core::Path> aside = asidePath(path);
  if (!parent || !aside) return {false, core::kInvalidName, core::kInvalidNameText};
  if (const core::FileChange made = makeAsideFolders(*parent); !made) return made;
  const core::FileChange made = disk_.createFolder(*aside);
  if (made) marks_[path] = Mark::aside;
  return made;
}

core::FileChange ProjectOverlay::copyFileAt(const core::Path& from, const core::Path& to) {
  if (!overlaid(from) && !overlaid(to)) return disk_.copyFile(from, to);
  // With either end in the view, the copy goes through this view's readFile and writeFile, so an
  // aside source is read from aside and the target is set aside.
  const core::FileRead read = readFile(from);
  if (!read.bytes) return {false, read.error, read.errorText};
  return writeFile(to, *read.bytes);
}

core::FileChange ProjectOverlay::copyNewFileAt(const core::Path& from, const core::Path& to) {
  if (!overlaid(from) && !overlaid(to)) return disk_.copyNewFile(from, to);
  if (anyFileExists(to)) return {false, kFileExists, "The file exists."};
  return copyFile(from, to);
}

core::FileChange ProjectOverlay::moveFileAt(const core::Path& from, const core::Path& to) {
  if (!overlaid(from) && !overlaid(to)) return disk_.moveFile(from, to);
  // Copy first, then delete, so a failed copy leaves the source in place.
  if (const core::FileChange copied = copyFile(from, to); !copied) return copied;
  return deleteFile(from);
}

core::FileChange ProjectOverlay::renameFolderAt(const core::Path& from, const core::Path& to) {
  if (!overlaid(from) && !overlaid(to)) return disk_.renameFolder(from, to);
  return {false, kAccessDenied, "Access is denied."};
}

core::FileChange ProjectOverlay::hide(const core::Path& path) {
  // Removes the aside copy, marked itself or through a folder above; if that fails, it returns
  // before any mark changes.
  if (markOf(path) == Mark::aside) {
    const std::optional<core::Path> aside = asidePath(path);
    // A file first: the folder test also sees a plain file.
    const core::FileChange removed = !aside                        ? core::FileChange{true, 0, {}}
                                     : disk_.anyFileExists(*aside) ? disk_.deleteFile(*aside)
                                                                   : disk_.removeFolder(*aside);
    if (!removed) return removed;
  }
  // Marks below the path are dropped, because the mark set next, or its absence, now decides for
  // them.
  std::erase_if(marks_, [&](const auto& mark) { return mark.first.isBelow(path); });
  // Only what the disk still holds needs a gone mark. A file that existed only aside, written and
  // then deleted, leaves nothing in marks_.
  if (disk_.anyFileExists(path) || disk_.folderExists(path)) {
    marks_[path] = Mark::gone;
  } else {
    marks_.erase(path);
  }
  return done();
}

core::FileChange ProjectOverlay::deleteFileAt(const core::Path& path) {
  if (!overlaid(path)) return disk_.deleteFile(path);
  // Deleting a hidden path again succeeds and changes nothing.
  if (gone(path)) return done();
  return hide(path);
}

core::FileChange ProjectOverlay::setHiddenAndSystemAt(const core::Path& path) {
  if (!overlaid(path)) return disk_.setHiddenAndSystem(path);
  // The project's own files keep their attributes; only what is set aside takes them.
  const std::optional<core::Path> aside = asidePath(path);
  if (markOf(path) == Mark::aside && aside) return disk_.setHiddenAndSystem(*aside);
  return done();
}

core::FolderRemoval ProjectOverlay::removeFolderAt(const core::Path& path, const std::vector<core::Path>& kept) {
  if (!overlaid(path)) return disk_.removeFolder(path, kept);
  if (!kept.empty()) return {{false, kAccessDenied, "Access is denied."}};
  return {gone(path) ? done() : hide(path)};
}

core::FileChange ProjectOverlay::removeEmptyFolderAt(const core::Path& path) {
  if (!overlaid(path)) return disk_.removeEmptyFolder(path);
  bool empty = true;
  // The assignment also returns false, so the listing stops at the first entry.
  listFolder(path, [&](const core::ListedEntry&) { return empty = false; });
  if (!empty) return {false, kNotEmpty, "The directory is not empty."};
  return gone(path) ? done() : hide(path);
}

std::vector<std::string> ProjectOverlay::asideEntries() const {
  std::vector<std::string> entries;
  for (const auto& [path, mark] : marks_)
    if (mark == Mark::aside && path.parent() == project_) entries.emplace_back(path.name());
  return entries;
}

std::vector<std::string> ProjectOverlay::mergedFolders() const {
  std::set<std::string> folders;
  const std::size_t depth = project_.names().size();
  for (const auto& [path, mark] : marks_) {
    // Only marks at least two levels down count. project\files\new.txt gives "files" unless
    // project\files has a mark of its own, and the set keeps each name once, sorted.
    if (mark != Mark::aside || path.names().size() <= depth + 1) continue;
    const std::optional<core::Path> top = project_.join(path.names()[depth]);
    if (top && !marks_.contains(*top)) folders.emplace(path.names()[depth]);
  }
  return {folders.begin(), folders.end()};
}

}  // namespace frontend
