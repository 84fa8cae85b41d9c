// The Windows headers, for the .cpp files of the Win32 layer only. The
// character-set macros that share a name with operations of ISystem or
// IInstallerUi (CopyFile, DeleteFile, MessageBox, ...) are removed, so that
// the interfaces keep their names; this layer calls the W functions by name.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef CopyFile
#undef DeleteFile
#undef RemoveDirectory
#undef GetDriveType
#undef RegCreateKey
#undef RegDeleteTree
#undef MessageBox
#undef GetSpecialFolder
