#include "base/DialogSupport.h"

#include "base/Numbers.h"
#include "base/StringResources.h"

namespace {
constexpr int kYesText = 28672;
constexpr int kNoText = 28673;
} // namespace

void InitDialogSupport() { SetYesNoTexts(LoadStringResource(kYesText), LoadStringResource(kNoText)); }
