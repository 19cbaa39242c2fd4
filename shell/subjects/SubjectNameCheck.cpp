/*
 * Judges a company name, giving the refusal as a text, and reports a dialog's failed check to the
 * user.
 */
#include "shell/subjects/SubjectNameCheck.h"

#include "foundation/object/Pure.h"
#include "store/TSubject.h"
#include "ui/dialogs/TMessageDialog.h"
#include "ui/theme/TAppVisage.h"
#include "ui/windows/TValidityTest.h"

QString CheckSubjectName(const QString& name)
{
    const QString message = TSubject::CheckName(name);
    if (!message.isEmpty())
        return message;
    // A character the code page lacks is lost or replaced on encoding, so the name decoded back
    // differs from the one typed.
    if (AnsiDecode(AnsiEncode(name)) != name)
        return QStringLiteral("Název firmy obsahuje znaky, které program nedokáže uložit.|<note>Použijte jen písmena, "
                              "číslice a běžná interpunkční znaménka.</note>");
    return QString();
}

void ShowValidityError(const EValidityError& error)
{
    error.FocusControl();
    MessageDialog().Execute(TAppVisage::ExpandMarkup(error.Message()), TMessageDialogKind::Warning, mbOK);
}
