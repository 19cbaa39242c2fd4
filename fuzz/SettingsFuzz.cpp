// The settings file of the data folder, as a release build reads it: any
// content loads without raising (a file that cannot be read is kept aside and
// the defaults apply), leaves a root and at least one program user; what is
// then saved reads back undamaged with the same users and usage statistics,
// in either form.
//
// Input: the file's content; a first byte "E" stores it as the enciphered
// file, anything else as the plain one.

#include "FuzzSupport.h"

#include "foundation/system/TApplicationVersionInfo.h"
#include "shell/setup/TAppSetup.h"
#include "shell/statistics/TApplicationStatistics.h"
#include "shell/users/TUsersManager.h"

namespace {

QStringList Guids(TUsersManager& users)
{
    QStringList guids;
    for (int i = 0; i < users.Users().Count(); ++i)
        guids.append(users.Users().Items(i).Guid());
    return guids;
}

// The usage statistics the settings hold, as they write themselves.
QString StatisticsText(TAppSetup& setup, TUsersManager& users)
{
    const PureRef<TApplicationStatistics> statistics =
        PureNew<TApplicationStatistics>(setup.GetRootElement(), &users, nullptr);
    statistics->WriteToXml(setup.GetRootElement());
    return setup.GetRootElement().SelectSingleNode(QStringLiteral("Statistics")).Xml();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetApplicationVersionInfo(PureNew<TApplicationVersionInfo>(PureNew<TPureVersion>(6, 11, 201, 5), TFileVersionFlags()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray input = FuzzInput(data, size);
    const bool enciphered = input.startsWith('E');
    const QDir folder(FuzzFolder());
    for (const QString& name : folder.entryList(QDir::Files))
        QFile::remove(folder.filePath(name));
    WriteFuzzFile(enciphered ? TAppSetup::EncFileName() : TAppSetup::XmlFileName(),
                  enciphered ? input.mid(1) : input);

    const PureRef<TUsersManager> users = PureNew<TUsersManager>();
    TAppSetup setup;
    setup.SetUsers(users.get());
    setup.SetFolder(FuzzFolder());
    try {
        setup.LoadSetup();
    } catch (...) {
        FuzzFailure("a release build reads any settings file without raising");
    }
    if (!setup.GetRootElement() || users->Users().Count() == 0)
        FuzzFailure("the settings have a root and a program user");
    if (!setup.DamagedFile().isEmpty() && !setup.FirstRunOfVersion())
        FuzzFailure("a damaged file starts the first run of the version");

    QString statistics;
    try {
        statistics = StatisticsText(setup, *users);
    } catch (...) {
        FuzzFailure("the usage statistics read any settings without raising", setup.GetRootElement().Xml());
    }

    setup.SetEncipher(!enciphered);
    setup.SaveSetup();
    const PureRef<TUsersManager> again = PureNew<TUsersManager>();
    TAppSetup reread;
    reread.SetUsers(again.get());
    reread.SetFolder(FuzzFolder());
    reread.LoadSetup();
    if (!reread.DamagedFile().isEmpty() || reread.FirstRunOfVersion())
        FuzzFailure("saved settings read back whole", setup.GetRootElement().Xml());
    if (Guids(*again) != Guids(*users))
        FuzzFailure("saved settings keep their users", setup.GetRootElement().Xml());
    if (StatisticsText(reread, *again) != statistics)
        FuzzFailure("saved settings keep their usage statistics", setup.GetRootElement().Xml());
    return 0;
}
