/*
 * Gives a data-box test a running peer and the process-wide state that goes with it. Building a
 * TIsdsTestBench starts the peer, points the machine settings at its address, trusts the test CA,
 * adds the boxes and swaps in a recording logger; destroying it takes the logger and the trusted
 * roots away again. As both are global, only one bench may live at a time: the destructor of a
 * second would strip the first of them.
 */
#pragma once

#include "channels/http/TrustedRoots.h"
#include "channels/isds/IsdsSetup.h"
#include "foundation/log/TPureLog.h"
#include "tests/support/MachineSettingsOverride.h"
#include "tests/support/TestIsdsPeer.h"
#include "tests/support/TestPki.h"
#include "tests/support/RecordingLogger.h"

#include <QStringList>
#include <memory>

// The boxes every data-box test knows: the company's box with its login, the
// ČSSZ's test box and a tax office's box.
inline TTestIsdsBox CompanyBox()
{
    return {QStringLiteral("f7kx9ab"), QStringLiteral("Nová a syn s.r.o."), QStringLiteral("12345678"),
            QStringLiteral("nova01"), QStringLiteral("Heslo&<tajne>7"), 31};
}
inline TTestIsdsBox CsszBox()
{
    return {QStringLiteral("cssz7tb"), QStringLiteral("Česká správa sociálního zabezpečení"), QStringLiteral("00006963"),
            QString(), QString(), 0};
}
inline TTestIsdsBox TaxOfficeBox()
{
    return {QStringLiteral("tax451u"), QStringLiteral("Finanční úřad pro hlavní město Prahu"),
            QStringLiteral("72080043"), QString(), QString(), 0};
}

// The peer with the three boxes, the settings pointing at it (both
// environments), the test CA trusted and the log recorded.
class TIsdsTestBench
{
public:
    TIsdsTestBench()
        : FSettings({{QStringLiteral("Software/Orbo/Dokalis/Isds/ProductionUrl"), FPeer.BaseUrl()},
                     {QStringLiteral("Software/Orbo/Dokalis/Isds/TestUrl"), FPeer.BaseUrl()},
                     {QStringLiteral("Software/Orbo/Dokalis/Isds/Namespace"), TTestIsdsPeer::Namespace()},
                     {QStringLiteral("Software/Orbo/Dokalis/Isds/CsszDataBoxId"), CsszBox().Id},
                     {QStringLiteral("Software/Orbo/Dokalis/Isds/CsszTestDataBoxId"), CsszBox().Id},
                     {QStringLiteral("Software/Orbo/Dokalis/Isds/PortalUrl"), QStringLiteral("https://portal.test/")}})
    {
        SetTrustedRootsFile(TTestPki::Instance().Ca().CertificateFile);
        for (const TTestIsdsBox& box : {CompanyBox(), CsszBox(), TaxOfficeBox()})
            FPeer.AddBox(box);
        // Log borrows the recorder whose ownership goes with the move, so it has to be fetched
        // before the move and not used after the destructor has replaced the logger.
        auto logger = std::make_unique<TRecordingLogger>();
        Log = logger.get();
        SetGlobalLogger(std::move(logger));
    }
    ~TIsdsTestBench()
    {
        SetGlobalLogger(nullptr);
        SetTrustedRootsFile(QString());
    }
    TIsdsTestBench(const TIsdsTestBench&) = delete;
    TIsdsTestBench& operator=(const TIsdsTestBench&) = delete;

    TTestIsdsPeer& Peer() { return FPeer; }
    // The whole log so far.
    QString LogText() const { return Log->Lines.join(u'\n'); }

    TRecordingLogger* Log = nullptr;

private:
    // Has to stand before FSettings: members are built in order of declaration, and the
    // initializer of FSettings already asks FPeer for its address.
    TTestIsdsPeer FPeer{TTestPki::Instance().TlsServer()};
    MachineSettingsOverride FSettings;
};
