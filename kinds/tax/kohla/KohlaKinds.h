#pragma once

// The VAT control statement family's one registration, which app/ and the
// cross-kind suite call: its page classes and its resources (layouts). Once
// per process.
void RegisterKohlaKinds();
