#pragma once

// Start-up of the base library: called once by the application before anything else of it.

// Seeds the standard pseudo-random generator with the current time and sets the built-in
// yes and no words.
void BaseLibraryStartup();
