// Runs one piece of the database tools' work as the program does, so that it
// can be killed in the middle:
//
//     restore_child [--no-stops] start <database>                        start-up: create or upgrade
//     restore_child [--no-stops] restore <database> <backup> [<password>]
//     restore_child [--no-stops] backup <database> <target> [<password>]
//
// It stops after every line of the "Dbase" log until a line arrives on its
// input, so that a test can kill it at an exact moment of the work. With
// --no-stops it writes "working" when the work begins and runs straight
// through, for a script that kills it after a random delay.

#include "database/TDbaseConnectionSetup.h"
#include "database/TDbaseEnvironment.h"
#include "store/tools/TDbaseTools.h"

#include <QCoreApplication>
#include <QStringList>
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

int Usage()
{
    std::fputs("usage: restore_child [--no-stops] start <database>\n"
               "       restore_child [--no-stops] restore <database> <backup> [<password>]\n"
               "       restore_child [--no-stops] backup <database> <target> [<password>]\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Dokalis"));
    QStringList arguments = app.arguments().mid(1);
    const bool stops = !arguments.removeOne(QStringLiteral("--no-stops"));
    const QString operation = arguments.value(0);
    const bool start = operation == QLatin1StringView("start") && arguments.size() == 2;
    const bool withFile = (operation == QLatin1StringView("restore") || operation == QLatin1StringView("backup"))
        && (arguments.size() == 3 || arguments.size() == 4);
    if (!start && !withFile)
        return Usage();
    const QString file = arguments.value(2);
    const QString password = arguments.value(3);
    try {
        const PureRef<YDbaseEnvironment> environment =
            PureNew<TDbaseEnvironment>(TDbaseEnvironment::DefaultFolder(), false);
        if (stops) {
            DbaseLog()->SetLevel(TPureLogLevel::Notice);
            DbaseLog()->SetWriter(PureNew<TStageWriter>());
        } else {
            std::fputs("working\n", stdout);
            std::fflush(stdout);
        }
        const PureRef<YDbaseTools> tools = PureNew<TDbaseTools>();
        tools->SetSetup(PureNew<TDbaseConnectionSetup>(QString(), 0, arguments.value(1), QStringLiteral("SYSDBA"),
                                                       QString()));
        if (start)
            tools->InitialConnect(QString())->Disconnect();
        else if (operation == QLatin1StringView("restore"))
            tools->RestoreFrom(file, [&password](YDbaseTools*, QString& value) { value = password; });
        else
            tools->BackupTo(file, password);
        DbaseLog()->SetWriter(nullptr);
    } catch (const std::exception& error) {
        std::fputs(ExceptionMessage(error).toUtf8().append('\n').constData(), stderr);
        return 1;
    }
    return 0;
}
