/*
 * Keeps one shared set of help addresses, all empty until LoadHelpLinks() replaces them with the
 * trimmed settings.
 */
#include "shell/main/HelpLinks.h"

#include <QSettings>

namespace {

THelpLinks& Links()
{
    static THelpLinks links;
    return links;
}

} // namespace

void LoadHelpLinks(const QSettings& settings)
{
    const auto text = [&settings](const char* name) {
        return settings.value(QStringLiteral("Help/") + QLatin1StringView(name)).toString().trimmed();
    };
    // The values must follow the field order of THelpLinks.
    Links() = {text("FaqUrl"), text("SupportUrl"), text("SupportMailbox"), text("ProductUrl")};
}

const THelpLinks& HelpLinks()
{
    return Links();
}
