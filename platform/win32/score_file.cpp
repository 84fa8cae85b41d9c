// The best-score file on Windows: the same INI text as elsewhere, written to
// a temporary file beside the real one and moved over it in one step
// (MoveFileExW with write-through), so that a crash at any moment leaves
// either the old file or the new one.
#include "platform/files/score_file.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/files/ini_text.h"

namespace felohop {
namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, const char* what) {
  throw std::runtime_error("Cannot write the best score to \"" + path.string() + "\": " + what +
                           ": error " + std::to_string(GetLastError()));
}

// Closes the handle and deletes the temporary file unless released.
class TTempFile {
 public:
  TTempFile(HANDLE handle, std::wstring path) : handle_(handle), path_(std::move(path)) {}
  ~TTempFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    if (!path_.empty()) DeleteFileW(path_.c_str());
  }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  HANDLE Handle() const { return handle_; }
  bool Close() {
    const bool ok = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return ok;
  }
  void Release() { path_.clear(); }

 private:
  HANDLE handle_;
  std::wstring path_;
};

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

bool FolderWritable(const std::filesystem::path& folder) {
  const std::wstring probe =
      (folder / (".felohop-probe-" + std::to_string(GetCurrentProcessId()))).wstring();
  HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

}  // namespace

int32_t TIniScoreFile::ReadHiScore() {
  std::optional<std::string> text = ReadIniFile(path_);
  return text ? HiScoreFromText(*text) : 0;
}

void TIniScoreFile::WriteHiScore(int32_t score) {
  const std::optional<std::string> old = ReadIniFile(path_);
  std::string text = TextWithHiScore(old.value_or(""), score);

  std::filesystem::path folder = path_.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);

  // The temporary file lives in the same folder so that the move is one step.
  const std::wstring temp_path = (folder / (path_.filename().wstring() + L"." +
                                            std::to_wstring(GetCurrentProcessId()) + L".tmp"))
                                     .wstring();
  HANDLE handle = CreateFileW(temp_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) Fail(path_, "creating a temporary file");
  TTempFile temp(handle, temp_path);
  Step(TWriteStep::TempCreated);

  size_t half = text.size() / 2;
  if (!WriteAll(temp.Handle(), text.data(), half)) Fail(path_, "writing");
  Step(TWriteStep::HalfWritten);
  if (!WriteAll(temp.Handle(), text.data() + half, text.size() - half)) Fail(path_, "writing");
  Step(TWriteStep::Written);
  if (!FlushFileBuffers(temp.Handle())) Fail(path_, "flushing");
  Step(TWriteStep::Synced);
  if (!temp.Close()) Fail(path_, "closing");
  Step(TWriteStep::Closed);
  if (!MoveFileExW(temp_path.c_str(), path_.wstring().c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    Fail(path_, "renaming");
  }
  temp.Release();
  Step(TWriteStep::Renamed);
  // MOVEFILE_WRITE_THROUGH returns only once the move is on the disk.
  Step(TWriteStep::FolderSynced);
}

std::filesystem::path ScoreFilePath(const std::filesystem::path& exePath, bool folderWritable,
                                    const char* dataHome, const char*) {
  if (folderWritable) {
    std::filesystem::path path = exePath;
    path.replace_extension(".INI");
    return path;
  }
  std::filesystem::path data = dataHome && dataHome[0] ? dataHome : ".";
  return data / "felohop" / "felohop.INI";
}

std::filesystem::path ScoreFilePathForProgram(const std::filesystem::path& exePath) {
  std::filesystem::path folder = exePath.parent_path();
  // Beside the program when its folder takes files; else the user's
  // %LOCALAPPDATA% (as for a game installed below "Program Files").
  return ScoreFilePath(exePath, FolderWritable(folder.empty() ? "." : folder),
                       std::getenv("LOCALAPPDATA"), nullptr);
}

}  // namespace felohop
