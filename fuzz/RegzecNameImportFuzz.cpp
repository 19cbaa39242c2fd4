// The employee's name a payroll program notes in a registration form's
// comment: a note that imports leaves exactly its trimmed surname and first
// name and the client's identifiers in the form's "meta_" attributes and
// loses the comment; a note that does not import leaves the form as it was,
// byte for byte. Both with and without IK MPSV.
//
// Input: the comment's text.

#include "FuzzSupport.h"

#include "foundation/xml/TXmlDocument.h"
#include "kinds/social/regzec/RegzecNameImport.h"

#include <cstdint>

namespace {

void Check(const QString& note, bool ikMpsv)
{
    TXmlDocument xml = TXmlDocument::Create();
    xml.LoadXml(QStringLiteral("<employee><client bno=\" 8001011234 \" ikmpsv=\"1234567890\"/></employee>"));
    TXmlNode form = xml.DocumentElement();
    form.FirstChild().AppendChild(xml.CreateComment(note));
    const QByteArray before = xml.SaveToBytes();
    if (!ImportNoteName(form, ikMpsv)) {
        if (xml.SaveToBytes() != before)
            FuzzFailure("a note that does not import leaves the form as it was", note);
        return;
    }
    if (form.FirstChild().FirstChild())
        FuzzFailure("an imported note loses its comment", note);
    const QString surname = form.GetAttribute(QStringLiteral("meta_prijmeni"));
    const QString firstName = form.GetAttribute(QStringLiteral("meta_jmeno"));
    if ((surname.isEmpty() && firstName.isEmpty()) || surname != surname.trimmed() || firstName != firstName.trimmed())
        FuzzFailure("an imported note names someone, trimmed", note);
    if (form.GetAttribute(QStringLiteral("meta_bno")) != u"8001011234")
        FuzzFailure("an imported note keeps the client's birth number", note);
    if (bool(form.GetAttributeNode(QStringLiteral("meta_ikmpsv"))) != ikMpsv
        || (ikMpsv && form.GetAttribute(QStringLiteral("meta_ikmpsv")) != u"1234567890"))
        FuzzFailure("IK MPSV is kept exactly when it is asked for", note);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString note = QString::fromUtf8(FuzzInput(data, size));
    Check(note, false);
    Check(note, true);
    return 0;
}
