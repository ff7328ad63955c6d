/*
 * Puts process-wide state in place: the rand seed, the yes and no words, and the application
 * folder, where one set beforehand is kept.
 */
#include "base/BaseLibrary.h"

#include "base/ApplicationFolder.h"
#include "base/Numbers.h"

#include <cstdlib>
#include <ctime>

void BaseLibraryStartup() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    SetYesNoTexts(kBuiltInYesText, kBuiltInNoText);
    InitApplicationFolder();
}
