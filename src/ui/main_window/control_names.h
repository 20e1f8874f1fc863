#pragma once
// The names of the main window's control arrays that stand for a knockout round or a statistics column;
// the page tables, the paint handlers and the code that reaches them by round or column take them here.
#include "core/data/views.h"

struct RoundControlNames {
    const char* caption; // team captions
    const char* goals;   // goal fields
    const char* flag;    // flag canvases
};
// By Round.
constexpr RoundControlNames kRoundControlNames[DatabaseLayout::kRoundCount] = {
    {"OttaviSquadra", "RisultatoOttavi", "BandieraOttavi"},
    {"QuartiSquadra", "RisultatoQuarti", "BandieraQuarti"},
    {"SemifinaleSquadra", "RisultatoSemiFinali", "BandieraSemiFinali"},
    {"TerzoSquadra", "RisultatoTerzo", "BandieraTerzo"},
    {"FinaleSquadra", "RisultatoFinale", "BandieraFinale"},
};
constexpr const RoundControlNames& controlNames(DatabaseLayout::Round r) {
    return kRoundControlNames[int(r)];
}

// By StatColumn.
constexpr const char* kStatColumnControls[kStatColumnCount] = {
    "TestoPuntiStat",     "TestoGiocateStat",   "TestoVittorieStat",   "TestoPareggiStat",
    "TestoSconfitteStat", "TestoRetiFatteStat", "TestoRetiSubiteStat",
};
