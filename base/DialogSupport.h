#pragma once

// Prepares the process-wide dialog resources once at start-up: the yes and no texts of the
// program's own string table replace the built-in ones.
void InitDialogSupport();
