#pragma once

#include "formengine/edits/TBlankKeyValueCombo.h"

#include <QString>
#include <vector>

enum class TSildaCell : std::uint8_t { Plate, Text, Combo, Integer, Amount, Weight, Months };

// One cell of a vehicle line: the control the vehicles page builds for it.
struct TSildaVehicleCell
{
    QString Field;
    TSildaCell Kind = TSildaCell::Integer;
    QString Path;
    QString FriendlyName;
    bool Mandatory = false;
    bool Centred = false;
    // A text's characters besides letters and digits.
    QString CustomChars;
    // An integer's range; a text's greatest length.
    int Min = 0;
    int Max = 0;
    // A combo's dictionary group, texts and list.
    QString Group;
    QString TextFormats;
    int DropWidth = 0;
    TDropColumnsOrder Columns = TDropColumnsOrder::coKey;
    int DropLeft = 0;
    // Empty: the field's default.
    QString DisplayFormat;
    // Engine volume, axles and weight: the months cells show their slash
    // when they make the line's tax base.
    bool TaxBase = false;
};

// The cells of each period's vehicle line, in cell order; the last is the
// line type, filled by rule.
const std::vector<TSildaVehicleCell>& SildaVehicleCells2022();
const std::vector<TSildaVehicleCell>& SildaVehicleCells2021();
// 2016 to 2020: the cells of 2021 with an optional kind and rate and the
// first registration up to 2030.
const std::vector<TSildaVehicleCell>& SildaVehicleCells2016();
// 2015: those of 2016 with a plate of 7 and its supplement after it.
const std::vector<TSildaVehicleCell>& SildaVehicleCells2015();
