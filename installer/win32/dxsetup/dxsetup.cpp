// DXSETUP.EXE in the disc's DIRECTX folder: the program that setup.exe
// starts when the system's DirectX is older than the script asks for. The
// disc carries no DirectX redistributable; this stand-in says so, in the
// installer's language, and ends. Windows XP and every later Windows come
// with the DirectX the game needs.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  MessageBoxW(nullptr,
              L"このディスクには DirectX は入っていません。\r\n"
              L"フェロホップには DirectX 7 以降が必要です。"
              L"Windows XP 以降の Windows には入っています。",
              L"DirectX セットアップ", MB_OK | MB_ICONINFORMATION);
  return 0;
}
