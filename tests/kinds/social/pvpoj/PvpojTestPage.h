#pragma once

#include "formengine/TBlankCustomEdit.h"
#include "kinds/social/pvpoj/PvpojKinds.h"
#include "kinds/social/pvpoj/TPvpojBlank2015.h"
#include "kinds/social/pvpoj/TPvpojDocument2016.h"

#include <QStringList>

// The kinds as the suite makes them, from the family's rows but outside the
// kind list: 0 the 2016 kind, 1 the 2015 kind.
PureRef<TKindFactory> PvpojTestKind(int row);
// A new report of the kind, from its template.
PureRef<TPvpojDocument2016> NewPvpojReport(int row);
// A file's text, loaded as a report of the kind.
PureRef<TPvpojDocument2016> LoadPvpojReport(int row, const QString& text);
// The text of an element or attribute below "pvpoj/prehled"; "(none)" when
// it is missing.
QString ReportValue(const TPvpojDocument2016& document, const QString& path);

// The carried table has no namespace of the 2010, 2012, 2021 and 2023
// layouts; the suite answers these (the family's environment).
inline const QString PvpojTestNamespace2010 = QStringLiteral("urn:test:cssz:pvpoj2010");
inline const QString PvpojTestNamespace2012 = QStringLiteral("urn:test:cssz:pvpoj2012");
inline const QString PvpojTestNamespace2021 = QStringLiteral("urn:test:cssz:pvpoj2021");
inline const QString PvpojTestNamespace2023 = QStringLiteral("urn:test:cssz:pvpoj2023");

// The kind of the row ("CSSZ_PVPOJ_2013"), made once by the suite outside the
// kind list.
PureRef<TKindFactory> PvpojTestKindOf(const QString& kindId);
// A new report of the kind, from its template.
PureRef<TPvpojDocument2016> NewPvpojReportOf(const QString& kindId);
// A file's text, loaded as a report of the kind.
PureRef<TPvpojDocument2016> LoadPvpojReportOf(const QString& kindId, const QString& text);

// A report's page, built without widgets and showing the report, as the
// editor shows it.
struct TPvpojTestPage
{
    explicit TPvpojTestPage(PureRef<TPvpojDocument2016> report);

    template <class T>
    T& Field(const QString& name)
    {
        T* field = Blank->Box().template findChild<T*>(name);
        if (!field)
            throw EPureError(QStringLiteral("The page has no ") + name);
        return *field;
    }
    // Types text into a field as the user does: the field computes afterwards.
    void Type(const QString& field, const QString& text);
    // Ticks the mark of a report type ("mrkRadny", "mrkOprava", "mrkStorno").
    void Tick(const QString& mark);
    // The page's reports; errors marked "E: ".
    QStringList Reports();
    // A regular report of the month on a page of July 2019 to 2022 that the
    // page finds nothing wrong with: header, section A, rows 1 and 2, the
    // answer "N" in 2020, the allowances in 2021 and the date of filling ten
    // days after the month.
    void FillRegularFrom2019(int month, int year);

    PureRef<TPvpojDocument2016> Report;
    PureRef<TPvpojBlank2016> Blank;
};
