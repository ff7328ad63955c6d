#pragma once

// Which optional groups of metabase tables the load reads (and the model builds): program-wide, all off at
// program start.

struct SMetabaseLoadOptions {
    bool LoadSource = false;
    bool LoadBackgroundKnowledge = false;
    bool LoadMain = false;
    bool LoadZeq = false;
    bool LoadTaskDescription = false;
    bool LoadInterpretation = false;
    bool LoadFTResults = false;
    bool LoadKLResults = false;
    bool LoadCFResults = false;
    bool LoadDKResults = false;
    bool LoadDCResults = false;
    bool LoadDFResults = false;
    bool LoadAFResults = false;
    bool LoadETResults = false;
    bool LoadMCResults = false;
    bool LoadRireVizodi = false;
    bool LoadRaveDoriva = false;
    bool LoadContravo = false;
    bool LoadOVWorkspace = false;
};

inline SMetabaseLoadOptions g_LoadOptions;

// The application's start-up choice: every group on but the analytic questions, the two pooler queues, the
// Contravo cases and the workspace.
void SetStartupLoadOptions(SMetabaseLoadOptions& options);
// Every group on: what a load needs to meet every table that holds built-in rows.
void SetEveryLoadOption(SMetabaseLoadOptions& options);
