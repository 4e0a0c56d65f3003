// The frame reaching the Win32 windows past windows/current_windows.h.
#include "windows/win32/win32_windows.h"
