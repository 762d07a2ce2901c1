// Making the Links panel show the model plug-in's Korvex column.
#pragma once

class ILinksPanelPrefs;

// Puts the Korvex column ("kLinkInfoKorvex") into each of the two shown
// lists of `prefs` that lacks it, directly after the last Status column
// ("#LinkInfoStatusStr") of that list, or after its first entry when it has
// none; an empty list stays empty. Nothing changes when both lists hold the
// column already or when no provider offers it. Main thread only.
void AddKorvexColumn(ILinksPanelPrefs& prefs);
