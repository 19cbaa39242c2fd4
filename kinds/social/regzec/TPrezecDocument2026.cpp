/*
 * Supplies the settings that turn the general registration document into a PREZEC filing. The
 * class adds no behaviour: its constructor passes the settings to TRegzecDocument2026, whose
 * methods act on them.
 */
#include "kinds/social/regzec/TPrezecDocument2026.h"

#include "kinds/social/regzec/RegzecKinds.h"
#include "kinds/social/regzec/TPrezecBlank2026.h"

namespace {

TRegzecDocumentSettings Settings2026()
{
    TRegzecDocumentSettings settings;
    TCsszTemplateLayout& layout = settings.Layout;
    layout.Root = QStringLiteral("PREZEC");
    layout.FormElement = QStringLiteral("employees/employee");
    layout.NamespaceName = TPrezecDocument2026::NamespaceName;
    layout.TemplateName = PrezecTemplate2026;
    layout.EnvelopeType = QStringLiteral("PREZEC26");
    layout.MessageClass = QStringLiteral("CSSZ_PREZEC");
    layout.SenderMode = smDataBoxReport;
    layout.OrderAttribute = QStringLiteral("sqnr");
    layout.PageClass = PureClassOf<TPrezecBlank2026>();
    layout.SurnamePath = QStringLiteral("client/name/@sur");
    layout.FirstNamePath = QStringLiteral("client/name/@fir");
    layout.SubjectIdPath = QStringLiteral("comp/@vs");
    // Leaves the birth number as the only identifier for imported names and captions.
    settings.KnowsIkMpsv = false;
    // Each form is listed as a single location with the page path "Page".
    settings.FormPages = false;
    // A path within the form, then the control on the page; the control part has to start with the
    // same "Page".
    settings.SameOnAllForms = {QStringLiteral("comp/@vs, Page/edtCompVs")};
    settings.OfficeName = QStringLiteral("ČSSZ");
    settings.CopiedAttributes = {QStringLiteral("dat")};
    return settings;
}

} // namespace

const QString TPrezecDocument2026::NamespaceName = QStringLiteral("PREZEC 2026");

TPrezecDocument2026::TPrezecDocument2026(TKindFactory* kind) : TRegzecDocument2026(kind, Settings2026()) {}
