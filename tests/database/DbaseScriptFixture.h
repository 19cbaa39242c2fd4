#pragma once

#include "database/TDbaseConnection.h"
#include "database/TDbaseConnectionSetup.h"
#include "database/TDbaseScriptParser.h"
#include "database/TDbaseScriptRunner.h"
#include "tests/database/DbaseTestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Stands in for the database tools in the update script: records which
// conversion steps the script asked for, in order.
class TRecordingConversions : public TPureObject, public virtual YDbaseScriptConversions
{
    PURE_CLASS(TRecordingConversions, TPureObject, YDbaseScriptConversions)
public:
    void ConvertDataTo5_00_092(YDbaseTransaction* transaction) override { Record("ConvertDataTo5_00_092", transaction); }
    void ConvertArchiveToDbase(YDbaseTransaction* transaction) override { Record("ConvertArchiveToDbase", transaction); }
    void EncryptIsdsLogin(YDbaseTransaction* transaction) override { Record("EncryptIsdsLogin", transaction); }

    QStringList Calls;

private:
    void Record(const char* name, YDbaseTransaction* transaction)
    {
        EXPECT_NE(transaction, nullptr);
        Calls << QString::fromLatin1(name);
    }
};


// The carried script up to and including the label of version.
inline QString UpdateScriptUpTo(const QString& version)
{
    const QString script = LoadDbaseUpdateScript();
    const QString label = QStringLiteral("LABEL ") + version + u';';
    const qsizetype at = script.indexOf(label);
    EXPECT_GE(at, 0) << version.toStdString();
    return script.left(at + label.size());
}

// A database file of its own in a private folder, created empty with the
// program's character set and connected.
class TTestDatabase
{
public:
    TTestDatabase()
    {
        FSetup = PureNew<TDbaseConnectionSetup>(QString(), 0, CreateTestDatabase(FFolder), QStringLiteral("SYSDBA"),
                                                QString());
        Connection = PureNew<TDbaseConnection>();
        EXPECT_FALSE(Connection->Connect(FSetup.get()));
    }
    ~TTestDatabase()
    {
        if (Connection->IsConnected())
            Connection->Disconnect();
    }
    TTestDatabase(const TTestDatabase&) = delete;
    TTestDatabase& operator=(const TTestDatabase&) = delete;

    // Runs tokens from start in a new transaction; the script commits itself.
    void RunScript(YDbaseScriptTokenList* tokens, int start, YDbaseScriptConversions* conversions)
    {
        const PureRef<YDbaseTransactionControl> transaction = Connection->NewTransaction();
        TDbaseScriptRunner(transaction, PureRef<YDbaseScriptConversions>(conversions)).Run(tokens, start);
        EXPECT_FALSE(transaction->InTransaction());
    }
    void RunWholeScript()
    {
        const PureRef<TRecordingConversions> conversions = PureNew<TRecordingConversions>();
        RunScript(DbaseUpdateScript().get(), 0, conversions.get());
    }

    PureRef<YDbaseConnection> Connection;

private:
    TestFolder FFolder;
    PureRef<YDbaseConnectionSetup> FSetup;
};

// Every row of a query, each column as text ("<null>" for NULL).
inline QList<QStringList> QueryRows(YDbaseTransaction* transaction, const QString& sql)
{
    QList<QStringList> rows;
    const PureRef<YDbaseCommand> command = transaction->NewCommand(sql);
    while (!command->Eof()) {
        const PureRef<YImmutableDbaseVariableList> fields = command->GetFields();
        QStringList row;
        for (int i = 0; i < fields->GetCount(); ++i) {
            const PureRef<YDbaseVariable> field = fields->GetItem(i);
            row << (field->GetIsNull() ? QStringLiteral("<null>") : field->GetAsString());
        }
        rows << row;
        command->Next();
    }
    return rows;
}

// Every row of a query in a transaction of its own.
inline QList<QStringList> CommittedRows(YDbaseConnection* connection, const QString& sql)
{
    const PureRef<YDbaseTransactionControl> transaction = connection->NewTransaction();
    QList<QStringList> rows = QueryRows(transaction.get(), sql);
    transaction->Commit();
    return rows;
}

// Texts as gtest prints them readably.
inline std::vector<std::string> Lines(const QStringList& texts)
{
    std::vector<std::string> lines;
    lines.reserve(texts.size());
    for (const QString& text : texts)
        lines.push_back(text.toStdString());
    return lines;
}
