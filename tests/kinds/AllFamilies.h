#pragma once

// Registers every kind family of the program, the support kinds beside them
// and the filing windows, as the program does at its start; again and again
// without harm.
void RegisterAllFamilies();
