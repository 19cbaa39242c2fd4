#pragma once

#include "formengine/TBlank.h"
#include "foundation/object/PureRef.h"
#include "foundation/xml/TXmlDocument.h"

class TBlankReportList;
class TDeliveredCertificate;
class TSignCertificateFrame;
class TStoredCertificate;
class TUsrCertDocument2009;

// The notice of a renewed signing certificate of 2009 on one A5 page: the
// worker and the organisation, the new certificate, the previous one that
// signs, and the envelope to travel in. The authority no longer takes it:
// every check ends with the replaced-form error.
class TUsrCertBlank2009 : public TBlank
{
    PURE_CLASS(TUsrCertBlank2009, TBlank)
public:
    TUsrCertBlank2009();
    ~TUsrCertBlank2009() override;

    TDeliveredCertificate* NewCertificate() const { return FNewCertificate.get(); }
    // The previous certificate as the document carries it.
    TDeliveredCertificate* SigningCertificate() const { return FSigningCertificate.get(); }
    // Where the previous certificate lives.
    TStoredCertificate* SigningCertificateRef() const { return FSigningCertificateRef.get(); }

    // Both frames and the display buttons after the certificates.
    void ShowCertificates();

protected:
    // A later period's page over its own layout.
    explicit TUsrCertBlank2009(QString layoutName);
    QString LayoutName() const override { return FLayoutName; }
    void AddHandlers(TBlankHandlers& handlers) override;
    // What the page reports after the certificates' checks.
    virtual void AddClosingReports(TBlankReportList& reports);

private:
    template <class T>
    T& Named(const QString& name);
    TUsrCertDocument2009& Document();
    void PageAfterLoadData();
    void PageAfterSaveData();
    void PageAfterVerifyData(TBlankReportList& reports);
    // The previous certificate can be had where the notice says it lives.
    bool SigningCertificateRefOpens();
    void btnChooseNewCertClick();
    void btnChooseSignCertClick();
    void btnDisplayNewCertClick();
    void btnDisplaySignCertClick();
    void cbxCertCompDepDataChange();
    void CertificatesChanged();

    const QString FLayoutName;
    const PureRef<TDeliveredCertificate> FNewCertificate;
    const PureRef<TDeliveredCertificate> FSigningCertificate;
    const PureRef<TStoredCertificate> FSigningCertificateRef;
    TSignCertificateFrame* FNewFrame = nullptr;
    TSignCertificateFrame* FSignFrame = nullptr;
};
