#pragma once

#include "formengine/TBlankCustomEdit.h"
#include "kinds/social/pvpoj/PvpojKinds.h"
#include "kinds/social/pvpoj/TPvpojBlank2025.h"
#include "kinds/social/pvpoj/TPvpojDocument2025.h"
#include "kinds/social/pvpoj/TPvpojZamestnanciBlank2025.h"

#include <QStringList>

// The kind of 2025 as the suite makes it, from the family's row outside the
// kind list.
PureRef<TKindFactory> Pvpoj2025Kind();
// A new report from the template.
PureRef<TPvpojDocument2025> NewPvpoj2025Report();
// A file's text loaded as a report; EXmlParseError for no XML.
PureRef<TPvpojDocument2025> LoadPvpoj2025Report(const QString& text);
// The kind of a report with an employee list ("CSSZ_PVPOJ_2023"), made once
// by the suite outside the kind list, a new report of it and a file's text
// loaded as one; EXmlParseError for no XML.
PureRef<TKindFactory> PvpojListKind(const QString& kindId);
PureRef<TPvpojDocument2025> NewPvpojListReport(const QString& kindId);
PureRef<TPvpojDocument2025> LoadPvpojListReport(const QString& kindId, const QString& text);
// "<pvpoj><prehled verze=\"2025.0\">" + inner + "</prehled></pvpoj>".
QString Pvpoj2025Text(const QString& inner);
// "<slevaZamestnanci>" with one line per base ("" writes no base).
QString EmployeeLines(const QStringList& bases);
// The text below "pvpoj/prehled"; "(none)" when it is missing.
QString Value2025(const TPvpojDocument2025& report, const QString& path);

// The pages' reports; errors marked "E: ".
QStringList ReportTexts(TBlank& page);

// The report's main page (of 2025, or of 2023 for a report of 2023), built
// without widgets as the editor shows it.
struct TPvpoj2025MainPage
{
    explicit TPvpoj2025MainPage(PureRef<TPvpojDocument2025> report);

    template <class T>
    T& Field(const QString& name)
    {
        T* field = Blank->Box().template findChild<T*>(name);
        if (!field)
            throw EPureError(QStringLiteral("The page has no ") + name);
        return *field;
    }
    // Types text into a field as the user does; the page computes, stores
    // itself and reloads as it does in the editor.
    void Type(const QString& field, const QString& text);
    void Tick(const QString& mark);
    // Unlocks a computed field as F4 does.
    void Unlock(const QString& field);
    // A regular report for March 2025 that the page finds nothing wrong with.
    void FillRegular();
    QStringList Reports() { return ReportTexts(*Blank); }

    PureRef<TPvpojDocument2025> Report;
    PureRef<TPvpojBlank2025> Blank;
};

// One employee page of the report.
struct TPvpoj2025EmployeePage
{
    TPvpoj2025EmployeePage(PureRef<TPvpojDocument2025> report, int page);

    TBlankCustomEdit& Cell(int line, const QString& field);
    // Types into a line's field as the user does.
    void Type(int line, const QString& field, const QString& text);
    QStringList Reports() { return ReportTexts(*Blank); }

    PureRef<TPvpojDocument2025> Report;
    PureRef<TPvpojZamestnanciBlank2025> Blank;
};
