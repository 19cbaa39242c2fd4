/*
 * Hosts the settings pages beside a list and saves them together. A change of row goes to
 * SelectPage, which checks the page being left, makes the new one on first use and shows it. Pages
 * stay in FPages with their unsaved values until Accept, so a page that was never opened is not
 * saved. Accept checks only the page in view, since the others had to pass when they were left.
 */
#include "shell/dialogs/TSetupDlg.h"

#include "foundation/object/Pure.h"
#include "shell/dialogs/TCsszOfficeSetupFrame.h"
#include "shell/dialogs/TInetSetupFrame.h"
#include "shell/dialogs/TOpenSetupFrame.h"
#include "shell/dialogs/TUsersSetupFrame.h"
#include "shell/setup/TAppSetup.h"
#include "ui/windows/TBaseForm.h"
#include "ui/controls/WaitCursor.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

namespace {

// The row number also picks the case in MakePage and the class in SelectPage, so all three must
// keep the same order.
const QStringList NodeTexts{QStringLiteral("ČSSZ"), QStringLiteral("Načítání dokumentů"),
                            QStringLiteral("Připojení k internetu"), QStringLiteral("Uživatelské účty")};

} // namespace

TSetupDlg::TSetupDlg(TUsersManager& users, TAppSetup& setup, TInetConnection& connection, QWidget* parent)
    : TPerfectForm(parent), FUsers(users), FSetup(setup), FConnection(connection)
{
    setWindowTitle(QStringLiteral("Technické nastavení"));
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    setFixedSize(650, 440);
    VirtualTree = new QListWidget(this);
    VirtualTree->setGeometry(8, 8, 170, 369);
    for (const QString& text : NodeTexts)
        VirtualTree->addItem(text);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setGeometry(459, 401, 85, 27);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Storno"), this);
    btnCancel->setGeometry(550, 401, 85, 27);
    connect(btnOK, &QPushButton::clicked, this, &TSetupDlg::Accept);
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(VirtualTree, &QListWidget::currentRowChanged, this, [this](int row) {
        // The list has already moved when a page refuses to be left, so the row is put back, with
        // signals blocked so that this does not count as another choice.
        if (row != FShownNode && !SelectPage(row)) {
            const QSignalBlocker blocker(VirtualTree);
            VirtualTree->setCurrentRow(FShownNode);
        }
    });
    // This must follow the connect, so that the change of row reaches the handler above.
    VirtualTree->setCurrentRow(0);
    btnOK->setFocus();
}

TSetupFrame* TSetupDlg::MakePage(int node)
{
    const TWaitCursor waitCursor;
    switch (node) {
    case 0:
        return new TCsszOfficeSetupFrame(FSetup.GetRootElement(), this);
    case 1:
        return new TOpenSetupFrame(FSetup.OpenSetup(), this);
    case 2:
        return new TInetSetupFrame(FConnection, this);
    default:
        return new TUsersSetupFrame(FUsers, this);
    }
}

bool TSetupDlg::SelectPage(int node)
{
    // A refusal returns before anything is changed, so the old page stays in view with its warning
    // dealt with.
    if (FShownPage && !FShownPage->CheckSetup())
        return false;
    if (FShownPage)
        FShownPage->hide();
    static const std::type_info* const classes[] = {&typeid(TCsszOfficeSetupFrame), &typeid(TOpenSetupFrame),
                                                    &typeid(TInetSetupFrame), &typeid(TUsersSetupFrame)};
    // Looking pages up by class makes the result independent of the order in which they were first
    // opened.
    const int index = FPages.IndexOfClass(*classes[node]);
    TSetupFrame* page = index >= 0 ? FPages.Items(index) : nullptr;
    if (!page) {
        page = MakePage(node);
        page->move(186, 8);
        FPages.Add(page);
    }
    FShownPage = page;
    FShownNode = node;
    // The row is set here as well, so the list also agrees when the call did not come from it; the
    // blocker keeps the handler from running again.
    const QSignalBlocker blocker(VirtualTree);
    VirtualTree->setCurrentRow(node);
    page->show();
    return true;
}

void TSetupDlg::Accept()
{
    if (FShownPage && !FShownPage->CheckSetup())
        return;
    hide();
    try {
        FPages.SaveAndRemove(typeid(TUsersSetupFrame));
        FPages.SaveAll();
        // The setup is written last, because pages such as the one for documents only put their
        // values into its objects.
        FSetup.SaveSetup();
    } catch (...) {
        // The settings file was not written: the user sees why and may try again.
        show();
        HandleException(QStringLiteral("TSetupDlg"), std::current_exception());
        return;
    }
    // Reached only when no step of the saving has thrown, so mrOk tells the caller that the saving
    // went through.
    SetModalResult(mrOk);
}

bool ShowSetupDialog(TUsersManager& users, TAppSetup& setup, TInetConnection& connection)
{
    TSetupDlg dialog(users, setup, connection, QApplication::activeWindow());
    return dialog.ShowModal() == mrOk;
}
