/*
 * Holds what a new form takes over from the form shown, and describes the XML of the 2009 period.
 * The layout is plain data that the base document is constructed with: it names the elements, the
 * page class, the sections and the order of the elements.
 */
#include "kinds/social/onz/TOnzDocument.h"

#include "kinds/social/onz/TOnzBlank2009.h"

TOnzDocument::TOnzDocument(TKindFactory* kind, const TCsszFormsLayout& layout) : TCsszFormsDocument(kind, layout) {}

void TOnzDocument::CopyOrganisation(const TXmlNode& source, const TXmlNode& form)
{
    // The base copies first; the steps below adjust its result, so the removal of "nvs" has to
    // come after it.
    TCsszFormsDocument::CopyOrganisation(source, form);
    const QString filled = source.GetAttribute(QStringLiteral("dat"));
    // A source without a date leaves the new form's own date as it is.
    if (!filled.isEmpty())
        TXmlNode(form).SetAttribute(QStringLiteral("dat"), filled);
    if (TXmlNode comp = form.SelectSingleNode(QStringLiteral("comp")))
        comp.RemoveAttribute(QStringLiteral("nvs"));
}

// The order of elements differs from that of the later periods: here "job" comes first and
// "client/adr" precedes "client/stat".
TCsszFormsLayout OnzLayout2009()
{
    TCsszFormsLayout layout;
    layout.Root = QStringLiteral("ONZ");
    layout.FormElement = QStringLiteral("employee");
    layout.Version = QStringLiteral("2009.1");
    layout.EnvelopeType = QStringLiteral("ONZ");
    layout.MessageClass = QStringLiteral("CSSZ_ONZ");
    layout.NamespaceName = QStringLiteral("ONZ 2009");
    layout.PageClass = PureClassOf<TOnzBlank2009>();
    layout.PagePath = QStringLiteral("Page1");
    layout.NewFormDatePath = QStringLiteral("@dat");
    // Each entry pairs a section's name on the page with the title shown for it, parted by "|".
    layout.Sections = {
        QStringLiteral("Section1|Datum nástupu a skončení zaměstnání"),
        QStringLiteral("Section2|Základní identifikace pojištěnce"),
        QStringLiteral("Section3|Adresa trvalého pobytu a doplňující identifikační údaje pojištěnce"),
        QStringLiteral("Section4|Adresa pobytu v ČR, je-li trvalý pobyt mimo ČR"),
        QStringLiteral("Section5|Identifikace zaměstnavatele a informace o zaměstnání"),
        QStringLiteral("Section6|Informace o důchodu"),
        QStringLiteral("Section7|Identifikace posledního (současného) cizozemského nositele pojištění"),
        QStringLiteral("Section8|Údaje o zdravotním pojištění a jiném nemocenském pojištění"),
        QStringLiteral("Section9|Podpisy a razítka"),
    };
    // Each entry pairs an attribute's path within the form with the control that shows it. The
    // employer is the same for all forms of the document; the office is not listed here, so it may
    // differ between them.
    layout.SameOnAllForms = {
        QStringLiteral("comp/@nam, Page1/Section5/edtCompNam"),
        QStringLiteral("comp/@id, Page1/Section5/edtCompId"),
        QStringLiteral("comp/@vs, Page1/Section5/edtCompVs"),
    };
    // No schema of this period is carried: the order of the record's layout.
    layout.ElementOrder = {
        QStringLiteral("job"),         QStringLiteral("client/name"), QStringLiteral("client/birth"),
        QStringLiteral("client/adr"),  QStringLiteral("client/cdr"),  QStringLiteral("client/stat"),
        QStringLiteral("client/fdr"),  QStringLiteral("comp"),        QStringLiteral("pens"),
        QStringLiteral("forin"),       QStringLiteral("insh"),        QStringLiteral("insp"),
        QStringLiteral("inso"),
    };
    return layout;
}
