#pragma once

#include "kinds/social/common/TCsszFormsKind.h"

// How a kind of 2004 to 2008 knows its file: by the root alone, or by the
// root holding a form element.
enum class TCssz2005Recognition : std::uint8_t {
    Root,
    RootWithForm,
};

// A multi-form social-security kind of 2004 to 2008: recognised without a
// version, answered in the format of 2005, its receipt's times without GMT.
class TCssz2005Kind : public TCsszFormsKind
{
    PURE_CLASS(TCssz2005Kind, TCsszFormsKind)
public:
    TCssz2005Kind(const TKindRow& row, const TCsszFormsKindLayout& layout, TCssz2005Recognition recognition);

    // TKind
    TKindRecognition Recognise(const TXmlDocument& document) override;
    // TKindFactory
    PureRef<YReceivedData> CreateResponse() override;
    std::unique_ptr<TOutcomePage> CreateOutcomePage() override;
    std::unique_ptr<TReceiptPage> CreateReceiptPage() override;

private:
    TCsszFormsKindLayout FLayout;
    TCssz2005Recognition FRecognition;
};
