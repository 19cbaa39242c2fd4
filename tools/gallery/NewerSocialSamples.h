#pragma once

class QWidget;

// The pages of the end-of-incapacity report of 11.2021, the premium-discount
// notice of 2023 and the income report for agreements of 2024, each showing a
// filled form.
QWidget* CreateHzupnPageSample(bool insuredPerson);
// The page of 1.2020 with the employer's form.
QWidget* CreateHzupn2020PageSample();
QWidget* CreateOzuspojPageSample();
QWidget* CreateVpdppPageSample();
