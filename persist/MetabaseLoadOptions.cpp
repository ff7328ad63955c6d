/*
 * Switches load options on by walking lists of pointers to the struct's flags. SetEveryLoadOption
 * builds on SetStartupLoadOptions and adds the five flags that one leaves off. A flag named in
 * neither list stays off.
 */
#include "persist/MetabaseLoadOptions.h"

#include <initializer_list>

void SetStartupLoadOptions(SMetabaseLoadOptions& options) {
    // Clears flags set earlier, so that the result does not depend on what the caller's struct
    // held.
    options = SMetabaseLoadOptions{};
    for (bool SMetabaseLoadOptions::*pOption :
         {&SMetabaseLoadOptions::LoadSource, &SMetabaseLoadOptions::LoadBackgroundKnowledge,
          &SMetabaseLoadOptions::LoadMain, &SMetabaseLoadOptions::LoadTaskDescription,
          &SMetabaseLoadOptions::LoadInterpretation, &SMetabaseLoadOptions::LoadFTResults,
          &SMetabaseLoadOptions::LoadKLResults, &SMetabaseLoadOptions::LoadCFResults,
          &SMetabaseLoadOptions::LoadDKResults, &SMetabaseLoadOptions::LoadDCResults,
          &SMetabaseLoadOptions::LoadDFResults, &SMetabaseLoadOptions::LoadAFResults,
          &SMetabaseLoadOptions::LoadETResults, &SMetabaseLoadOptions::LoadMCResults}) {
        options.*pOption = true;
    }
}

void SetEveryLoadOption(SMetabaseLoadOptions& options) {
    // Has to come before the loop, because it resets the whole struct and would switch the five
    // flags off again.
    SetStartupLoadOptions(options);
    for (bool SMetabaseLoadOptions::*pOption :
         {&SMetabaseLoadOptions::LoadZeq, &SMetabaseLoadOptions::LoadRireVizodi, &SMetabaseLoadOptions::LoadRaveDoriva,
          &SMetabaseLoadOptions::LoadContravo, &SMetabaseLoadOptions::LoadOVWorkspace}) {
        options.*pOption = true;
    }
}
