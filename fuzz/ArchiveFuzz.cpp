// The old file archive: an index and content files of any form either convert
// or fail only because the index cannot be read; every filing the index lists
// is stored or counted as skipped. Runs against the embedded engine, in a
// transaction rolled back after each input.
//
// Input: the index "Archive.xml", then the content files "1.xml", "2.xml", ...,
// separated by lines that hold only "----".

#include "FuzzSupport.h"

#include "database/Dbase.h"
#include "database/TDbaseConnection.h"
#include "database/TDbaseConnectionSetup.h"
#include "database/TDbaseEnvironment.h"
#include "database/TDbaseScriptParser.h"
#include "database/TDbaseScriptRunner.h"
#include "foundation/xml/MsXml.h"
#include "store/archive/ArchiveToDbase.h"
#include "tests/store/TestKinds.h"

namespace {

class TNoConversions : public TPureObject, public virtual YDbaseScriptConversions
{
    PURE_CLASS(TNoConversions, TPureObject, YDbaseScriptConversions)
public:
    void ConvertDataTo5_00_092(YDbaseTransaction*) override {}
    void ConvertArchiveToDbase(YDbaseTransaction*) override {}
    void EncryptIsdsLogin(YDbaseTransaction*) override {}
};

// Takes every line, so that writing the log's records is exercised too.
class TDiscardingWriter : public TPureObject, public virtual YPureLogWriter
{
    PURE_CLASS(TDiscardingWriter, TPureObject, YPureLogWriter)
public:
    void Write(TPureLogLevel, quint64, TDateTime, const QString&, const QString&, int, const QString&) override {}
    void WriteSeparator(TPureLogLevel, quint64, const QString&, TDateTime) override {}
};

// A database as the update script leaves it where it imports the old
// archive.
struct TArchiveDatabase
{
    TArchiveDatabase()
    {
        Environment = PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
        const QString fileName = QDir(FuzzFolder()).filePath(QStringLiteral("archive.fdb"));
        CreateDbaseFile(fileName);
        Connection = PureNew<TDbaseConnection>();
        Connection->Connect(
            PureNew<TDbaseConnectionSetup>(QString(), 0, fileName, QStringLiteral("SYSDBA"), QString()).get());
        const QString script = LoadDbaseUpdateScript();
        const QString label = QStringLiteral("LABEL 5.00.092;");
        TDbaseScriptRunner(Connection->NewTransaction(), PureNew<TNoConversions>())
            .Run(ParseScript(script.left(script.indexOf(label) + label.size())).get(), 0);
        DbaseLog()->SetWriter(PureNew<TDiscardingWriter>());
        DbaseLog()->SetLevel(TPureLogLevel::Trace);
    }

    PureRef<YDbaseEnvironment> Environment;
    TTestFilingServices Filing;
    PureRef<YDbaseConnection> Connection;
};

TXmlDocument LoadFile(const QString& fileName)
{
    TXmlDocument document = GlobalMsXml().CreateDocument();
    return document.Load(fileName) ? document : TXmlDocument();
}

int CountRows(YDbaseTransaction* transaction)
{
    return transaction->NewCommand(QStringLiteral("SELECT COUNT(*) FROM Submissions"))->FieldByIndex(0)->GetAsInteger();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TArchiveDatabase database;
    QDir folder(QDir(FuzzFolder()).filePath(QStringLiteral("Archive")));
    folder.removeRecursively();
    folder.mkpath(QStringLiteral("."));

    const QList<QByteArray> parts = FuzzInputParts(FuzzInput(data, size));
    const QString indexFile = folder.filePath(QStringLiteral("Archive.xml"));
    WriteFuzzFile(QStringLiteral("Archive/Archive.xml"), parts.first());
    for (int k = 1; k < parts.size(); ++k)
        WriteFuzzFile(QStringLiteral("Archive/%1.xml").arg(k), parts[k]);

    const TXmlDocument index = LoadFile(indexFile);
    const int listed = index ? int(index.AsNode().SelectNodes(QStringLiteral("//Submission")).size()) : 0;
    const PureRef<YDbaseTransactionControl> transaction = database.Connection->NewTransaction();
    try {
        const int skipped = ArchiveToDbase(folder.path(), transaction.get());
        if (!index)
            FuzzFailure("an index that does not load fails the conversion");
        if (skipped < 0 || skipped > listed || CountRows(transaction.get()) != listed - skipped)
            FuzzFailure("every filing listed is stored or counted as skipped",
                        QStringLiteral("%1 listed, %2 skipped").arg(listed).arg(skipped));
    } catch (const EXmlParseError&) {
        if (index)
            FuzzFailure("only an index that does not load fails the conversion");
    }
    transaction->Rollback();
    return 0;
}
