// Opens a database as the program starts, or restores a backup over it, and
// stops after every line of the "Dbase" log until a line arrives on its input,
// so that a test can kill it at an exact moment of the work.
//
//     restore_child <database>            start-up: create or upgrade
//     restore_child <database> <backup>   restore

#include "database/TDbaseConnectionSetup.h"
#include "database/TDbaseEnvironment.h"
#include "store/tools/TDbaseTools.h"

#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

class TStageWriter : public TPureObject, public virtual YPureLogWriter
{
    PURE_CLASS(TStageWriter, TPureObject, YPureLogWriter)
public:
    void Write(TPureLogLevel, quint64, TDateTime, const QString&, const QString&, int, const QString& text) override
    {
        std::fputs(text.simplified().toUtf8().append('\n').constData(), stdout);
        std::fflush(stdout);
        std::string go;
        std::getline(std::cin, go);
    }
    void WriteSeparator(TPureLogLevel, quint64, const QString&, TDateTime) override {}
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fputs("usage: restore_child <database> [<backup>]\n", stderr);
        return 2;
    }
    try {
        const PureRef<YDbaseEnvironment> environment =
            PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
        DbaseLog()->SetLevel(TPureLogLevel::Notice);
        DbaseLog()->SetWriter(PureNew<TStageWriter>());
        const PureRef<YDbaseTools> tools = PureNew<TDbaseTools>();
        tools->SetSetup(PureNew<TDbaseConnectionSetup>(QString(), 0, QString::fromLocal8Bit(argv[1]),
                                                       QStringLiteral("SYSDBA"), QString()));
        if (argc == 3)
            tools->RestoreFrom(QString::fromLocal8Bit(argv[2]), {});
        else
            tools->InitialConnect(QString())->Disconnect();
        DbaseLog()->SetWriter(nullptr);
    } catch (const std::exception& error) {
        std::fputs(ExceptionMessage(error).toUtf8().append('\n').constData(), stderr);
        return 1;
    }
    return 0;
}
