#pragma once

#include "kinds/tax/common/TTaxHeaderRules.h"

// The conditions of the tax header tables' filling rules that every family
// words the same: which kind of taxpayer and of signing person is ticked.
inline bool LegalPerson(const TTaxHeaderMarks& marks)
{
    return marks.LegalPerson;
}

inline bool NaturalPerson(const TTaxHeaderMarks& marks)
{
    return marks.NaturalPerson;
}

inline bool SignerLegalPerson(const TTaxHeaderMarks& marks)
{
    return marks.SignerLegalPerson;
}

inline bool SignerNaturalPerson(const TTaxHeaderMarks& marks)
{
    return marks.SignerNaturalPerson;
}

// The codes of the signing person that its ticked type rules out: a legal
// person is neither a statutory representative ("1") nor a natural-person tax
// adviser ("4b"), a natural person no tax-advisory company ("4c").
inline QList<TTaxSigningCodeRule> SignerTypeCodeRules()
{
    return {{QStringLiteral("mrkZastTypP"), QStringLiteral("Právnická osoba"),
             {QStringLiteral("1"), QStringLiteral("4b")}},
            {QStringLiteral("mrkZastTypF"), QStringLiteral("Fyzická osoba"), {QStringLiteral("4c")}}};
}
