/*
 * Lets the user pick a certificate file for the wizard and keeps the file dialog open until the
 * pick loads or the user gives up. Execute sets filters, folder and position from the wizard's
 * state, runs the dialog and turns its result into WizardNext or WizardBack. While the dialog
 * runs, its accept calls back into LoadCandidate, whose false answer stops the closing.
 * LoadCandidate fills the wizard's file candidate and, on success alone, copies it to the wizard's
 * candidate.
 */
#include "channels/widgets/certwizard/TCertFromFileDlg.h"

#include "channels/widgets/certwizard/TCertificateWizard.h"
#include "channels/widgets/certwizard/TCertificateWizardDlg.h"
#include "channels/widgets/certwizard/TPrivateKeyPasswordDlg.h"
#include "store/AppPaths.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/windows/TDialogPosition.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>

namespace {

constexpr int DialogWidth = 564;
constexpr int DialogHeight = 441;

const QString NoPrivateKeyNote = QStringLiteral(
    "<br><br><font color=\"clGray\">Certifikát který jste obdrželi od certifikační autority musíte nejprve "
    "nainstalovat do uložiště certifikátů a tím jej spojit se soukromým klíčem, který byl uložen ve vašem počítači "
    "při vytváření žádosti o certifikát. Nainstalovaný certifikát poté načtete z uložiště certifikátů (viz. "
    "předchozí dialog tohoto průvodce). Ze souboru můžete načíst pouze certifikát, který jste nainstalovali do "
    "uložiště a poté vyexportovali společně se soukromým klíčem.</font>");

// The open dialog that asks its owner before it closes on a file.
class TCertificateFileDialog : public QFileDialog
{
public:
    explicit TCertificateFileDialog(std::function<bool(const QString&)> canClose) : FCanClose(std::move(canClose))
    {
        // Closing has to pass through the accept below, which Qt's own dialog does; a native one
        // is closed by the system.
        setOption(QFileDialog::DontUseNativeDialog);
        setFileMode(QFileDialog::ExistingFile);
        setAcceptMode(QFileDialog::AcceptOpen);
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        // Only a single existing file is put to the owner. A folder or a missing name goes
        // straight to the base class, which opens the folder or reports the name.
        if (files.size() == 1 && QFileInfo(files.first()).isFile() && !FCanClose(files.first()))
            return;
        QFileDialog::accept();
    }

private:
    std::function<bool(const QString&)> FCanClose;
};

QStringList Filters(TCertificatePurpose purpose)
{
    return {PurposeText(purpose, QStringLiteral("Podpisové certifikáty (*.pfx *.p12)|"
                                                "Přihlašovací certifikáty (*.pfx *.p12)|"
                                                "Šifrovací certifikáty (*.cer)")),
            QStringLiteral("Všechny soubory (*)")};
}

} // namespace

TCertFromFileDlg::TCertFromFileDlg(TCertificateWizard& wizard)
    : FWizard(wizard)
    , FDialog(std::make_unique<TCertificateFileDialog>([this](const QString& file) { return LoadCandidate(file); }))
    , FPosition(std::make_unique<TDialogPosition>(FDialog.get()))
{
    FDialog->setObjectName(QStringLiteral("dlgCertificateFile"));
    FDialog->setWindowTitle(QStringLiteral("Otevřít"));
}

TCertFromFileDlg::~TCertFromFileDlg() = default;

