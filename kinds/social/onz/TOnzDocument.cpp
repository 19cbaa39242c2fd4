#include "kinds/social/onz/TOnzDocument.h"

TOnzDocument::TOnzDocument(TKindFactory* kind, const TCsszFormsLayout& layout) : TCsszFormsDocument(kind, layout) {}

void TOnzDocument::CopyOrganisation(const TXmlNode& source, const TXmlNode& form)
{
    TCsszFormsDocument::CopyOrganisation(source, form);
    const QString filled = source.GetAttribute(QStringLiteral("dat"));
    if (!filled.isEmpty())
        TXmlNode(form).SetAttribute(QStringLiteral("dat"), filled);
    if (TXmlNode comp = form.SelectSingleNode(QStringLiteral("comp")))
        comp.RemoveAttribute(QStringLiteral("nvs"));
}
