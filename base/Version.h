#pragma once

// The release's version texts, shown by the script's version lines and written into the exported schema
// script and code tables.
inline constexpr const char* kProgramVersion = "1.0";
inline constexpr const char* kProgramVersionDate = "14.12.2026";
// The tag that a task stores with each generation this program finishes.
inline constexpr const char* kProgramVersionTag = "27.19.01";
// The application's title: the caption of its boxes and the name of its settings profile.
inline constexpr const char* kApplicationTitle = "Orveda OVExec module";
