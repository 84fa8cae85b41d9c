// The game files' system part on Windows: the atomic replace's temporary
// file (beside the real one, flushed, then moved over it in one step with
// MoveFileExW and write-through), the program's own path and the folders
// the best score may live in.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include "platform/files/system_files.h"

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace felohop {
namespace {

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + ": error " + std::to_string(GetLastError()));
}

bool WriteAll(HANDLE file, const char* data, size_t size) {
  while (size > 0) {
    DWORD put = 0;
    const DWORD want = static_cast<DWORD>(size > (1u << 20) ? (1u << 20) : size);
    if (!WriteFile(file, data, want, &put, nullptr) || put == 0) return false;
    data += put;
    size -= put;
  }
  return true;
}

// A file "NAME.PID.tmp" beside NAME, so that the move is one step.
class TTempFile : public ITempFile {
 public:
  TTempFile(HANDLE handle, std::wstring path) : handle_(handle), path_(std::move(path)) {}
  ~TTempFile() override {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    if (!path_.empty()) DeleteFileW(path_.c_str());
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  void Write(std::string_view data) override {
    if (!WriteAll(handle_, data.data(), data.size())) Fail("writing");
  }
  void Flush() override {
    if (!FlushFileBuffers(handle_)) Fail("flushing");
  }
  void Close() override {
    const bool ok = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    if (!ok) Fail("closing");
  }
  void MoveOver(const std::filesystem::path& target) override {
    if (!MoveFileExW(path_.c_str(), target.wstring().c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      Fail("renaming");
    path_.clear();
  }
  // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk.
  void SyncFolder() override {}

 private:
  HANDLE handle_;
  std::wstring path_;  // empty once moved
};

}  // namespace

std::unique_ptr<ITempFile> CreateTempFileFor(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::wstring tempPath = (folder / (target.filename().wstring() + L"." +
                                           std::to_wstring(GetCurrentProcessId()) + L".tmp"))
                                    .wstring();
  HANDLE handle = CreateFileW(tempPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) Fail("creating a temporary file");
  return std::make_unique<TTempFile>(handle, tempPath);
}

bool IsTemporaryFileFor(const std::filesystem::path& path, std::string_view name) {
  // The pattern above: the file's name + "." + a process number + ".tmp".
  const std::string prefix = path.filename().string() + ".";
  const std::string_view suffix = ".tmp";
  if (name.size() <= prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
      name.substr(name.size() - suffix.size()) != suffix)
    return false;
  for (char c : name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()))
    if (c < '0' || c > '9') return false;
  return true;
}

std::filesystem::path ProgramPath(const char* argv0) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) break;
    if (n < buffer.size()) return std::filesystem::path(buffer.substr(0, n));
    buffer.resize(buffer.size() * 2);
  }
  std::error_code ec;
  std::filesystem::path given = argv0 ? argv0 : "felohop";
  std::filesystem::path absolute = std::filesystem::absolute(given, ec);
  return ec ? given : absolute;
}

// Tries to make a file there: the folder's attributes do not tell whether
// this user may write in it (its access list does, and only a try reads it).
bool FolderTakesFiles(const std::filesystem::path& folder) {
  const std::wstring probe =
      (folder / (".felohop-probe-" + std::to_string(GetCurrentProcessId()))).wstring();
  HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

// %LOCALAPPDATA%: where a game installed below "Program Files" keeps its data.
std::filesystem::path UserDataFolder() {
  const char* local = std::getenv("LOCALAPPDATA");
  return local && local[0] ? local : ".";
}

}  // namespace felohop
