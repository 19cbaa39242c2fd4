#pragma once

class QWidget;

// What a picture of the main window shows.
enum class TMainWindowScene {
    NoCompany,
    OneCompany,
    ThreeCompanies,
    // A company's archive with three rows marked and the bar of their commands.
    MarkedRows,
    // A company's branch with the options menu of its bin open.
    OptionsMenu,
    // The work in progress emptied with every filing accepted: the smile.
    EmptyPanel,
};

// The program's main window over a database of its own, logged in as the
// default user.
QWidget* CreateMainWindowSample(TMainWindowScene scene);

// The filing framework with the one kind the sample filings are of. The kind
// list is built on its first reading, which any sample may make, so the
// gallery registers this before it shows anything.
void RegisterMainWindowSampleKind();
