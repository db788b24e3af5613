/*
 * Holds the version values for the whole process, so a change lasts until undone.
 */
#include "platform/system/Version.h"

int Win32Platform = VER_PLATFORM_WIN32_NT;
int Win32MajorVersion = 10;
int Win32MinorVersion = 0;
int Win32BuildNumber = 19045;
