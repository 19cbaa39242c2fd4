#pragma once

#include "kinds/social/onz/TOnzDocument2024.h"

// One employer's notices from 4.2022 to 6.2024: the document of 7.2024 of
// version 1.1 (1.0 read as well and saved as 1.1), shown on TOnzBlank2022.
class TOnzDocument2022 : public TOnzDocument2024
{
    PURE_CLASS(TOnzDocument2022, TOnzDocument2024)
public:
    static const QString TemplateName;

    explicit TOnzDocument2022(TKindFactory* kind);
};
