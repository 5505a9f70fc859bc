#pragma once

#include <functional>
#include <optional>
#include <string>

namespace core {

// Whole-file reads and crash-safe whole-file writes: a write goes to a temporary file next to the target, is
// flushed to disk and renamed over the target, so a reader sees either the old or the new content, never a
// mix.
class AtomicFile {
  public:
    // Writes `bytes` to `path` (mode 0600). Returns false (and leaves any old file as it was) on failure.
    static bool write(const std::string& path, const std::string& bytes);
    // The whole content of `path`, or nothing when it cannot be read.
    static std::optional<std::string> read(const std::string& path);

    // Removes the temporary files that writes to `path` left beside it when they were cut short (a crash
    // between writing and renaming), so that no stale copy, an old token say, outlives them. A store calls it
    // when it opens.
    static void removeLeftovers(const std::string& path);
    // The same for every file of `folder`, for stores that keep one file per entry.
    static void removeLeftoversIn(const std::string& folder);

    // Tests: called after the temporary file is written and flushed, just before the rename. Returning false
    // stops the write there, as if the process had died at that moment. Pass nullptr to remove the hook.
    static void setBeforeRenameHookForTesting(std::function<bool(const std::string& path)> hook);
};

}  // namespace core
