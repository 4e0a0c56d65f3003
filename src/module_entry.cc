// Load and unload entry of the module. It does nothing of its own: all setup
// happens when the host opens a contest.
#ifdef _WIN32
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
#endif
