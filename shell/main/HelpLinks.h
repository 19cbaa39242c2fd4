#pragma once

#include <QString>

class QSettings;

// The addresses of the help menu: settings of the machine ("Help/FaqUrl",
// "Help/SupportUrl", "Help/SupportMailbox", "Help/ProductUrl"), empty by
// default; a command whose address is empty is disabled.
struct THelpLinks
{
    QString FaqUrl;
    QString SupportUrl;
    QString SupportMailbox;
    QString ProductUrl;
};

void LoadHelpLinks(const QSettings& settings);
const THelpLinks& HelpLinks();
