#pragma once

#include <QHash>
#include <QString>

class TDocumentReportList;
class TKohlaDocument2016;
struct TKohlaSectionRow;

// The checks of a whole control statement, all warnings: the filer's own
// DIČ given as a counterparty, duplicate lines within a section, and lines
// filled in spite of a rapid answer to the office's request.
class TKohlaChecks
{
public:
    TKohlaChecks(TKohlaDocument2016& document, TDocumentReportList& reports);

    void Run();

private:
    void CheckOwnDic(const TKohlaSectionRow& section);
    // One pass over the section's lines.
    void CheckDuplicates(const TKohlaSectionRow& section);
    void CheckRapidAnswer(const TKohlaSectionRow& section);
    // Suppliers repeat, so each DIČ is validated once per check.
    bool IsVatGroupSupplier(const QString& dic);

    TKohlaDocument2016& FDocument;
    TDocumentReportList& FReports;
    QString FOwnDic;
    bool FOwnDicIsVatGroup;
    QHash<QString, bool> FVatGroupSuppliers;
};

// Not empty and a Czech DIČ of a VAT group (699 and six digits).
bool IsVatGroupDic(const QString& dic);
