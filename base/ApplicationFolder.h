#pragma once

#include <string>

// The folder of the running program and its file name: the logs and the other subsystems put
// their relative file names under this folder. Set once at start-up.

// The application folder, ending in '/' once initialised; empty before.
const std::string &GetApplicationFolder();
// Puts the program somewhere else than its executable's folder (tests, embedding programs); call it
// before InitApplicationFolder, which then keeps the folder and only adds its trailing separator.
void SetApplicationFolder(const std::string &folder);
// The executable's file name without its folder, once initialised.
const std::string &GetApplicationModuleName();

// An empty application folder becomes the executable's folder; the folder then gets its trailing
// separator and the module name is taken from the executable.
void InitApplicationFolder();

// The folder and the file name of the running executable; "." and an empty name when the
// executable's path cannot be read.
std::string GetModuleFolder();
std::string GetModuleFileNameOnly();
