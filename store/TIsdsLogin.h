#pragma once

#include "foundation/object/TPureObject.h"
#include "foundation/object/TServiceSlot.h"

#include <QHash>
#include <functional>

// A data-box login: the user name and password of the data-box web services.
// A subject keeps its company's login; the data-box channels read it.
class YIsdsLogin : public virtual YPureObject
{
    PURE_INTERFACE("{94F6D2C4-78DE-4EB5-A4F3-E6B64193AA7A}")
public:
    virtual QString GetUserName() = 0;
    virtual QString GetPassword() = 0;
    // Both parts given: a user name of blanks only is none, whereas a
    // password is taken as typed, blanks included.
    virtual bool IsValid() = 0;
};

// Immutable, so subjects may share one login object.
class TIsdsLogin : public TPureObject, public virtual YIsdsLogin
{
    PURE_CLASS(TIsdsLogin, TPureObject, YIsdsLogin)
public:
    TIsdsLogin(QString userName, QString password) : FUserName(std::move(userName)), FPassword(std::move(password)) {}

    static PureRef<YIsdsLogin> Create(const QString& userName, const QString& password)
    {
        return PureNew<TIsdsLogin>(userName, password);
    }

    QString GetUserName() override { return FUserName; }
    QString GetPassword() override { return FPassword; }
    bool IsValid() override { return !FUserName.trimmed().isEmpty() && !FPassword.isEmpty(); }

    // Both texts compared with letter case.
    bool Equals(YPureObject* other) override
    {
        const PureRef<YIsdsLogin> login = other ? other->TryAs<YIsdsLogin>() : PureRef<YIsdsLogin>();
        return login && login->GetUserName() == FUserName && login->GetPassword() == FPassword;
    }
    int Hash() override { return static_cast<int>(qHash(FUserName) & 0x7FFFFFFF); }
    // The password stays out of logs and messages.
    QString GetDescription() override { return PureFormat(QStringLiteral("UserName=\"%s\""), FUserName); }

private:
    const QString FUserName;
    const QString FPassword;
};

// "Přihlášení do datové schránky": starts from current's user name (current
// may be nil) and answers the login the user confirmed, already checked
// against the service, or nil when cancelled. The channels' windows register
// it; the send action and the data-box channels ask it.
using TIsdsLoginDialog = std::function<PureRef<YIsdsLogin>(YIsdsLogin* current)>;
inline TServiceSlot<TIsdsLoginDialog> IsdsLoginDialogService("No data-box login dialog is registered.");
