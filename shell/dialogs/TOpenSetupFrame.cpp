/*
 * Lets the user set the starting folder for loading documents and whether the source file is
 * deleted afterwards. The choice of folder has no flag of its own: an empty stored folder means
 * the last one used, so the constructor derives the radio button from the text and SaveSetup
 * stores an empty text for that choice. The folder goes through static functions of TOpenSetup,
 * the deletion through the object passed in.
 */
#include "shell/dialogs/TOpenSetupFrame.h"

#include "shell/dialogs/DialogControls.h"
#include "shell/setup/TOpenSetup.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/dialogs/VexDialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr TMessageBoxKind WarningBox = 0;

QString AskFolder(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

// The query is created on first use and handed out by reference, so an assignment through
// SetFolderQuery holds for all frames, those already open included.
TOpenSetupFrame::TFolderQuery& FolderQuery()
{
    static TOpenSetupFrame::TFolderQuery query = AskFolder;
    return query;
}

} // namespace

TOpenSetupFrame::TOpenSetupFrame(TOpenSetup& openSetup, QWidget* parent)
    : TSetupFrame(QStringLiteral("Načítání dokumentů ze souboru"), parent), FOpenSetup(openSetup)
{
    auto* group = new QGroupBox(QStringLiteral(" Výchozí složka pro načítání dokumentů "), Body());
    rbtnLastFolder = new QRadioButton(QStringLiteral("Složka ze které byl načten minulý dokument"), group);
    rbtnExplicitFolder = new QRadioButton(QStringLiteral("Použít vždy tuto zadanou složku:"), group);
    edtExplicitFolder = new QLineEdit(group);
    btnBrowse = new QPushButton(QStringLiteral("..."), group);
    btnBrowse->setToolTip(QStringLiteral("Vybrat složku"));
    btnBrowse->setFixedWidth(28);
    auto* groupLayout = new QGridLayout(group);
    groupLayout->addWidget(rbtnLastFolder, 0, 0, 1, 2);
    groupLayout->addWidget(rbtnExplicitFolder, 1, 0, 1, 2);
    groupLayout->addWidget(edtExplicitFolder, 2, 0);
    groupLayout->addWidget(btnBrowse, 2, 1);
    chboxDeleteSourceFile = new QCheckBox(QStringLiteral(" Po načtení dokumentu vymazat zdrojový soubor"), Body());
    auto* layout = new QVBoxLayout(Body());
    layout->addWidget(group);
    layout->addWidget(chboxDeleteSourceFile);
    layout->addStretch();

    const QString folder = TOpenSetup::GetDefaultDocumentsFolder().trimmed();
    (folder.isEmpty() ? rbtnLastFolder : rbtnExplicitFolder)->setChecked(true);
    edtExplicitFolder->setText(folder);
    chboxDeleteSourceFile->setChecked(FOpenSetup.DeleteSourceFile);
    for (QRadioButton* button : {rbtnLastFolder, rbtnExplicitFolder})
        connect(button, &QRadioButton::clicked, this, &TOpenSetupFrame::RefreshControls);
    connect(btnBrowse, &QPushButton::clicked, this, &TOpenSetupFrame::BrowseFolder);
    RefreshControls();
}

void TOpenSetupFrame::SetFolderQuery(TFolderQuery query)
{
    // An empty function brings back the standard dialog, so BrowseFolder always has something it
    // can call.
    FolderQuery() = query ? std::move(query) : TFolderQuery(AskFolder);
}

void TOpenSetupFrame::RefreshControls()
{
    // The text stays in the edit while it is disabled, so switching between the buttons loses
    // nothing before the page is saved.
    EnableEdit(edtExplicitFolder, rbtnExplicitFolder->isChecked());
    btnBrowse->setEnabled(rbtnExplicitFolder->isChecked());
}

bool TOpenSetupFrame::CheckSetup()
{
    // A blank folder must not be saved under this choice, because it would read back as the other
    // one. Whether a typed folder exists is not tested here; BrowseFolder tests a picked one.
    if (rbtnExplicitFolder->isChecked() && edtExplicitFolder->text().trimmed().isEmpty()) {
        ShowMessageBox(QStringLiteral("Nezadali jste výchozí složku pro načítání dokumentů."), WarningBox);
        edtExplicitFolder->setFocus();
        return false;
    }
    return true;
}

void TOpenSetupFrame::SaveSetup()
{
    TOpenSetup::SetDefaultDocumentsFolder(rbtnExplicitFolder->isChecked() ? edtExplicitFolder->text().trimmed()
                                                                           : QString());
    // The remembered answer is dropped only when the box has changed, so saving just a new folder
    // leaves an earlier answer in force. The comparison has to come before the new value is
    // assigned.
    if (chboxDeleteSourceFile->isChecked() != FOpenSetup.DeleteSourceFile) {
        // The question asks again at the next load.
        MessageDialog().Answers().SetResult(QStringLiteral("DeleteSourceFile"), mrNone);
        FOpenSetup.DeleteSourceFile = chboxDeleteSourceFile->isChecked();
    }
}

void TOpenSetupFrame::BrowseFolder()
{
    // A cancel leaves the edit as it was. After a refused choice the question starts again from
    // the text of the edit, not from the refused path.
    for (;;) {
        const QString chosen = FolderQuery()(this, QStringLiteral("Vyberte výchozí složku pro načítání dokumentů"),
                                             edtExplicitFolder->text().trimmed());
        if (chosen.isEmpty())
            return;
        if (QFileInfo(chosen.trimmed()).isDir()) {
            // The path goes in as chosen, though the test above trims it; SaveSetup trims it
            // before storing.
            edtExplicitFolder->setText(chosen);
            return;
        }
        ShowMessageBox(QStringLiteral("Vybraná složka nelze použít jako výchozí složka pro načítaní dokumentů."),
                       WarningBox);
    }
}
