#pragma once

#include "foundation/xml/TXmlDocument.h"

#include <QString>
#include <cstdint>

enum class TOpenMethod : std::uint8_t { omLoad = 0, omCompose = 1 };

// Where file dialogs start and whether a loaded form file is offered for
// deletion once it was filed: the element "OpenSetup" of the settings.
class TOpenSetup
{
public:
    QString LastDocumentFolder;
    bool DeleteSourceFile = false;
    TOpenMethod DefaultMethod = TOpenMethod::omLoad;

    void SetDefaults();
    // The current layout, else the older one (children "LastDocumentFolder"
    // and "DeleteSourceFile" of the root), else the defaults. Raises
    // EConvertError for a value of the current layout that does not convert.
    void LoadFromXml(const TXmlNode& root);
    // Writes the current layout and removes the older one.
    void SaveToXml(const TXmlNode& root) const;

    // The first existing of the default documents folder, the last document
    // folder and the desktop, else the home folder; ends with "/".
    QString GetInitialFolder() const;
    // The registry's value; when it is empty, the first folder "ePodani" in
    // the root of a mounted local volume, which is then written to the
    // registry. Empty when there is none.
    static QString GetDefaultDocumentsFolder();
    static void SetDefaultDocumentsFolder(const QString& folder);
};

QString OpenMethodToText(TOpenMethod method);
// Letter case ignored; EConvertError for anything else.
TOpenMethod TextToOpenMethod(const QString& text);

// After a form file loaded from fileName was filed: with DeleteSourceFile
// set, asks whether to delete it (the answer may be remembered). A
// remembered No switches the question off until the user switches it on.
void AskDeleteSourceFile(TOpenSetup& openSetup, const QString& fileName);
