/*
 * Recognises a document by its root's local name and, in one of the two modes, by a form element
 * directly under that root, and supplies the objects that hold the answer and show the outcome and
 * the receipt.
 */
#include "kinds/social/cssz2005/TCssz2005Kind.h"

#include "channels/cssz/TCsszOutcomePage2005.h"
#include "channels/cssz/TCsszReceiptPage.h"
#include "channels/cssz/TCsszResponse2005.h"

TCssz2005Kind::TCssz2005Kind(const TKindRow& row, const TCsszFormsKindLayout& layout,
                             TCssz2005Recognition recognition)
    : TCsszFormsKind(row, layout), FLayout(layout), FRecognition(recognition)
{
}

TKindRecognition TCssz2005Kind::Recognise(const TXmlDocument& document)
{
    const TXmlNode root = document.DocumentElement();
    // Only the local name is compared, so neither a prefix nor a namespace on the root changes the
    // result.
    if (!root || root.LocalName() != FLayout.Root)
        return TKindRecognition::NotThisForm;
    // In this mode a root without any form is accepted too.
    if (FRecognition == TCssz2005Recognition::Root)
        return TKindRecognition::ThisKind;
    // Only direct children count: a form element nested deeper does not make the file this kind.
    for (TXmlNode child = root.FirstChild(); child; child = child.NextSibling())
        if (child.NodeType() == TXmlNodeType::Element && child.LocalName() == FLayout.FormElement)
            return TKindRecognition::ThisKind;
    return TKindRecognition::NotThisForm;
}

PureRef<YReceivedData> TCssz2005Kind::CreateResponse()
{
    return PureNew<TCsszResponse2005>();
}

std::unique_ptr<TOutcomePage> TCssz2005Kind::CreateOutcomePage()
{
    return std::make_unique<TCsszOutcomePage2005>();
}

std::unique_ptr<TReceiptPage> TCssz2005Kind::CreateReceiptPage()
{
    return std::make_unique<TCsszReceiptPage>(false);
}
