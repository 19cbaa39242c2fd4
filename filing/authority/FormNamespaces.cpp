/*
 * Looks up form namespaces by entry name for callers that can accept an empty result and for those
 * that cannot. A name with no row at all raises the table's EPureError in both functions.
 */
#include "filing/authority/FormNamespaces.h"

#include "filing/authority/AuthorityTable.h"
#include "foundation/object/EDisplaingException.h"

QString FormNamespace(const QString& name)
{
    return TAuthorityTable::Namespaces().Value(name);
}

QString RequiredFormNamespace(const QString& name)
{
    // Only an existing row with an empty value leads to the displayable error below. The name is
    // escaped there because the message is HTML.
    const QString value = FormNamespace(name);
    if (value.isEmpty())
        throw EDisplaingException::CreateFmtWithDetails(
            QStringLiteral("<b>Program nezná jmenný prostor XML formuláře „%1“.</b><br>Soubor tohoto formuláře proto "
                           "nemůže přečíst ani vytvořit. Obraťte se na správce programu.")
                .arg(name.toHtmlEscaped()),
            QStringLiteral("The namespace table holds no value for \"%s\"."), {name});
    return value;
}
