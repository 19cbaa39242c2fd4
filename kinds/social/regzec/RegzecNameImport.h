#pragma once

#include "foundation/xml/TXmlDocument.h"

// A payroll program may note the employee's name in the first comment of a
// form's "client" as "<personifikace><prijmeni/><jmeno/></personifikace>".
// When the comment is well-formed, names someone and the client carries an
// identifier (its birth number, or with ikMpsv also its IK MPSV), the form
// gets "meta_prijmeni", "meta_jmeno", "meta_bno" (and "meta_ikmpsv") and the
// comment goes; otherwise nothing changes. Answers whether it imported.
bool ImportNoteName(TXmlNode form, bool ikMpsv);
