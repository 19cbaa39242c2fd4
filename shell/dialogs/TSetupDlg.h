#pragma once

#include "shell/dialogs/TSetupFrame.h"
#include "ui/windows/TPerfectForm.h"

#include <functional>

class QListWidget;
class QPushButton;
class TAppSetup;
class TInetConnection;
class TUsersManager;

// "Technické nastavení": a page per topic, each made when first chosen and
// checked before another is chosen. OK applies the users page first, then
// the other pages made, in the order they were made, and writes the settings
// file; "&Storno" applies nothing.
class TSetupDlg : public TPerfectForm
{
    Q_OBJECT
public:
    TSetupDlg(TUsersManager& users, TAppSetup& setup, TInetConnection& connection, QWidget* parent = nullptr);

    // Shows the page of the node; false when the page shown refuses to go.
    bool SelectPage(int node);
    TSetupFrame* ShownPage() const { return FShownPage; }
    const TSetupFrameList& Pages() const { return FPages; }
    QListWidget* VirtualTree;
    QPushButton* btnOK;
    QPushButton* btnCancel;

    void Accept();

private:
    TSetupFrame* MakePage(int node);

    TUsersManager& FUsers;
    TAppSetup& FSetup;
    TInetConnection& FConnection;
    TSetupFrameList FPages;
    TSetupFrame* FShownPage = nullptr;
    int FShownNode = -1;
};

// True when closed with OK.
bool ShowSetupDialog(TUsersManager& users, TAppSetup& setup, TInetConnection& connection);
