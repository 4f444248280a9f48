// Work over many files spread across a few threads: under Wine much of a file operation's cost
// lies outside the file system's server, so files handled side by side finish sooner.
#pragma once

#include <cstddef>
#include <functional>

namespace installer {

// Calls job once for each index below count, from at most mostThreads threads (this one
// included), each thread taking the next index not yet taken; returns when every call has.
// Few items stay on this thread alone.
void sideBySide(std::size_t count, unsigned mostThreads, const std::function<void(std::size_t index)>& job);

}  // namespace installer
