#pragma once

// The groups of metabase tables and the order in which the metabase loads and frees them. The steps follow from
// the code-table catalogue and the registry of record tables (persist/data/RecordTableRegistry.h); a group
// whose record classes are not built yet has no steps, and its load succeeds at once.

#include "persist/MetabaseLoadOptions.h"

#include <functional>
#include <span>

class CDBMetabase;

enum class MetabaseGroup {
    BaseData,
    Source,
    BackgroundKnowledge,
    Main,
    Zeq,
    TaskDescription,
    Interpretation,
    FTResults,
    KLResults,
    CFResults,
    DKResults,
    DCResults,
    DFResults,
    AFResults,
    ETResults,
    MCResults,
    RireVizodi,
    RaveDoriva,
    Contravo,
    OVWorkspace,
    kCount
};

struct MetabaseGroupDef {
    MetabaseGroup group;
    // The loader's name, which also names its time-log scope; none for the result groups.
    const char* loaderName;
    // Null for the base data, which always load.
    bool SMetabaseLoadOptions::*option;
};

// One step of a group's load or unload: the code tables, one record table with what follows its load, or
// the parameters.
struct MetabaseStep {
    MetabaseGroup group;
    std::function<bool(CDBMetabase& metabase)> run;
};

// Every group in its load order (the result groups, inside the interpretation, in FT to MC order).
std::span<const MetabaseGroupDef> MetabaseGroups();
const MetabaseGroupDef& MetabaseGroupOf(MetabaseGroup group);
// The load steps, group after group, each group's tables in their load order.
std::span<const MetabaseStep> MetabaseLoadSteps();
// The unload steps, group after group, each group's tables in their unload order.
std::span<const MetabaseStep> MetabaseUnloadSteps();
