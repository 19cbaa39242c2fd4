/*
 * Asks for a user name and password and tries them on the data-box service before OK may close the
 * dialog. ExecuteIsdsAuthorizationForm seeds the form, runs it and reads the login back. Accept
 * sets the modal result only when the trial request of FormCloseQuery succeeds, while Cancel
 * closes without a check. GetLogin builds the login for both the trial and the answer, so what was
 * checked and what is returned are trimmed alike.
 */
#include "channels/widgets/TIsdsAuthorizationForm.h"

#include "channels/Endpoints.h"
#include "channels/isds/TSnIsdsClient.h"
#include "foundation/object/EDisplaingException.h"
#include "foundation/system/VexCommon.h"
#include "ui/windows/TBaseForm.h"
#include "ui_TIsdsAuthorizationForm.h"
#include "ui/controls/WaitCursor.h"

#include <QApplication>
#include <QScreen>

namespace {

// Moves both ends inwards and keeps inner blanks: " a b" followed by a tab has start 1 and end 4,
// giving "a b". An entry of blanks alone ends with start equal to end and gives an empty string.
QString TrimmedEntry(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c <= u' ' || c.isSpace() || c.category() == QChar::Other_Control; };
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace

TIsdsAuthorizationForm::TIsdsAuthorizationForm(QWidget* parent)
    : TPerfectForm(parent), FUi(std::make_unique<Ui::TIsdsAuthorizationForm>())
{
    FUi->setupUi(this);
    QFont formFont = font();
    ApplyVisageFont(formFont);
    setFont(formFont);
    setFixedSize(size());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    connect(FUi->btnOK, &QPushButton::clicked, this, &TIsdsAuthorizationForm::Accept);
    connect(FUi->btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    SetCancelButton(FUi->btnCancel);
    FUi->edtUserName->setFocus();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TIsdsAuthorizationForm::~TIsdsAuthorizationForm() = default;

void TIsdsAuthorizationForm::SetLogin(YIsdsLogin* login)
{
    FUi->edtUserName->setText(login ? login->GetUserName() : QString());
    FUi->edtPassword->clear();
}

PureRef<YIsdsLogin> TIsdsAuthorizationForm::GetLogin() const
{
    return TIsdsLogin::Create(TrimmedEntry(FUi->edtUserName->text()), TrimmedEntry(FUi->edtPassword->text()));
}

void TIsdsAuthorizationForm::Accept()
{
    if (FormCloseQuery())
        SetModalResult(mrOk);
}

// The owner info is requested only as a test of the login; status and owner are dropped, and
// success means that nothing was raised. Exceptions other than EDisplaingException pass through to
// the caller.
bool TIsdsAuthorizationForm::FormCloseQuery()
{
    const PureRef<TSnIsdsClient> client = TSnIsdsClient::Create();
    client->SetEnvironment(IsTestMode() ? TIsdsEnvironment::Test : TIsdsEnvironment::Production);
    client->SetLogin(GetLogin().get());
    try {
        // Ends with the try block, so it is gone before the handler shows the error.
        TWaitCursor hourglass;
        PureRef<YIsdsOperationStatus> status;
        PureRef<YIsdsOwnerInfo> owner;
        client->GetOwnerInfoFromLogin(status, owner);
        return true;
    } catch (const EDisplaingException& e) {
        // The user name stays, and the emptied password field has the focus for another try.
        FUi->edtPassword->clear();
        FUi->edtPassword->setFocus();
        e.Show();
        return false;
    }
}

PureRef<YIsdsLogin> ExecuteIsdsAuthorizationForm(YIsdsLogin* current)
{
    TIsdsAuthorizationForm form;
    form.SetLogin(current);
    if (form.ShowModal() != mrOk)
        return nullptr;
    return form.GetLogin();
}
