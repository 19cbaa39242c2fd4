/*
 * Makes and closes the temporary databases the samples run on, and builds the navigation tree over
 * one of them. UseNewDatabase swaps the program's current connection, so whatever is created
 * afterwards works on the new file. The engine environment and the folder are made on the first
 * call and shared by later ones.
 */
#include "tools/gallery/NavigationSamples.h"

#include "database/TDbase.h"
#include "database/TDbaseConnectionSetup.h"
#include "database/TDbaseEnvironment.h"
#include "shell/navigation/TSummaryFrame.h"
#include "shell/navigation/TSummaryModel.h"
#include "shell/subjects/TSubjectsManager.h"
#include "store/TSubject.h"
#include "store/tools/TDbaseTools.h"

#include <QTemporaryDir>
#include <QWidget>

// The counter gives each call a file of its own in the shared folder: navigation1.fdb, then
// navigation2.fdb. The connection is made current before the transaction is opened, since that is
// asked of Dbase().
void UseNewDatabase(const QStringList& companies)
{
    static const PureRef<YDbaseEnvironment> environment =
        PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
    static QTemporaryDir folder;
    static int count = 0;
    const PureRef<TDbaseTools> tools = PureNew<TDbaseTools>();
    tools->SetSetup(PureNew<TDbaseConnectionSetup>(
        QString(), 0, folder.filePath(QStringLiteral("navigation%1.fdb").arg(++count)), QStringLiteral("SYSDBA"),
        QString()));
    Dbase()->SetConnection(tools->InitialConnect(QString()).get());
    RegisterSubjectsManager();
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    // A new database starts with one company of its own.
    transaction->NewCommandOfKind(TDbaseCommandKind::Change, QStringLiteral("DELETE FROM Subjects"));
    for (const QString& name : companies) {
        const PureRef<TSubject> subject = PureNew<TSubject>();
        subject->SetName(name);
        subject->Save(transaction.get());
    }
    transaction->Commit();
}

// Disconnects before letting go of the connection; with no current connection it does nothing.
void CloseSampleDatabase()
{
    if (const PureRef<YDbaseConnection> connection = Dbase()->GetConnection()) {
        connection->Disconnect();
        Dbase()->SetConnection(nullptr);
    }
}

QWidget* CreateNavigationSample(int companies)
{
    const QStringList names{QStringLiteral("Novák a syn"), QStringLiteral("Pekárna Křupka"),
                            QStringLiteral("Účetnictví Dvořáková")};
    // Takes the first names: 0 gives an empty list, 1 the first name, 3 all of them.
    UseNewDatabase(names.mid(0, companies));
    auto* window = new QWidget;
    QPalette colours = window->palette();
    colours.setColor(QPalette::Window, QColor(0x60, 0x90, 0xBA));
    window->setPalette(colours);
    window->setAutoFillBackground(true);
    window->resize(200, 480);
    TSummaryFrame* frame = PureNew<TSummaryFrame>(window).get();
    frame->resize(window->size());
    const PureRef<YDbaseTransactionControl> transaction = Dbase()->GetConnection()->NewTransaction();
    frame->Reload(transaction.get());
    // With several companies the third top-level row gets selected; with none or one the selection
    // is left alone.
    if (companies > 1)
        frame->SelectNode(frame->Model()->index(2, 0), false);
    transaction->Commit();
    // The frame settles its width first and the window then shrinks or grows to it, keeping its
    // height of 480.
    frame->resize(frame->GetPreferredWidth(160, 200), window->height());
    window->resize(frame->width(), window->height());
    return window;
}
