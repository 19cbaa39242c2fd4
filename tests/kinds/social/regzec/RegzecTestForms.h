#pragma once

#include "filing/authority/FormNamespaces.h"
#include "kinds/social/regzec/RegzecKinds.h"
#include "kinds/social/regzec/TRegzecDocument2026.h"
#include "tests/kinds/social/FormsTestPage.h"

// Filings of the registration and the pre-registration as the suites load
// them: the forms' text below "employees", in the carried namespaces.

inline QString RegzecNamespace()
{
    return RequiredFormNamespace(RegzecNamespaceName);
}

inline QString PrezecNamespace()
{
    return RequiredFormNamespace(PrezecNamespaceName);
}

inline PureRef<TRegzecDocument2026> LoadRegzec(const QString& employees, const QString& rootAttributes = QString())
{
    return LoadFormsDocument<TRegzecDocument2026>(
        RegzecKind2026Id, QStringLiteral("<REGZEC xmlns=\"%1\"%2><employees>%3</employees></REGZEC>")
                              .arg(RegzecNamespace(), rootAttributes, employees));
}

inline PureRef<TRegzecDocument2026> LoadPrezec(const QString& employees)
{
    return LoadFormsDocument<TRegzecDocument2026>(
        PrezecKind2026Id,
        QStringLiteral("<PREZEC xmlns=\"%1\"><employees>%2</employees></PREZEC>").arg(PrezecNamespace(), employees));
}
