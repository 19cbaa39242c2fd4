#pragma once

#include "kinds/tax/dph/DphKinds.h"
#include "kinds/tax/dph/TDphBlank.h"
#include "kinds/tax/dph/TDphDocument2025.h"

#include <QStringList>
#include <map>

using TDphAttributes = std::map<QString, QString>;
using TDphRecords = std::map<QString, TDphAttributes>;

// "<Pisemnost><DPHDP3>" + records + "</DPHDP3></Pisemnost>" loaded as a
// return of the kind (vzor 25b by default).
PureRef<TDphDocument2025> LoadDphDocument(const QString& records, PureRef<TKindFactory> kind = DphKind2026Instance());
// The same records as a return of the kind's own document class.
PureRef<TDphDocument> LoadDphReturn(const QString& records, const PureRef<TKindFactory>& kind);
// The records written out, attributes in name order.
QString DphRecordsText(const TDphRecords& records);

// A regular monthly return of a legal person for 3/2025 that the page finds
// nothing wrong with; each change gives an attribute of a record another
// value, "-" removes it.
QString CleanDphReturn(const TDphRecords& changes = {});

// The attribute at a path below the form element; "(none)" when missing.
QString DphValue(TDphDocument& document, const QString& path);

// The page of any VAT return's first location, built without widgets and
// showing it.
PureRef<TDphBlank> ShowDphPage(TMfdsDocument& document);

// The page of a loaded return, of the class its first location names, built
// without widgets and showing that location, as the editor's check does it.
struct TDphPage
{
    explicit TDphPage(PureRef<TDphDocument> document);
    explicit TDphPage(const QString& records) : TDphPage(LoadDphDocument(records)) {}

    template <class T>
    T& Field(const QString& name)
    {
        T* field = Page->Box().findChild<T*>(name);
        if (!field)
            throw EPureError(QStringLiteral("The VAT return page has no ") + name);
        return *field;
    }
    // The text of a field as the user types it, its compute handler run as
    // on leaving the field.
    void Type(const QString& field, const QString& text);
    // The page's reports, "E: " before an error.
    QStringList Reports();

    PureRef<TDphDocument> Document;
    PureRef<TDphBlank> Page;
};
