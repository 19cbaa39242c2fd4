#pragma once

#include "channels/certificates/TCertificate.h"
#include "channels/LoggedUser.h"
#include "channels/certificates/TCertificateFolderStore.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestPki.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

// The certificate stores of a test in a folder of its own, registered for
// the test's life.
class TTestCertificateStores
{
public:
    TTestCertificateStores()
    {
        CertificateStoresFolderService.Set([folder = FFolder.Path()] { return folder; });
    }
    ~TTestCertificateStores() { CertificateStoresFolderService.Set({}); }
    TTestCertificateStores(const TTestCertificateStores&) = delete;
    TTestCertificateStores& operator=(const TTestCertificateStores&) = delete;

    QString Folder() const { return FFolder.Path(); }
    // Puts a certificate file into a store as the user would copy it there.
    void Put(const QString& store, const QString& file) const
    {
        ASSERT_TRUE(QDir(FFolder.Path()).mkpath(store));
        ASSERT_TRUE(QFile::copy(file, QDir(FFolder.Path()).filePath(store + u'/' + QFileInfo(file).fileName())));
    }

private:
    TestFolder FFolder;
};

// Answers the password queries of private keys for the test's life with
// the answers given, in turn; each query is recorded. An answer without a
// value cancels.
class TTestPasswordQuery
{
public:
    explicit TTestPasswordQuery(QList<std::optional<QString>> answers) : FAnswers(std::move(answers))
    {
        PrivateKeyPasswordQueryService.Set([this](const QString& name, bool again, QString& password) {
            Queries.append({name, again});
            if (FAnswers.isEmpty() || !FAnswers.first()) {
                FAnswers.clear();
                return false;
            }
            password = *FAnswers.takeFirst();
            return true;
        });
    }
    ~TTestPasswordQuery() { PrivateKeyPasswordQueryService.Set({}); }
    TTestPasswordQuery(const TTestPasswordQuery&) = delete;
    TTestPasswordQuery& operator=(const TTestPasswordQuery&) = delete;

    QList<std::pair<QString, bool>> Queries;

private:
    QList<std::optional<QString>> FAnswers;
};

inline QByteArray FileBytes(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

// A logged-in user with a signing certificate, registered for the test's life.
class TTestLoggedUser : public TPureObject, public virtual YLoggedUser
{
    PURE_CLASS(TTestLoggedUser, TPureObject, YLoggedUser)
public:
    PureRef<TStoredCertificate> GetSigningCertificate() override { return Certificate; }

    PureRef<TStoredCertificate> Certificate = PureNew<TStoredCertificate>(TCertificatePurpose::Signature);
};

class TTestLogin
{
public:
    // Nobody logged in until LogIn.
    TTestLogin()
    {
        LoggedUserService.Set([this] { return PureRef<YLoggedUser>(User); });
    }
    ~TTestLogin() { LoggedUserService.Set({}); }
    TTestLogin(const TTestLogin&) = delete;
    TTestLogin& operator=(const TTestLogin&) = delete;

    PureRef<TTestLoggedUser> LogIn()
    {
        User = PureNew<TTestLoggedUser>();
        return User;
    }

    PureRef<TTestLoggedUser> User;
};
