#pragma once

#include "formengine/TBlankButton.h"
#include "formengine/TBlankCustomEdit.h"
#include "formengine/drawing/TBlankLabel.h"
#include "formengine/tables/TBlankDynamicTable.h"
#include "kinds/tax/kohla/TKohlaSectionBlanks2016.h"
#include "tests/kinds/tax/kohla/KohlaTestKinds.h"

#include <QStringList>

// One page of a line section of a loaded statement, built without widgets
// as the editor shows it.
struct TKohlaSectionPage
{
    TKohlaSectionPage(PureRef<TKohlaDocument2016> document, TKohlaSection section, int page = 0);

    // The page's location in the document's list of pages.
    PureRef<YLocation> PageLocation(int page) const;
    // Shows another page of the section (or the same one again).
    void Show(int page);
    TBlankCustomEdit& Cell(int line, const QString& field) const;
    TBlankLabel& NumberOf(int line) const;
    bool AddButtonShown() const;
    bool EmptyLabelShown() const;
    int LineCount() const { return Page->Table().GetLineCount(); }
    // The page's reports, each "field name: text" (the line for a line's).
    QStringList Reports() const;

    PureRef<TKohlaDocument2016> Document;
    TKohlaSection Section;
    PureRef<TKohlaTableBlank2016> Page;
};

// A new page object of the section's class.
PureRef<TKohlaTableBlank2016> NewSectionPage(TKohlaSection section);
