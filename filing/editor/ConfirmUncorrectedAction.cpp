/*
 * Asks, in one message dialog, whether a document with errors is to be corrected before it is
 * saved, sent, queued or printed. The severity and askAlways choose between a real choice and a
 * refusal that only leads back to correcting; outsideEditor decides the wording and whether
 * cancelling is offered. ActionTexts supplies the words for the action, and their order in the
 * list must agree with the places where they are inserted.
 */
#include "filing/editor/ConfirmUncorrectedAction.h"

#include "foundation/text/PureFormat.h"
#include "ui/dialogs/TMessageDialog.h"

#include <QStringList>

namespace {

// Used for both the button and the explanation, so that the text names the button exactly as the
// user sees it.
const QString CorrectCaption = QStringLiteral("Opravit");

// The headline's noun, the participle and the caption of doing it anyway.
QStringList ActionTexts(TUncorrectedAction action)
{
    switch (action) {
    case TUncorrectedAction::Save:
        return {QStringLiteral("uložením"), QStringLiteral("uložen"), QStringLiteral("Uložit neopravené")};
    case TUncorrectedAction::Send:
        return {QStringLiteral("odesláním"), QStringLiteral("odeslán"), QStringLiteral("Odeslat neopravené")};
    case TUncorrectedAction::Queue:
        return {QStringLiteral("zařazením k odeslání"), QStringLiteral("zařazen k odeslání"),
                QStringLiteral("Zařadit neopravené")};
    case TUncorrectedAction::Print:
        return {QStringLiteral("tiskem"), QStringLiteral("vytištěn"), QStringLiteral("Tisknout neopravené")};
    }
    // Reached by a number cast to the enumeration that is none of its four values, such as 132.
    throw EPureError(QStringLiteral("Unknown action of a document with errors."));
}

// The text is inserted as markup, since the explanations carry their own bold and line break tags.
QString Gray(const QString& text)
{
    return QStringLiteral("<br><br><font color=\"clGray\">") + text + QStringLiteral("</font>");
}

} // namespace

TModalResult ConfirmUncorrectedAction(TReportKind severity, TUncorrectedAction action, bool outsideEditor,
                                      bool askAlways)
{
    // Fetched first, so an unknown action raises before the dialog is touched.
    const QStringList texts = ActionTexts(action);
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    dialog.SetKind(TMessageDialogKind::Warning);
    if (severity == rkWarning || askAlways) {
        const QString explanation =
            outsideEditor ? QStringLiteral("Pokud zvolíte <b>%s</b> bude dokument otevřen v editoru, kde můžete chyby "
                                           "opravit.<br>Pokud zvolíte <b>%s</b> bude dokument %s v současném chybném stavu.")
                          : QStringLiteral("Pokud zvolíte <b>%s</b> budete vrácení zpět do editoru, kde můžete chyby "
                                           "opravit.<br>Pokud zvolíte <b>%s</b> bude dokument %s v současném chybném stavu.");
        dialog.SetMarkup(TMessageDialogText::Message,
                         PureFormat(QStringLiteral("<b>V dokumentu byly nalezeny chyby. Chcete je před %s opravit ?</b>"),
                                    texts[0]) +
                             Gray(PureFormat(explanation, CorrectCaption, texts[2], texts[1])));
        // Inside the editor there is no cancel button, as "Opravit" already takes the user back
        // there.
        dialog.SetButtons(outsideEditor ? mbYes | mbNo | mbCancel : mbYes | mbNo);
        dialog.SetButtonCaption(mbYes, CorrectCaption);
        dialog.SetButtonCaption(mbNo, texts[2]);
        return dialog.ShowModal();
    }
    // From here on the errors block the action, so no button for doing it anyway is offered.
    QString text = PureFormat(QStringLiteral("<b>V dokumentu byly nalezeny kritické chyby.</b><br>Dokument obsahující "
                                             "kritické (červeně označené) chyby nemůže být %s."),
                              texts[1]);
    if (outsideEditor) {
        text += Gray(PureFormat(
            QStringLiteral("Pokud zvolíte <b>%s</b> bude dokument otevřen v editoru, kde můžete chyby opravit."),
            CorrectCaption));
        dialog.SetButtons(mbYes | mbCancel);
        dialog.SetButtonCaption(mbYes, CorrectCaption);
    } else {
        dialog.SetButtons(mbOK);
    }
    dialog.SetMarkup(TMessageDialogText::Message, text);
    const TModalResult result = dialog.ShowModal();
    // Inside the editor the only button is OK. It is answered as mrYes, so callers see the same
    // result as for "Opravit"; other results pass unchanged.
    return result == mrOk ? mrYes : result;
}
