#pragma once

class TKohlaDocument2016;

// Moves the lines of the source statement to the end of the target's form
// element, section by section, and adds the source's A5 and B3 amounts to
// the target's. Every amount of both is checked first: a text that is no
// number raises EDisplaingException and neither document changes, since a
// merged statement is signed and sent.
void MergeKohlaStatements(TKohlaDocument2016& target, TKohlaDocument2016& source);
