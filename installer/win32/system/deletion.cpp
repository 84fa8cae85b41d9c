#include "installer/win32/system/deletion.h"

#include <vector>

#include "installer/win32/system/file_handle.h"
#include "installer/win32/system/windows_api.h"

namespace installer::win32 {
namespace {

bool SameText(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

HANDLE Open(const std::wstring& path, DWORD access, bool follow) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, flags, nullptr);
}

std::wstring FinalPathOf(HANDLE h) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(n + 1);
  }
  if (buffer.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + buffer.substr(8);
  if (buffer.rfind(L"\\\\?\\", 0) == 0) return buffer.substr(4);
  return buffer;
}

Removal GoneOrFailed(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Removal::kAlreadyGone
                                                                        : Removal::kFailed;
}

// The names below `top` on the way to `path`, each as its folder lists it
// (long names, the case they were made with), checked as it goes: a
// missing part or a file where a folder should be gives kAlreadyGone, a
// reparse point on the way kThroughLink. `attributes` are the last part's.
Removal NamesBelow(const std::wstring& top, const std::wstring& path,
                   std::vector<std::wstring>& names, DWORD& attributes) {
  for (std::size_t start = top.size() + 1; start <= path.size();) {
    std::size_t stop = path.find(L'\\', start);
    if (stop == std::wstring::npos) stop = path.size();
    const std::wstring part = path.substr(start, stop - start);
    // A wildcard would find some other name; no file has one.
    if (part.empty() || part.find_first_of(L"*?") != std::wstring::npos) {
      return Removal::kAlreadyGone;
    }
    WIN32_FIND_DATAW data;
    const HANDLE search = FindFirstFileW(path.substr(0, stop).c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return Removal::kAlreadyGone;
    FindClose(search);
    attributes = data.dwFileAttributes;
    names.push_back(data.cFileName);
    if (stop == path.size()) break;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return Removal::kAlreadyGone;
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return Removal::kThroughLink;
    start = stop + 1;
  }
  return Removal::kRemoved;
}

}  // namespace

std::wstring FinalPath(const std::wstring& path) {
  const FileHandle h(Open(path, FILE_READ_ATTRIBUTES, /*follow=*/true));
  return h.ok() ? FinalPathOf(h.get()) : std::wstring();
}

Deleted DeleteBelow(const std::wstring& top_in, const std::wstring& path, bool folder) {
  // "C:\" takes its parts from "C:" on.
  const std::wstring top =
      !top_in.empty() && top_in.back() == L'\\' ? top_in.substr(0, top_in.size() - 1) : top_in;
  if (path.size() <= top.size() + 1 || path[top.size()] != L'\\' ||
      !SameText(path.substr(0, top.size()), top)) {
    return {Removal::kFailed, ERROR_INVALID_PARAMETER};
  }
  std::vector<std::wstring> names;
  DWORD attributes = 0;
  if (const Removal walk = NamesBelow(top, path, names, attributes); walk != Removal::kRemoved) {
    return {walk};
  }
  const bool directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  if (!folder && directory) return {Removal::kAlreadyGone};  // no such file
  if (folder && (!directory || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)) {
    return {Removal::kThroughLink};
  }
  std::wstring expected = FinalPath(top_in);
  if (expected.empty()) {
    const DWORD error = GetLastError();
    return {GoneOrFailed(error), error};
  }
  if (expected.back() == L'\\') expected.pop_back();
  for (const std::wstring& name : names) expected += L"\\" + name;
  const FileHandle entry(Open(path, DELETE | FILE_READ_ATTRIBUTES, /*follow=*/false));
  if (!entry.ok()) {
    const DWORD error = GetLastError();
    return {GoneOrFailed(error), error};
  }
  // What the handle holds is the entry itself, not what a link points at.
  if (!SameText(FinalPathOf(entry.get()), expected)) return {Removal::kThroughLink};
  FILE_DISPOSITION_INFO disposition = {TRUE};
  if (SetFileInformationByHandle(entry.get(), FileDispositionInfo, &disposition,
                                 sizeof(disposition))) {
    return {Removal::kRemoved};
  }
  const DWORD error = GetLastError();
  if (error == ERROR_DIR_NOT_EMPTY) return {Removal::kNotEmpty, error};
  return {GoneOrFailed(error), error};
}

}  // namespace installer::win32
