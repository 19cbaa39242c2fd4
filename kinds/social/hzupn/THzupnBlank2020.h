#pragma once

#include "kinds/social/hzupn/THzupnBlank2021.h"

// The page of a form of the end-of-incapacity report of 1.2020: the page of
// 11.2021 without "Zahraniční mimo Slovenska", so the decision number keeps
// the rules its layout declares (always mandatory, at least 7 characters).
class THzupnBlank2020 : public THzupnBlank2021
{
    PURE_CLASS(THzupnBlank2020, THzupnBlank2021)
public:
    THzupnBlank2020() : THzupnBlank2021(TDerivedPage{}) { Prepare(); }

protected:
    QString TemplateName() const override;
    void VerifyDecisionNumber() override {}
};
