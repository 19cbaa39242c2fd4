#pragma once

#include "shell/listing/SubmissionItem.h"

// The remembered view of a listing, carried over a reload of its rows.
struct TListingState
{
    // The row at the top of the view.
    PureRef<YPureObject> TopItem;
    // How many pixels of the top row are scrolled out, as a non-positive number.
    int TopClip = 0;
    // The hovered row.
    PureRef<YPureObject> FocusedItem;
    bool KeyAnchorSet = false;
    PureRef<TSubmissionItemList> Marked = PureNew<TSubmissionItemList>();
};
