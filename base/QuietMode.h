#pragma once

// The program runs without interaction: the command line's quiet switch. Every caller that would
// show a message box decides by this flag whether to show it or only log it.
inline bool g_bQuietMode = false;
