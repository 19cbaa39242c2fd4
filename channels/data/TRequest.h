#pragma once

#include "channels/data/TDeliveredCertificate.h"
#include "channels/govtalk/GovTalkTypes.h"
#include "filing/document/PageSources.h"
#include "foundation/system/TPureVersion.h"

// What was sent on the user's behalf with a filing, kept as the element
// "Request": the program's version, how the sender proved who it is, the
// certificates used and the data boxes of a filing sent through one.
class TRequest : public TPureObject, public virtual YRequest, public virtual YSentRequest
{
    PURE_CLASS(TRequest, TPureObject, YRequest, YSentRequest)
public:
    TRequest();

    void LoadFromData(const TXmlNode& element) override;
    TXmlDocument WriteToDocument() override;
    void Clear() override;
    void MarkAssigned() override;
    bool IsAssigned() override { return FAssigned; }
    void SetVersion(const PureRef<YPureVersion>& version) override { FVersion = version; }
    void AssignSigningCertificate(YEnvelopedCertificate* certificate) override;

    // YSentRequest
    PureRef<YPureVersion> GetSenderVersion() override { return FVersion; }
    std::optional<TPageCertificate> GetSenderCertificate() override;
    TIsdsParties GetIsdsParties() override { return FIsdsParties; }

    // Under node: "Application", "Authorization", the signing certificate and
    // "Isds" when a data box is named.
    virtual void WriteToXml(const TXmlNode& node);
    // A method text that is no TGovTalkAuthMethod raises EConvertError.
    virtual void ReadFromXml(const TXmlNode& node);

    bool IsModified() const { return FModified; }
    const PureRef<YPureVersion>& Version() const { return FVersion; }
    TGovTalkAuthMethod AuthMethod() const { return FAuthMethod; }
    void SetAuthMethod(TGovTalkAuthMethod method) { FAuthMethod = method; }
    const QString& SenderId() const { return FSenderId; }
    void SetSenderId(const QString& value) { FSenderId = value; }
    TDeliveredCertificate* LoginCertificate() const { return FLoginCertificate.get(); }
    TDeliveredCertificate* SigningCertificate() const { return FSigningCertificate.get(); }
    const TIsdsParties& IsdsParties() const { return FIsdsParties; }
    void SetIsdsParties(const TIsdsParties& parties) { FIsdsParties = parties; }

private:
    bool FAssigned = false;
    bool FModified = false;
    PureRef<YPureVersion> FVersion;
    TGovTalkAuthMethod FAuthMethod = TGovTalkAuthMethod::None;
    QString FSenderId;
    TIsdsParties FIsdsParties;
    const PureRef<TDeliveredCertificate> FLoginCertificate;
    const PureRef<TDeliveredCertificate> FSigningCertificate;
};
