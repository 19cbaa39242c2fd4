#pragma once

#include "kinds/social/cssz2005/TCssz2005Document.h"

// The pension-insurance records of one employer of 2004 to 2008: the root
// "RELDP" holds one "reldp" per employee and employment, each shown on one
// TReldpBlank2005, and a copy of the first form's employer, which the
// authority reads from the root.
class TReldpDocument2005 : public TCssz2005Document
{
    PURE_CLASS(TReldpDocument2005, TCssz2005Document)
public:
    explicit TReldpDocument2005(TKindFactory* kind);

    // TDocument
    // The first form's employer onto the root; an attribute whose source is
    // empty leaves the root. A document without "comp" keeps the root's.
    void PrepareForSave() override;
    // The first form's, else the root's copy.
    QString GetSubjectName() override;
    QString GetSubjectId() override;
    // The root's copy: empty until the first save.
    void GetSubjectKey(QString& name, QString& value) override;
    QString GetOfficeName() override { return QStringLiteral("OSSZ"); }

protected:
    // The organisation without the employee's own start ("fro"); a record
    // has no office to copy.
    void CopyOrganisation(const TXmlNode& source, const TXmlNode& form) override;

private:
    QString RootValue(const QString& attribute) const;
};
