#pragma once

#include "shell/dialogs/TSetupFrame.h"

#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TOpenSetup;

// "Načítání dokumentů": the folder documents are loaded from and whether a
// loaded file is offered for deletion.
class TOpenSetupFrame : public TSetupFrame
{
    Q_OBJECT
public:
    TOpenSetupFrame(TOpenSetup& openSetup, QWidget* parent);

    bool CheckSetup() override;
    void SaveSetup() override;
    void RefreshControls();
    // Repeats the folder choice until an existing folder is chosen or the
    // user cancels.
    void BrowseFolder();

    // The folder choice: the chosen path, empty when cancelled.
    using TFolderQuery = std::function<QString(QWidget* parent, const QString& title, const QString& start)>;
    static void SetFolderQuery(TFolderQuery query);

    QRadioButton* rbtnLastFolder;
    QRadioButton* rbtnExplicitFolder;
    QLineEdit* edtExplicitFolder;
    QPushButton* btnBrowse;
    QCheckBox* chboxDeleteSourceFile;

private:
    TOpenSetup& FOpenSetup;
};
