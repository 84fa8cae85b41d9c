// What the game's file layer needs from the system: the few operations that
// each system does its own way. Implemented once per system, in
// platform/posix/ and platform/win32/; CMake builds the one that fits.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

namespace felohop {

// The moments of an atomic replace, in order. A test can stop the program at
// each one to see what a kill there would leave behind.
enum class TWriteStep { TempCreated, HalfWritten, Written, Synced, Closed, Renamed, FolderSynced };

// Replaces the file at path (made when missing) with text: a temporary file
// in the same folder is written, flushed to the disk and moved over path in
// one step, so a kill or a power cut at any moment leaves either the old
// file or the new one. Calls step, when set, at each TWriteStep in order.
// Throws std::runtime_error "<what was being done>: <the system's reason>".
// The order of the steps is shared (platform/files/atomic_replace.cpp); the
// temporary file is the system's (ITempFile).
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view text,
                           const std::function<void(TWriteStep)>& step);

// True when `name` (a file name, no folder) is one that ReplaceFileAtomically
// gives its temporary files for path: a kill during the replace leaves one.
bool IsTemporaryFileFor(const std::filesystem::path& path, std::string_view name);

// A temporary file beside the one it will replace. Each operation throws
// std::runtime_error "<what was being done>: <the system's reason>".
class ITempFile {
 public:
  // Closes the file if still open and deletes it unless it was moved.
  virtual ~ITempFile() = default;
  // Appends data.
  virtual void Write(std::string_view data) = 0;
  // Makes what was written reach the disk.
  virtual void Flush() = 0;
  virtual void Close() = 0;
  // Moves the closed file over target in one step.
  virtual void MoveOver(const std::filesystem::path& target) = 0;
  // Makes the move itself reach the disk, where the system needs a step for it.
  virtual void SyncFolder() = 0;
};

// Creates the temporary file for replacing target, in target's folder.
std::unique_ptr<ITempFile> CreateTempFileFor(const std::filesystem::path& target);

// The executable's absolute path; falls back to argv0 when the system cannot tell.
std::filesystem::path ProgramPath(const char* argv0);

// True when this process can make files in folder.
bool FolderTakesFiles(const std::filesystem::path& folder);

// The user's folder for programs' own data: $XDG_DATA_HOME, else
// ~/.local/share, on Linux; %LOCALAPPDATA% on Windows.
std::filesystem::path UserDataFolder();

}  // namespace felohop
