#pragma once

#include "channels/LoggedUser.h"

// The logged-in program user as the channels see them.
class TLoggedUserView : public TPureObject, public virtual YLoggedUser
{
    PURE_CLASS(TLoggedUserView, TPureObject, YLoggedUser)
public:
    explicit TLoggedUserView(PureRef<TStoredCertificate> certificate) : FCertificate(std::move(certificate)) {}

    PureRef<TStoredCertificate> GetSigningCertificate() override { return FCertificate; }

private:
    const PureRef<TStoredCertificate> FCertificate;
};
