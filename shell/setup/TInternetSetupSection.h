#pragma once

#include "channels/inet/TInetConnection.h"
#include "shell/setup/TAppSetup.h"

// The "InternetSetup" section of the settings file: the stored setup of the
// run's internet connection.
class TInternetSetupSection : public YSetupSection
{
public:
    explicit TInternetSetupSection(PureRef<TInetConnection> connection) : FConnection(std::move(connection)) {}

    void LoadFromXml(const TXmlNode& root) override { FConnection->Setup().LoadFromXml(root); }
    void SaveToXml(const TXmlNode& root) override { FConnection->Setup().SaveToXml(root); }
    void SetDefaults() override { FConnection->Setup().SetDefaults(); }

private:
    const PureRef<TInetConnection> FConnection;
};