TModalResult TCertFromFileDlg::Execute()
{
    const QStringList filters = Filters(FWizard.Purpose());
    FDialog->setNameFilters(filters);
    TStoredCertificate* previous = FWizard.FileCandidate().get();
    // A first visit starts in a folder chosen by purpose; a return starts at the file loaded
    // before, with the filter used then.
    if (previous->IsEmpty()) {
        FDialog->setDirectory(FWizard.Purpose() == TCertificatePurpose::Encryption
                                  ? AppPaths().GetCertificatesFolder()
                                  : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        FDialog->selectNameFilter(filters.first());
    } else {
        FDialog->setDirectory(QFileInfo(previous->Location()).absolutePath());
        FDialog->selectFile(QFileInfo(previous->Location()).fileName());
        // FileFilterIndex counts from 1, so 2 selects the second filter. 0 or a number past the
        // end falls back to the first.
        FDialog->selectNameFilter(filters.value(FWizard.FileFilterIndex - 1, filters.first()));
    }
    const QPoint centre = FWizard.Position().Centre();
    // Centres the dialog on the wizard: a centre of 960, 540 gives Left 678 and Top 320, as 441 /
    // 2 is 220 in whole numbers.
    FPosition->Left = centre.x() - DialogWidth / 2;
    FPosition->Top = centre.y() - DialogHeight / 2;
    FPosition->Width = DialogWidth;
    FPosition->Height = DialogHeight;
    const bool accepted = FDialog->exec() == QDialog::Accepted;
    // Position and filter are kept after a cancel too, so going back and forth in the wizard
    // preserves them. A filter not found in the list is stored as 0.
    FWizard.Position().Record(FDialog.get());
    FWizard.FileFilterIndex = static_cast<int>(filters.indexOf(FDialog->selectedNameFilter())) + 1;
    return accepted ? WizardNext : WizardBack;
}

bool TCertFromFileDlg::LoadCandidate(const QString& fileName)
{
    TStoredCertificate* file = FWizard.FileCandidate().get();
    // Picking the same file again reuses its password and spares the user the question. It has to
    // be read before the Clear below.
    QString password = !file->IsEmpty() && file->Location().compare(fileName, Qt::CaseInsensitive) == 0
                           ? file->FilePassword()
                           : QString();
    file->Clear();
    const QString word = FWizard.PurposeWord();
    int wrongPasswords = 0;
    // Another round comes only after a wrong password and a new entry; the other paths return.
    // Whenever the answer is false, the wizard's Candidate still holds the earlier choice.
    while (file->IsEmpty()) {
        try {
            file->LoadFromFile(fileName, password);
            // Encryption works with the public key of the certificate, so only the other purposes
            // demand a private one.
            if (FWizard.Purpose() != TCertificatePurpose::Encryption && !file->HasPrivateKey()) {
                MessageDialog().Execute(
                    PureFormat(QStringLiteral("<b>Vybraný certifikát nemá soukromý klíč.</b><br>Certifikát bez "
                                              "soukromého klíče nelze použít jako %s certifikát."),
                               {word}) +
                        NoPrivateKeyNote,
                    TMessageDialogKind::Warning, mbOK, 640);
                file->Clear();
                return false;
            }
            // Decisions made for another certificate no longer apply. The comparison must precede
            // Assign, after which both would be the same.
            if (!file->SameAs(FWizard.Candidate().get()))
                FWizard.ForgetDecisions();
            FWizard.Candidate()->Assign(file);
            return true;
        } catch (const EPasswordError&) {
            // The first attempt uses an empty or remembered password, so its failure just leads to
            // the question. If the user's entry fails as well, the count reaches 2 and the warning
            // appears before the next question.
            if (++wrongPasswords >= 2)
                MessageDialog().Execute(
                    QStringLiteral("<b>Zadané heslo není správné.</b><br><br>Při zadávání hesla musí být přesně "
                                   "dodržena malá a velká písmena.<br>Ujistěte se, že nemáte na klávesnici zapnutý "
                                   "režim velkých písmen (Caps Lock)."),
                    TMessageDialogKind::Warning, mbOK);
            // Giving up on the password returns to the open file dialog, where another file can be
            // picked.
            if (!AskCertificatePassword(password))
                return false;
        } catch (const ECryptoError& e) {
            // A new password would not help here, so the attempt ends without another question.
            ShowError(QStringLiteral("Chyba při otevírání souboru s certifikátem.|<note>Soubor neobsahuje certifikát "
                                     "nebo certifikát není v požadovaném formátu.</note>"),
                      e);
            return false;
        }
    }
    return false;
}
