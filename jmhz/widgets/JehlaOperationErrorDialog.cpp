#include "jmhz/widgets/JehlaOperationErrorDialog.h"

#include "foundation/system/VexCommon.h"
#include "jmhz/JehlaOperationError.h"
#include "jmhz/JehlaTexts.h"
#include "ui/dialogs/TMessageDialog.h"

namespace {

constexpr int DialogWidth = 640;

} // namespace

void ShowJehlaOperationErrorDialog(YJehlaOperationError* error)
{
    TMessageDialog& dialog = MessageDialog();
    dialog.Reset();
    // A text of several paragraphs is set off from the title by an empty line.
    const QString pattern = error->GetText().contains(QStringLiteral("<br><br>"))
                                ? QStringLiteral("<b>%s</b><br><br>%s")
                                : QStringLiteral("<b>%s</b><br>%s");
    dialog.SetMarkup(TMessageDialogText::Message, PureFormat(pattern, error->GetTitle(), error->GetText()));
    dialog.SetMarkup(TMessageDialogText::DetailsTitle, JehlaText(TJehlaText::ErrorDetailsTitle));
    // The lines carry server texts, exception messages and file contents:
    // they are shown as the characters they are, one a line.
    dialog.SetMarkup(TMessageDialogText::Details, HtmlEscape(error->GetDetails()->Join(QStringLiteral("\r\n"))));
    dialog.SetKind(TMessageDialogKind::Warning);
    dialog.SetButtons(mbOK);
    dialog.SetFixedWidth(DialogWidth);
    dialog.ShowModal();
}
