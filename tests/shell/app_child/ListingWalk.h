#pragma once

#include <QString>
#include <functional>

class TMainForm;

// A user's walk through a large data folder in the real main window, each
// step printed as a line: the tree's top level ("TREE"), a company's branch
// ("BRANCH"), its listing's first page ("PAGE"), scrolling until no page
// comes ("END"), three rows marked ("MARKED", "BAR"), their move "do Koše"
// from the bar ("MOVED": how many of them the listing still shows; "INBIN")
// and the nodes the tree then marks ("HIGHLIGHT"). Counts of items, times in
// milliseconds. With a folder in CHILD_WALK_PICTURES the window's picture is
// saved after each step.
void WalkLargeListing(TMainForm& window, const std::function<void(const QString&)>& print);
