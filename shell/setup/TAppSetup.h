#pragma once

#include "foundation/object/TServiceSlot.h"
#include "foundation/xml/TXmlDocument.h"
#include "shell/setup/TOpenSetup.h"

#include <QString>
#include <functional>

class TUsersManager;

// A section of the settings whose owner reads and writes it itself: the
// internet setup ("InternetSetup").
class YSetupSection
{
public:
    virtual ~YSetupSection() = default;
    virtual void LoadFromXml(const TXmlNode& root) = 0;
    virtual void SaveToXml(const TXmlNode& root) = 0;
    virtual void SetDefaults() = 0;
};

// Refreshes the office setups under "OfficesSetup" of the root with the
// settings that come with the program: run once on the first run of a newer
// version, a damaged settings file included. The program registers the
// office list's refresh; nothing is refreshed while none is registered, and
// a refresh that fails is logged and the start goes on.
using TOfficeSetupsRefresh = std::function<void(const TXmlNode& root)>;
inline TServiceSlot<TOfficeSetupsRefresh> OfficeSetupsRefreshService("No office setups are registered.");

// The program's settings: one XML document "DokalisSetup" that lives for the
// whole run of the main application and is written to the data folder at its
// end. Each owner keeps a child element of the root; TAppSetup writes its own
// attribute and the sections of the users, the internet setup and the open
// setup.
class TAppSetup
{
public:
    TAppSetup();

    // Trimmed, "/" added.
    void SetFolder(const QString& folder);
    const QString& Folder() const { return FFolder; }
    // Write "DokalisSetup.enc" rather than "DokalisSetup.xml".
    void SetEncipher(bool encipher) { FEncipher = encipher; }
    // Neither is owned; nil leaves their sections alone.
    void SetConnection(YSetupSection* connection) { FConnection = connection; }
    void SetUsers(TUsersManager* users) { FUsers = users; }

    // Reads the file, or applies the defaults without one. A file that
    // cannot be read raises in a test build; a release build keeps it aside
    // (DamagedFile), starts from the defaults and counts the run as the
    // first of its version.
    void LoadSetup();
    // Writes the sections and then the file, replacing it only once it is
    // whole; then removes the other names. Raises when the file cannot be
    // written, the old file left as it was.
    void SaveSetup();

    TXmlNode GetRootElement() const { return FDocument.DocumentElement(); }
    TXmlDocument& Document() { return FDocument; }
    bool FirstRunOfVersion() const { return FFirstRunOfVersion; }
    TOpenSetup& OpenSetup() { return FOpenSetup; }
    // Where a damaged settings file was kept aside at LoadSetup; empty when
    // it was not.
    const QString& DamagedFile() const { return FDamagedFile; }

    // The settings file of a folder as it stands on disk, changed in no way:
    // no defaults, no repair, no move of a damaged file. Raises when there is
    // none or it cannot be read.
    static TXmlDocument ReadFileOf(const QString& folder);

    static QString XmlFileName() { return QStringLiteral("DokalisSetup.xml"); }
    static QString EncFileName() { return QStringLiteral("DokalisSetup.enc"); }

private:
    void NewDocument();
    // False when there is no file.
    bool ReadFile();
    static bool LoadFileOf(const QString& folder, TXmlDocument& document, QString& readFile);
    void ReadSections();
    void ApplyDefaults();
    void RefreshOfficeSetups();
    void KeepDamagedFile();
    QByteArray FileContent() const;

    TXmlDocument FDocument;
    QString FFolder;
    bool FEncipher = false;
    bool FFirstRunOfVersion = false;
    YSetupSection* FConnection = nullptr;
    TUsersManager* FUsers = nullptr;
    TOpenSetup FOpenSetup;
    QString FDamagedFile;
    // The file LoadSetup read, kept aside when damaged.
    QString FReadFile;
};
