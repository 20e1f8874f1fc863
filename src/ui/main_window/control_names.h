#pragma once
// The names of the main window's control arrays that code reaches by knockout round or by statistics
// column, as the page tables name them.
#include "core/data/views.h"

struct RoundControlNames {
    const char* caption; // team captions
    const char* goals;   // goal fields
    const char* flag;    // flag canvases
};
// By Round.
constexpr RoundControlNames kRoundControlNames[kRoundCount] = {
    {"OttaviSquadra", "RisultatoOttavi", "BandieraOttavi"},
    {"QuartiSquadra", "RisultatoQuarti", "BandieraQuarti"},
    {"SemifinaleSquadra", "RisultatoSemiFinali", "BandieraSemiFinali"},
    {"TerzoSquadra", "RisultatoTerzo", "BandieraTerzo"},
    {"FinaleSquadra", "RisultatoFinale", "BandieraFinale"},
};
constexpr const RoundControlNames& controlNames(Round r) {
    return kRoundControlNames[int(r)];
}

// By StatColumn.
constexpr const char* kStatColumnControls[kStatColumnCount] = {
    "TestoPuntiStat",     "TestoGiocateStat",   "TestoVittorieStat",   "TestoPareggiStat",
    "TestoSconfitteStat", "TestoRetiFatteStat", "TestoRetiSubiteStat",
};
