/*
 * Holds the table of reporting periods of the premium report, with the texts, template, version,
 * filling rules and accepted months of each form. Most periods copy a neighbour and override what
 * differs: 2023 copies 2025; 2019B and 2020 copy 2019, and 2021 copies 2020; from 2016 the copies
 * run down through 2015, 2013, 2012, 2012L, 2011 and 2010 to 2009. A change in one builder
 * therefore reaches those copied from it unless they set the field again. The functions at the end
 * find a period or derive prefixes, a template or messages from it.
 */
#include "kinds/social/pvpoj/PvpojPeriods.h"

#include "filing/authority/FormNamespaces.h"
#include "foundation/system/VexCommon.h"
#include "foundation/xml/MsXml.h"
#include "kinds/social/common/SocialNamespace.h"

namespace {

// The short names keep the filling tables below readable as four columns.
constexpr TFillingMode Optional = TFillingMode::fmOptionally;
constexpr TFillingMode Required = TFillingMode::fmMandatory;
constexpr TFillingMode Empty = TFillingMode::fmEmpty;

// Columns: no type, regular, corrective, cancelling.
QList<TPvpojFilling> FillingMatrix()
{
    // Read across: secB is optional while no type is chosen, required in a regular or corrective
    // report and empty in a cancelling one. Periods 2019 and 2016 use this matrix, and 2019B, 2020
    // and 2015 inherit it.
    return {
        {QStringLiteral("secCorrIdStorna"), {Optional, Empty, Required, Required}},
        {QStringLiteral("secPoznamka"), {Optional, Optional, Required, Required}},
        {QStringLiteral("secB"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secC"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secD"), {Optional, Optional, Optional, Empty}},
    };
}

QList<TPvpojDropped> Dropped()
{
    // Pairs a page section with the name of its stored element. The three sections are those the
    // matrix above marks Empty from B on for a cancelling report, so the two lists have to stay in
    // step.
    return {{QStringLiteral("secB"), QStringLiteral("pojistne")},
            {QStringLiteral("secC"), QStringLiteral("platebniUdaje")},
            {QStringLiteral("secD"), QStringLiteral("pracovnik")}};
}

// The report from January 2025: the employer's premium by the three kinds of
// base, the employer's discount from the employee list and the employees'
// discounts, each with its own rule by report type.
TPvpojPeriod Period2025()
{
    // Starts from the defaults of TPvpojPeriod; the title, the page class and the sections are not
    // set here and keep what the struct gives them.
    TPvpojPeriod period;
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2025");
    period.PeriodText = QStringLiteral(" (od 1.2025)");
    period.Manual = QStringLiteral("CsszPvpoj2025.htm");
    period.Template = QStringLiteral("PvpojTemplate2025Xml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2025");
    period.Version = QStringLiteral("2025.0");
    period.EnvelopeType = QStringLiteral("PVPOJ25");
    // With the envelope type's own prefix in use, PvpojAnswerPrefixes makes
    // "PVPOJ:|PVPOJ25:|PVPOJ25_LT:|PVPOJ25_LT_G:|" of these, followed by the namespace and a
    // colon.
    period.FurtherAnswerPrefixes = {QStringLiteral("PVPOJ25_LT"), QStringLiteral("PVPOJ25_LT_G")};
    period.SenderMode = smDataBoxReport;
    period.CaptionWithSubtitle = true;
    period.TaggedTemplate = true;
    // secB has two rows because its fields follow two rules, told apart by the third value. Those
    // under PojistneZamestnavateleABC are optional, those under VzdyUvedenePolozky are required in
    // a regular or corrective report, and both have to be empty in a cancelling one.
    period.Filling = {
        {QStringLiteral("secCorrIdStorna"), {Optional, Empty, Required, Required}},
        {QStringLiteral("secPoznamka"), {Optional, Optional, Required, Required}},
        {QStringLiteral("secZakladZamestnavatele"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secB"), {Optional, Optional, Optional, Empty}, QStringLiteral("PojistneZamestnavateleABC")},
        {QStringLiteral("secB"), {Optional, Required, Required, Empty}, QStringLiteral("VzdyUvedenePolozky")},
        {QStringLiteral("secC"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secD"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secE"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secF"), {Optional, Optional, Optional, Empty}},
    };
    period.First = {2025, 1};
    // There is no last month, which is why the message names only the start.
    period.Last = PvpojOpenEnd;
    period.PeriodReportKind = rkWarning;
    period.PeriodMessage = QStringLiteral("Tento formulář je určen pouze pro období od 1.2025 (pro starší období "
                                          "použíjte odpovídající formulář).");
    return period;
}

// The report of 2023 and 2024: the employer's premium of the ordinary
// employees and of the rescuers, one discount from the employee list.
TPvpojPeriod Period2023()
{
    // The sender mode, the subtitle in the caption, the tagged template and the rkWarning severity
    // are taken over from Period2025, so changing them there changes this form too.
    TPvpojPeriod period = Period2025();
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2023");
    period.PeriodText = QStringLiteral(" (od 1.2023 do 12.2024)");
    period.Manual = QStringLiteral("CsszPvpoj2023.htm");
    period.Template = QStringLiteral("PvpojTemplate2023Xml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2023");
    period.Version = QStringLiteral("2023.0");
    period.EnvelopeType = QStringLiteral("PVPOJ23");
    period.FurtherAnswerPrefixes = {QStringLiteral("PVPOJ23_LT"), QStringLiteral("PVPOJ23_LT_G")};
    period.PageClass = QStringLiteral("TPvpojBlank2023");
    // The letters carry other rules than in Period2025: secD is required here and secE optional,
    // the reverse of the 2025 table, and secF may be filled even in a cancelling report.
    period.Filling = {
        {QStringLiteral("secCorrIdStorna"), {Optional, Empty, Required, Required}},
        {QStringLiteral("secPoznamka"), {Optional, Optional, Required, Required}},
        {QStringLiteral("secUhrnVymerovacichZakladu"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secB"), {Optional, Optional, Optional, Empty}, QStringLiteral("PojistneZamestnavatelePodleUhrnu")},
        {QStringLiteral("secB"), {Optional, Required, Required, Empty}, QStringLiteral("VzdyUvedenePolozky")},
        {QStringLiteral("secC"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secD"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secE"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secF"), {Optional, Optional, Optional, Optional}},
    };
    period.First = {2023, 1};
    // Has to be set, as the copied end is open and the form would otherwise accept months of 2025
    // too.
    period.Last = {2024, 12};
    period.PeriodMessage = QStringLiteral("Tento formulář je určen pouze pro období od 1.2023 do 12.2024 (pro jiné "
                                          "období použíjte odpovídající formulář).");
    return period;
}

// The sections of 2019 and 2020: those of 2016.
QList<TPvpojSection> Sections2019()
{
    // Period2016 spells out the same six sections itself, so a caption changed here does not
    // change there.
    return {{QStringLiteral("secZahlavi"), QStringLiteral("Záhlaví")},
            {QStringLiteral("secA"), QStringLiteral("A. Základní identifikace")},
            {QStringLiteral("secB"), QStringLiteral("B. Pojistné odváděné za zaměstnance a za zaměstnavatele")},
            {QStringLiteral("secC"), QStringLiteral("C. Bankovní spojení")},
            {QStringLiteral("secD"), QStringLiteral("D. Kontaktní pracovník")},
            {QStringLiteral("secE"), QStringLiteral("E. Datum vyplnění")}};
}

// From July 2019: the 2016 form at the employer's lower rate, in the 2016
// namespace. A "2019.0" file without a stored kind opens as 2019B, which
// serves the months after the programme Antivirus.
TPvpojPeriod Period2019()
{
    // The forms 2019B, 2020 and 2021 descend from this one and set again only what differs.
    TPvpojPeriod period;
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2019");
    period.PeriodText = QStringLiteral(" (od 7.2019 do 5.2020)");
    period.Manual = QStringLiteral("CsszPvpoj2019.htm");
    period.Template = QStringLiteral("PvpojTemplate2019Xml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2016 (also kinds 2019/2019B)");
    period.Version = QStringLiteral("2019.0");
    // PvpojRow gives such a row TNeverRecognised, which leaves a file of this version to 2019B.
    period.NeverRecognised = true;
    period.PageClass = QStringLiteral("TPvpojBlank2019");
    // The envelope type and the namespace equal those of Period2016, so the answer prefixes of
    // both forms come out the same.
    period.EnvelopeType = QStringLiteral("PVPOJ16");
    period.SenderMode = smXmlAndHtml;
    period.CaptionWithSubtitle = true;
    period.Sections = Sections2019();
    period.Filling = FillingMatrix();
    period.DroppedWhenEmpty = Dropped();
    period.First = {2019, 7};
    // Period2019B inherits the open end, while Period2020 has to set a last month of its own.
    period.Last = PvpojOpenEnd;
    // Applies to 2019B as well; Period2020 replaces it with rkWarning, for itself and for 2021.
    period.PeriodReportKind = rkError;
    period.PeriodMessage = QStringLiteral(
        "Tento formulář je určen pouze pro období od 7.2019 (pro starší období použíjte odpovídající formulář).");
    return period;
}

TPvpojPeriod Period2019B()
{
    // Only the identifier, the period text and the recognition differ. The accepted months still
    // begin with 7.2019, because a "2019.0" file opened under this kind may be for a month that
    // early.
    TPvpojPeriod period = Period2019();
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2019B");
    period.PeriodText = QStringLiteral(" (od 9.2020 do 2.2021)");
    period.NeverRecognised = false;
    return period;
}

// The months of the programme Antivirus: the employer may reduce the base of
// its premium.
TPvpojPeriod Period2020()
{
    // The sections, the filling matrix, the sender mode and the subtitle setting stay those of
    // Period2019.
    TPvpojPeriod period = Period2019();
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2020");
    period.PeriodText = QStringLiteral(" (od 6.2020 do 8.2020)");
    period.Manual = QStringLiteral("CsszPvpoj2020.htm");
    period.Template = QStringLiteral("PvpojTemplate2020Xml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2020");
    period.Version = QStringLiteral("2020.0");
    // The copied value is true; without this reset no kind would recognise a "2020.0" file.
    period.NeverRecognised = false;
    period.PageClass = QStringLiteral("TPvpojBlank2020");
    period.EnvelopeType = QStringLiteral("PVPOJ20");
    period.TaggedTemplate = true;
    // Removes the list copied from Period2019, so this form names no elements to drop. Period2021
    // inherits the empty list.
    period.DroppedWhenEmpty.clear();
    period.First = {2020, 6};
    period.Last = {2020, 8};
    period.PeriodReportKind = rkWarning;
    period.PeriodMessage = QStringLiteral("Formulář je určen pouze pro období vládního programu Antivirus od 6.2020 do "
                                          "8.2020 (pro jiné období použíjte odpovídající formulář).");
    return period;
}

// From March 2021: the quarantine allowances the employer paid are deducted
// from the premium.
TPvpojPeriod Period2021()
{
    // Copying Period2020 and not Period2019 brings recognition switched on, the tagged template,
    // the empty drop list and rkWarning.
    TPvpojPeriod period = Period2020();
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2021");
    period.PeriodText = QStringLiteral(" (od 3.2021 do 12.2022)");
    period.Manual = QStringLiteral("CsszPvpoj2021.htm");
    period.Template = QStringLiteral("PvpojTemplate2021Xml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2021");
    period.Version = QStringLiteral("2021.0");
    period.PageClass = QStringLiteral("TPvpojBlank2021");
    period.EnvelopeType = QStringLiteral("PVPOJ21");
    period.FurtherAnswerPrefixes = {QStringLiteral("PVPOJ21_LT"), QStringLiteral("PVPOJ21_LT_G")};
    // secC and secD hold the deductions and the premium due here, which puts the bank details in
    // secE and the contact person in secF, two letters later than in Sections2019.
    period.Sections = {{QStringLiteral("secZahlavi"), QStringLiteral("Záhlaví")},
                       {QStringLiteral("secA"), QStringLiteral("A. Základní identifikace")},
                       {QStringLiteral("secB"), QStringLiteral("B. Pojistné odváděné za zaměstnance a za zaměstnavatele")},
                       {QStringLiteral("secC"), QStringLiteral("C. Odečty od pojistného")},
                       {QStringLiteral("secD"), QStringLiteral("D. Pojistné k úhradě")},
                       {QStringLiteral("secE"), QStringLiteral("E. Bankovní spojení")},
                       {QStringLiteral("secF"), QStringLiteral("F. Kontaktní pracovník")},
                       {QStringLiteral("secG"), QStringLiteral("G. Datum vyplnění")}};
    // Has to be replaced together with the sections: the inherited matrix leaves secC and secD
    // optional, as they are the bank and the contact person there, while here both are required in
    // regular and corrective reports.
    period.Filling = {
        {QStringLiteral("secCorrIdStorna"), {Optional, Empty, Required, Required}},
        {QStringLiteral("secPoznamka"), {Optional, Optional, Required, Required}},
        {QStringLiteral("secB"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secC"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secD"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secE"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secF"), {Optional, Optional, Optional, Empty}},
    };
    period.First = {2021, 3};
    // January 2023 is the first month of Period2023, so the two forms meet without a gap.
    period.Last = {2022, 12};
    period.PeriodMessage = QStringLiteral("Tento formulář je určen pouze pro období od 3.2021 do 12.2022 (pro jiné "
                                          "období použíjte odpovídající formulář).");
    return period;
}

TPvpojPeriod Period2016()
{
    // The second fresh start among the older forms: nothing is shared with Period2019 except
    // through FillingMatrix and Dropped.
    TPvpojPeriod period;
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2016");
    period.PeriodText = QStringLiteral(" (od 2016 do 6.2019)");
    period.Manual = QStringLiteral("CsszPvpoj2016.htm");
    period.Template = QStringLiteral("PvpojTemplate2016Xml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2016 (also kinds 2019/2019B)");
    period.Version = QStringLiteral("2016.0");
    period.EnvelopeType = QStringLiteral("PVPOJ16");
    period.SenderMode = smXmlAndHtml;
    period.CaptionWithSubtitle = true;
    period.Sections = {{QStringLiteral("secZahlavi"), QStringLiteral("Záhlaví")},
                       {QStringLiteral("secA"), QStringLiteral("A. Základní identifikace")},
                       {QStringLiteral("secB"), QStringLiteral("B. Pojistné odváděné za zaměstnance a za zaměstnavatele")},
                       {QStringLiteral("secC"), QStringLiteral("C. Bankovní spojení")},
                       {QStringLiteral("secD"), QStringLiteral("D. Kontaktní pracovník")},
                       {QStringLiteral("secE"), QStringLiteral("E. Datum vyplnění")}};
    period.Filling = FillingMatrix();
    period.DroppedWhenEmpty = Dropped();
    period.First = {2016, 1};
    // June 2019 is the last month here and July 2019 the first of Period2019, so no month falls to
    // both.
    period.Last = {2019, 6};
    period.PeriodReportKind = rkError;
    period.PeriodMessage = QStringLiteral("Tento formulář je určen pouze pro období od roku 2016 do 6.2019 (pro jiné "
                                          "období použíjte odpovídající formulář).");
    return period;
}

TPvpojPeriod Period2015()
{
    // Of the fields set in Period2016 only the filling matrix and the drop list stay in force; the
    // others are set again below.
    TPvpojPeriod period = Period2016();
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2015");
    period.PeriodText = QStringLiteral(" (za 2015)");
    period.Manual = QStringLiteral("CsszPvpoj2015.htm");
    period.Template = QStringLiteral("PvpojTemplate2015Xml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2015");
    period.Version = QStringLiteral("2015.0");
    period.PageClass = QStringLiteral("TPvpojBlank2015");
    period.EnvelopeType = QStringLiteral("PVPOJ15");
    // No older builder sets the sender mode again, so smNone holds down to 2009. The same is true
    // of the caption without the subtitle and of rkWarning below.
    period.SenderMode = smNone;
    period.CaptionWithSubtitle = false;
    // The header's section is named secHeader here and not secZahlavi, and the note has a section
    // of its own at the end.
    period.Sections = {{QStringLiteral("secHeader"), QStringLiteral("Záhlaví")},
                       {QStringLiteral("secA"), QStringLiteral("A. Identifikace zaměstnavatele")},
                       {QStringLiteral("secB"), QStringLiteral("B. Pojistné odváděné za zaměstnance a zaměstnavatele")},
                       {QStringLiteral("secC"), QStringLiteral("C. Bankovní spojení")},
                       {QStringLiteral("secD"), QStringLiteral("D. Kontaktní pracovník")},
                       {QStringLiteral("secE"), QStringLiteral("E. Datum vyplnění")},
                       {QStringLiteral("secPoznamka"), QStringLiteral("Poznámka")}};
    period.First = {2015, 1};
    period.Last = {2015, 12};
    period.PeriodReportKind = rkWarning;
    period.PeriodMessage = QStringLiteral(
        "Tento formulář je určen pouze pro období roku 2015 (pro jiné období použíjte odpovídající formulář).");
    return period;
}

// The sections of 2013 to 2009: the header, the employer, the premium, its
// deduction, the premium due, the bank, the contact person, the date and the
// note.
QList<TPvpojSection> Sections2013(const QString& dateCaption)
{
    // The caption of secG is a parameter because Period2012 adds signatures and stamps to it. The
    // note has to stay last, since Period2011 takes it away with removeLast.
    return {{QStringLiteral("secHeader"), QStringLiteral("Záhlaví")},
            {QStringLiteral("secA"), QStringLiteral("A. Identifikace zaměstnavatele")},
            {QStringLiteral("secB"), QStringLiteral("B. Pojistné odváděné za zaměstnance a zaměstnavatele")},
            {QStringLiteral("secC"), QStringLiteral("C. Odečty pojistného")},
            {QStringLiteral("secD"), QStringLiteral("D. Pojistné k úhradě")},
            {QStringLiteral("secE"), QStringLiteral("E. Bankovní spojení")},
            {QStringLiteral("secF"), QStringLiteral("F. Kontaktní pracovník")},
            {QStringLiteral("secG"), dateCaption},
            {QStringLiteral("secPoznamka"), QStringLiteral("Poznámka")}};
}

// What a cancelling report of the 2010 layout drops; the contact person stays.
QList<TPvpojDropped> Dropped2010()
{
    // Set by Period2012L and inherited by 2011 and 2010; Period2009 brings its own list. The rows
    // go by section, while the filling tables of these forms partly go by field, such as
    // edtRozdilPojistneNahrady.
    return {{QStringLiteral("secObdobi"), QStringLiteral("obdobi")},
            {QStringLiteral("secB"), QStringLiteral("pojistne")},
            {QStringLiteral("secC"), QStringLiteral("nahradyMzdy")},
            {QStringLiteral("secD"), QStringLiteral("rozdilPojistneNahrady")},
            {QStringLiteral("secE"), QStringLiteral("platebniUdaje")}};
}

TPvpojPeriod Period2013()
{
    TPvpojPeriod period = Period2015();
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2013");
    period.PeriodText = QStringLiteral(" (od 2013 do 2014)");
    period.Manual = QStringLiteral("CsszPvpoj2013.htm");
    period.Template = QStringLiteral("PvpojTemplate2013Xml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2013");
    period.Version = QStringLiteral("2013.0");
    period.EnvelopeType = QStringLiteral("PVPOJ13");
    period.PageClass = QStringLiteral("TPvpojBlank2013");
    // Set here and in no older builder, so the forms down to 2009 use the same path.
    // OfficeNameAlwaysWritten below is passed on in the same way.
    period.DatePath = QStringLiteral("pracovnik/datumVyplneni");
    period.OfficeNameAlwaysWritten = true;
    period.Sections = Sections2013(QStringLiteral("G. Datum vyplnění"));
    // In a cancelling report secObdobi may still be filled, while sections B to G have to be
    // empty. secCorrIdStorna and secPoznamka run the other way and are required in corrective and
    // cancelling reports.
    period.Filling = {
        {QStringLiteral("secObdobi"), {Optional, Required, Required, Optional}},
        {QStringLiteral("secCorrIdStorna"), {Optional, Empty, Required, Required}},
        {QStringLiteral("secB"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secC"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secD"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secE"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secF"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secG"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secPoznamka"), {Optional, Optional, Required, Required}},
    };
    // The last row names secG as well, because the completion date lies at
    // pracovnik/datumVyplneni, inside the element that would be dropped. The contact person's
    // section alone does not account for everything in it.
    period.DroppedWhenEmpty = {{QStringLiteral("secObdobi"), QStringLiteral("obdobi")},
                               {QStringLiteral("secB"), QStringLiteral("pojistne")},
                               {QStringLiteral("secC"), QStringLiteral("nahradyMzdy")},
                               {QStringLiteral("secD"), QStringLiteral("rozdilPojistneNahrady")},
                               {QStringLiteral("secE"), QStringLiteral("platebniUdaje")},
                               {QStringLiteral("secF"), QStringLiteral("pracovnik"), QStringLiteral("secG")}};
    period.First = {2013, 1};
    period.Last = {2014, 12};
    period.PeriodMessage = QStringLiteral("Tento formulář je určen pouze pro období od roku 2013 do 2014 (pro jiné "
                                          "období použíjte odpovídající formulář).");
    return period;
}

// Section C of a cancelling report is not dropped but zeroed (the page does
// it).
TPvpojPeriod Period2012()
{
    // The date path and the office name setting come from Period2013 unchanged.
    TPvpojPeriod period = Period2013();
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2012");
    period.PeriodText = QStringLiteral(" (za 2012)");
    period.Manual = QStringLiteral("CsszPvpoj2012.htm");
    period.Template = QStringLiteral("PvpojTemplate2012Xml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2012 / 2012L");
    period.Version = QStringLiteral("2012.0");
    period.EnvelopeType = QStringLiteral("PVPOJ12");
    period.PageClass = QStringLiteral("TPvpojBlank2012");
    // None of the builders that copy from here set this back, so it holds for 2012L, 2011, 2010
    // and 2009 too.
    period.TemplateIsDocument = true;
    // For this reason secC has no row in DroppedWhenEmpty below; listing it there would mark it
    // for zeroing and dropping at once.
    period.ZeroedWhenEmpty = QStringLiteral("secC");
    period.ShortSymbolRemark = QStringLiteral("tento formulář lze odesílat pouze s desetimístným variabilním symbolem");
    period.Sections = Sections2013(QStringLiteral("G. Datum vyplnění, podpisy a razítka"));
    // Some rows name a single field, such as edtCorrIdStorna or mmPoznamka, where Period2013 names
    // a section. secF is required here in regular and corrective reports, though it is optional in
    // Period2013.
    period.Filling = {
        {QStringLiteral("edtCorrIdStorna"), {Optional, Empty, Required, Required}},
        {QStringLiteral("secB"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secC"), {Optional, Required, Required, Empty}},
        {QStringLiteral("edtRozdilPojistneNahrady"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secE"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secF"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secG"), {Optional, Required, Required, Empty}},
        {QStringLiteral("mmPoznamka"), {Optional, Optional, Required, Required}},
    };
    period.DroppedWhenEmpty = {{QStringLiteral("secObdobi"), QStringLiteral("obdobi")},
                               {QStringLiteral("secB"), QStringLiteral("pojistne")},
                               {QStringLiteral("secD"), QStringLiteral("rozdilPojistneNahrady")},
                               {QStringLiteral("secE"), QStringLiteral("platebniUdaje")},
                               {QStringLiteral("secF"), QStringLiteral("pracovnik"), QStringLiteral("secG")}};
    period.First = {2012, 1};
    period.Last = {2012, 12};
    period.PeriodMessage =
        QStringLiteral("Tento formulář je určen pouze pro rok 2012 (pro jiné období použíjte odpovídající formulář).");
    return period;
}

// January 2012 in the 2010 layout; only a filing stored under its identifier
// is of it.
TPvpojPeriod Period2012L()
{
    // The manual, the sections and the remark on short symbols stay those of Period2012; the
    // version, the namespace and the envelope are set to those of the 2010 layout.
    TPvpojPeriod period = Period2012();
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2012L");
    period.PeriodText = QStringLiteral(" (za leden 2012)");
    period.Template = QStringLiteral("PvpojTemplate2012LXml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2010");
    // Periods 2011 and 2010 inherit this version, and NeverRecognised keeps this kind from
    // competing with them for a file.
    period.Version = QStringLiteral("2010.1");
    period.NeverRecognised = true;
    period.Offered = false;
    period.EnvelopeType = QStringLiteral("PVPOJ10");
    period.PageClass = QStringLiteral("TPvpojBlank2012L");
    // Dropped2010, assigned below, lists section C, so the zeroing inherited from Period2012 has
    // to go.
    period.ZeroedWhenEmpty.clear();
    // secC is merely optional here, whereas Period2012 and Period2011 require it in regular and
    // corrective reports.
    period.Filling = {
        {QStringLiteral("secObdobi"), {Optional, Required, Required, Empty}},
        {QStringLiteral("edtCorrIdStorna"), {Optional, Empty, Required, Required}},
        {QStringLiteral("secB"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secC"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("edtRozdilPojistneNahrady"), {Optional, Required, Required, Empty}},
        {QStringLiteral("edtBankaCisloUctu"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("mmPoznamka"), {Optional, Optional, Required, Required}},
    };
    period.DroppedWhenEmpty = Dropped2010();
    period.First = {2012, 1};
    // The same month as the first, so January 2012 alone is accepted.
    period.Last = {2012, 1};
    period.PeriodMessage = QStringLiteral("Tento formulář lze použít pouze pro leden 2012 (pro únor a následující "
                                          "měsíce použíjte novější formulář).");
    return period;
}

TPvpojPeriod Period2011()
{
    // The copied form is neither recognised nor offered, so both flags are reversed below. Leaving
    // one out would affect 2010 and 2009 as well, which take them from here.
    TPvpojPeriod period = Period2012L();
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2011");
    period.PeriodText = QStringLiteral(" (za 2011)");
    period.Manual = QStringLiteral("CsszPvpoj2011.htm");
    period.Template = QStringLiteral("PvpojTemplate2011Xml.xml");
    // The year 9999 serves as an open end: a "2010.1" file for 2012 is recognised as this kind,
    // since 2012L never claims one. A file for 2010 falls below the range and goes to Period2010.
    period.RecognisedYears = {2011, 9999};
    period.NeverRecognised = false;
    period.Offered = true;
    period.PageClass = QStringLiteral("TPvpojBlank2011");
    // Removes secPoznamka, the last entry of Sections2013; the note is ruled by the field
    // edtPoznamka in the table below. The line depends on that order and on the list not being
    // empty.
    period.Sections.removeLast();
    period.Filling = {
        {QStringLiteral("secObdobi"), {Optional, Required, Required, Empty}},
        {QStringLiteral("edtCorrIdStorna"), {Optional, Empty, Required, Required}},
        {QStringLiteral("edtPoznamka"), {Optional, Optional, Required, Required}},
        {QStringLiteral("secB"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secC"), {Optional, Required, Required, Empty}},
        {QStringLiteral("edtRozdilPojistneNahrady"), {Optional, Required, Required, Empty}},
        {QStringLiteral("edtBankaCisloUctu"), {Optional, Optional, Optional, Empty}},
    };
    period.First = {2011, 1};
    period.Last = {2011, 12};
    period.PeriodMessage =
        QStringLiteral("Tento formulář je určen pouze pro rok 2011 (pro jiné období použíjte odpovídající formulář).");
    return period;
}

TPvpojPeriod Period2010()
{
    // The version, the namespace, the envelope, the sections, the filling rules and the drop list
    // are all those of Period2011, so the year is what tells the files of the two apart.
    TPvpojPeriod period = Period2011();
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2010");
    period.PeriodText = QStringLiteral(" (za 2010)");
    period.Manual = QStringLiteral("CsszPvpoj2010.htm");
    period.Template = QStringLiteral("PvpojTemplate2010Xml.xml");
    // Ends right below the range of Period2011, so a readable year from 2010 on fits exactly one
    // of the two kinds.
    period.RecognisedYears = {2010, 2010};
    period.PageClass = QStringLiteral("TPvpojBlank2010");
    period.First = {2010, 1};
    period.Last = {2010, 12};
    period.PeriodMessage =
        QStringLiteral("Tento formulář je určen pouze pro rok 2010 (pro jiné období použíjte odpovídající formulář).");
    return period;
}

// From September 2009: the discounts and the benefits the employer paid out.
TPvpojPeriod Period2009()
{
    TPvpojPeriod period = Period2010();
    period.KindId = QStringLiteral("CSSZ_PVPOJ_2009");
    // No other builder sets a title; the rest keep the one from the struct.
    period.Title = QStringLiteral("Přehled o výši pojistného a vyplacených dávkách");
    period.PeriodText = QStringLiteral(" (za 2009)");
    period.Manual = QStringLiteral("CsszPvpoj2009.htm");
    period.Template = QStringLiteral("PvpojTemplate2009Xml.xml");
    period.NamespaceName = QStringLiteral("PVPOJ 2009");
    period.Version = QStringLiteral("2009.2");
    // Clears the year 2010 copied from Period2010, which would turn away reports for 2009. No
    // other period has version "2009.2", so the version alone decides.
    period.RecognisedYears = {};
    period.EnvelopeType = QStringLiteral("PVPOJ09");
    // PvpojAnswerPrefixes then leaves out "PVPOJ09:|", and the envelope type is not accepted as a
    // prefix of an answer.
    period.EnvelopeTypeAnswerPrefix = false;
    period.PageClass = QStringLiteral("TPvpojBlank2009");
    period.ShortSymbolRemark =
        QStringLiteral("tento formulář lze odesílat pouze s novým desetimístným variabilním symbolem");
    // The paid benefits take secD, so the premium due, the bank, the contact person and the date
    // each stand one letter later than in Sections2013. The filling and drop lists below follow
    // these letters.
    period.Sections = {{QStringLiteral("secHeader"), QStringLiteral("Záhlaví")},
                       {QStringLiteral("secA"), QStringLiteral("A. Identifikace zaměstnavatele")},
                       {QStringLiteral("secB"), QStringLiteral("B. Pojistné odváděné za zaměstnance a zaměstnavatele")},
                       {QStringLiteral("secC"), QStringLiteral("C. Náhrady mzdy")},
                       {QStringLiteral("secD"), QStringLiteral("D. Vyplacené dávky")},
                       {QStringLiteral("secE"), QStringLiteral("E. Pojistné k úhradě")},
                       {QStringLiteral("secF"), QStringLiteral("F. Bankovní spojení")},
                       {QStringLiteral("secG"), QStringLiteral("G. Kontaktní pracovník")},
                       {QStringLiteral("secH"), QStringLiteral("H. Datum vyplnění, podpis a razítko")}};
    period.Filling = {
        {QStringLiteral("secObdobi"), {Optional, Required, Required, Empty}},
        {QStringLiteral("edtCorrIdStorna"), {Optional, Empty, Required, Required}},
        {QStringLiteral("edtPoznamka"), {Optional, Optional, Required, Required}},
        {QStringLiteral("secB"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secSlevy"), {Optional, Optional, Optional, Empty}},
        {QStringLiteral("secC"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secD"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secE"), {Optional, Required, Required, Empty}},
        {QStringLiteral("secF"), {Optional, Optional, Optional, Empty}},
    };
    // The row for pojistne also names secSlevy: the filling table rules the discounts apart from
    // secB, since they are optional where secB is required, yet both belong to the same element.
    period.DroppedWhenEmpty = {{QStringLiteral("secObdobi"), QStringLiteral("obdobi")},
                               {QStringLiteral("secB"), QStringLiteral("pojistne"), QStringLiteral("secSlevy")},
                               {QStringLiteral("secC"), QStringLiteral("nahradyMzdy")},
                               {QStringLiteral("secD"), QStringLiteral("davky")},
                               {QStringLiteral("secE"), QStringLiteral("rozdilPojistneSlevyDavky")},
                               {QStringLiteral("secF"), QStringLiteral("platebniUdaje")}};
    // August 2009 is too early and September 2009 is accepted. With the open end below, only a
    // period before that month is out of range, which is all the message speaks of.
    period.First = {2009, 9};
    period.Last = PvpojOpenEnd;
    period.PeriodMessage = QStringLiteral("Vykazované období nemůže být dřívější než 9/2009.");
    return period;
}

} // namespace

std::span<const TPvpojPeriod> PvpojPeriods()
{
    // Static, because TPvpojKind keeps pointers into it. The size is given by hand: a fifteenth
    // builder does not compile until it is raised, and raising it alone would leave a default
    // period at the end.
    static const std::array<TPvpojPeriod, 14> periods{
        Period2025(), Period2023(), Period2021(), Period2019B(), Period2020(), Period2019(), Period2016(),
        Period2015(), Period2013(), Period2012(), Period2012L(), Period2011(), Period2010(), Period2009()};
    return periods;
}

const TPvpojPeriod& PvpojPeriod(const QString& kindId)
{
    // An exact comparison; the identifiers in the table differ from one another, so the order of
    // the periods does not affect the result.
    for (const TPvpojPeriod& period : PvpojPeriods())
        if (period.KindId == kindId)
            return period;
    throw EPureError(PureFormat(QStringLiteral("No premium report period is named %s."), kindId));
}

QString PvpojAnswerPrefixes(const TPvpojPeriod& period)
{
    // The prefixes are joined by "|" and each ends in a colon. The general one comes first, then
    // the envelope type, the further ones and the namespace.
    QString prefixes = QStringLiteral("PVPOJ:|");
    if (period.EnvelopeTypeAnswerPrefix)
        prefixes += period.EnvelopeType + QStringLiteral(":|");
    for (const QString& prefix : period.FurtherAnswerPrefixes)
        prefixes += prefix + QStringLiteral(":|");
    // Each piece so far ends in "|", so without a namespace the last separator is cut off:
    // "PVPOJ:|PVPOJ15:|" becomes "PVPOJ:|PVPOJ15:". Left in place, it would add an empty prefix to
    // the list.
    const QString space = FormNamespace(period.NamespaceName);
    if (space.isEmpty())
        prefixes.chop(1);
    else
        prefixes += space + u':';
    return prefixes;
}

QString PvpojNamespace(const TPvpojPeriod& period)
{
    return SocialFormNamespace(period.NamespaceName);
}

TXmlDocument PvpojTemplate(const TPvpojPeriod& period)
{
    // The resource is read and parsed anew on each call, into a newly created document. Text that
    // does not parse raises EXmlParseError with the template's name.
    TXmlDocument xml = TXmlDocument::Create();
    if (!xml.LoadXml(LoadResourceText(period.Template, QStringLiteral("FILE"))))
        throw EXmlParseError(PureFormat(QStringLiteral("The template %s is no well-formed XML."), period.Template));
    return xml;
}

QString PvpojFillingMessage(TFillingMode mode, TPvpojReportType type)
{
    // An empty result means there is nothing to complain about: no report type is chosen, or,
    // further down, the mode is neither mandatory nor empty.
    if (type == TPvpojReportType::None)
        return {};
    QString pattern;
    if (mode == TFillingMode::fmMandatory)
        pattern = QStringLiteral("Položka #s musí být %s přehledu vyplněna.");
    else if (mode == TFillingMode::fmEmpty)
        pattern = QStringLiteral("Položka #s se %s přehledu nevyplňuje.");
    else
        return {};
    // Whatever is neither regular nor corrective is worded as cancelling, so a further report type
    // would need a branch of its own here.
    const QString phrase = type == TPvpojReportType::Regular      ? QStringLiteral("v řádném")
                           : type == TPvpojReportType::Corrective ? QStringLiteral("v opravném")
                                                                  : QStringLiteral("ve storno");
    // The field's place is written "#s" up to here so that the replacement fills only the "%s"
    // meant for the report type. For a mandatory field in a corrective report the result is
    // "Položka %s musí být v opravném přehledu vyplněna.", ready to take the field's name.
    return ReplaceChars(pattern.replace(QStringLiteral("%s"), phrase), QStringLiteral("#"), QStringLiteral("%"));
}
