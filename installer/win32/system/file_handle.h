// A file handle closed when it goes out of scope, for the .cpp files of the
// Win32 layer (after windows_api.h).
#pragma once

#include "installer/win32/system/windows_api.h"

namespace installer::win32 {

class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (ok()) CloseHandle(h_);
  }
  bool ok() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return h_; }

 private:
  HANDLE h_;
};

}  // namespace installer::win32
