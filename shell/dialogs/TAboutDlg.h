#pragma once

#include "ui/commands/TCustomUserCommand.h"
#include "ui/windows/TPerfectForm.h"

#include <memory>

namespace Ui {
class TAboutDlg;
}

// "Verze a licence": the program's title, version and the makers' contacts,
// which are machine settings ("About/Copyright", "About/WebUrl",
// "About/Mailbox", "About/Credits"). Ctrl+A shows the credit line.
class TAboutDlg : public TPerfectForm
{
    Q_OBJECT
public:
    explicit TAboutDlg(QWidget* parent = nullptr);
    ~TAboutDlg() override;

    // "Verze: 6.11.201", with "  Beta" and "  Debug" for the flags of the
    // running program.
    static QString VersionText();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<Ui::TAboutDlg> FUi;
};

// "Informace o verzi a licenci...".
class TShowAboutDialogCommand : public TCustomUserCommand
{
    PURE_CLASS(TShowAboutDialogCommand, TCustomUserCommand)
public:
    explicit TShowAboutDialogCommand(const QString& group);
    void Execute() override;
};
