#pragma once

#include "filing/document/TLocationList.h"

class TContentModel;

// The print dialog's choice of sheets in the contents tree with check boxes.
// Each walk reads the nodes it needs from the document.

// Checks every node whose place is related to the location (on its branch).
void CheckMatching(TContentModel& model, YLocation* location);
// Over the nodes without children: how many are checked, and of how many.
void CountChecked(TContentModel& model, int& checked, int& total);
// A copy of each checked node without children, in tree order, with an empty
// location before each further top-level node, so that each form's sheets
// make a group.
void GetCheckedLocations(TContentModel& model, YLocationList* list);
