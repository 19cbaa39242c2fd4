#pragma once

#include "tests/filing/FilingTestKinds.h"

// A document of forms to print. Each element of the root with a "sheets"
// attribute is a form shown by the page class given, printing the sheets it
// names (separated by blanks), each the name of a paper page of that class.
// A form of one sheet is listed as that sheet; a form of several lists its
// sheets below it.
class TPrintTestDocument : public TTestFilingDocument
{
    PURE_CLASS(TPrintTestDocument, TTestFilingDocument)
public:
    TPrintTestDocument(TKindFactory* kind, const TPureObjectClass* pageClass)
        : TTestFilingDocument(kind), FPageClass(pageClass)
    {
    }

    // A document of the forms' XML ("<F><A sheets=\"Sheet1 Sheet2\"/></F>").
    static PureRef<TPrintTestDocument> Create(const TPureObjectClass* pageClass, const QString& xml)
    {
        auto document = PureNew<TPrintTestDocument>(SupportKind(QStringLiteral("MFDS_DPH_2025")).get(), pageClass);
        TXmlDocument dom = GlobalMsXml().CreateDocument();
        dom.LoadXml(xml);
        document->LoadXml(dom);
        return document;
    }

    void CollectLocations(TLocationListMode mode, YLocation* parent, YLocationList* list) override
    {
        if (mode != lmPrinting) {
            TTestFilingDocument::CollectLocations(mode, parent, list);
            return;
        }
        if (!parent->GetNode()) {
            for (const TXmlNode& form : Xml().DocumentElement().SelectNodes(QStringLiteral("*[@sheets]"))) {
                const QStringList sheets = SheetsOf(form);
                PureRef<YLocation> location = Sheet(form, sheets.size() == 1 ? sheets.first() : QString());
                location->SetCaption(form.NodeName());
                if (sheets.size() > 1)
                    location->SetFlags(LocationHasChildren);
                list->Add(location.get());
            }
        } else if (parent->GetPagePath().GetText().isEmpty()) {
            for (const QString& sheet : SheetsOf(parent->GetNode()))
                list->Add(Sheet(parent->GetNode(), sheet).get());
        }
    }

private:
    static QStringList SheetsOf(const TXmlNode& form)
    {
        return form.GetAttribute(QStringLiteral("sheets")).split(u' ', Qt::SkipEmptyParts);
    }

    PureRef<YLocation> Sheet(const TXmlNode& form, const QString& sheet)
    {
        return PageLocation(this, nullptr,
                            {.Node = form,
                             .PageClass = FPageClass,
                             .Caption = sheet,
                             .PagePath = sheet,
                             .DocumentPath = QStringLiteral("Root/") + form.NodeName()});
    }

    const TPureObjectClass* FPageClass;
};
