#pragma once

// A file that would grow past the process's file-size limit: by default the system ends the program with SIGXFSZ,
// leaving no word in its log and its files half made. Ignored, the write fails with EFBIG instead, and the program
// reports it as it reports a full disk. Programs started from here get the signal's default back (SpawnProcess).

// Makes a write past the file-size limit fail instead of ending the program.
void IgnoreFileSizeSignal();
