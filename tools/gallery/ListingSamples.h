#pragma once

class QWidget;

// The listing frame over sample filings: with marked rows and the bar of
// their commands, and emptied with the smile.
QWidget* CreateListingMarkedSample();
QWidget* CreateListingEmptySample();
