/*
 * Runs the question about uncorrected findings through a table of severities, actions and places
 * it is asked from. For each row a handler records the dialog's text and button captions and
 * closes it with a chosen result, and the function's return value is then compared with the
 * expected one.
 */
#include "filing/editor/ConfirmUncorrectedAction.h"
#include "tests/support/gui/WhenDialogShown.h"

#include <gtest/gtest.h>

TEST(ConfirmUncorrectedActionTest, WarningsOfferTheActionUncorrectedErrorsOnlyTheCorrection)
{
    struct TCase
    {
        const char* Name;
        TReportKind Severity;
        TUncorrectedAction Action;
        bool OutsideEditor;
        bool AskAlways;
        QStringList Captions;
        const char* Headline;
        TModalResult Pressed;
        TModalResult Result;
    };
    // Pressed and Result differ in one row: inside the editor, an error on sending offers just OK,
    // and mrOk comes back as mrYes, the same answer as choosing to correct.
    const TCase cases[] = {
        {"send with warnings, outside", rkWarning, TUncorrectedAction::Send, true, false,
         {"Opravit", "Odeslat neopravené", "&Storno"}, "Chcete je před odesláním opravit ?", mrNo, mrNo},
        {"send with errors, outside", rkError, TUncorrectedAction::Send, true, false, {"Opravit", "&Storno"},
         "Dokument obsahující kritické (červeně označené) chyby nemůže být odeslán.", mrYes, mrYes},
        {"send with errors, inside", rkError, TUncorrectedAction::Send, false, false, {"&OK"},
         "nemůže být odeslán.", mrOk, mrYes},
        {"save with errors, asking always", rkError, TUncorrectedAction::Save, false, true,
         {"Opravit", "Uložit neopravené"}, "Chcete je před uložením opravit ?", mrNo, mrNo},
        {"queue", rkWarning, TUncorrectedAction::Queue, false, true, {"Opravit", "Zařadit neopravené"},
         "před zařazením k odeslání opravit", mrYes, mrYes},
        {"print", rkWarning, TUncorrectedAction::Print, false, true, {"Opravit", "Tisknout neopravené"},
         "budete vrácení zpět do editoru", mrNo, mrNo},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList captions;
        QString text;
        // Set up before the call below, which doesn't return until the dialog is closed. That also
        // keeps the captured locals alive while the handler runs.
        WhenShown([&](TMessageDialog& dialog) {
            text = dialog.Texts(TMessageDialogText::Message);
            // Captions are collected in this fixed order, so each row must list them as yes, no,
            // OK, cancel, whatever their order on screen.
            for (const TMessageDialogButton button : {mbYes, mbNo, mbOK, mbCancel})
                if (dialog.Buttons().testFlag(button))
                    captions << dialog.GetButtonCaption(button);
            EXPECT_EQ(dialog.Kind(), TMessageDialogKind::Warning);
            dialog.done(c.Pressed);
        });
        EXPECT_EQ(ConfirmUncorrectedAction(c.Severity, c.Action, c.OutsideEditor, c.AskAlways), c.Result);
        EXPECT_EQ(captions, c.Captions);
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.Headline))) << text.toStdString();
    }
}
