#pragma once

#include <QFont>

// How a node of the navigation tree is laid out: its row height, the bands
// above and below its box, and its font.
struct TNodeLook
{
    int Height = 0;
    int TopSpace = 0;
    int BottomSpace = 0;
    // Windows height: negative pixels of the character.
    int FontHeight = 0;
    bool Bold = false;

    bool operator==(const TNodeLook&) const = default;
};

// Where a node stands, as its look depends on it.
struct TNodePlace
{
    bool FirstTopLevel = false;
    bool GroupEnd = false;
    // 0 for a child of the root.
    int Level = 0;
};

// "Rozpracované" stands tall at the top, a company's bin closes its group with
// a wide band below; top-level captions are bold and larger. Font heights are
// scaled by the application look.
TNodeLook GetNodeLook(const TNodePlace& place, int defaultHeight);

// The node's font: the base font at the look's height, bold in the semibold
// face where that is installed.
QFont NodeFont(const QFont& base, const TNodeLook& look);
