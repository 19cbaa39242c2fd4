#pragma once

#include "kinds/tax/silda/TSildaFileAttachmentsBlank2022.h"

// The general file attachments of the road-tax return's period of 2021.
class TSildaFileAttachmentsBlank2021 : public TSildaFileAttachmentsBlank2022
{
    PURE_CLASS(TSildaFileAttachmentsBlank2021, TSildaFileAttachmentsBlank2022)
public:
    TSildaFileAttachmentsBlank2021() : TSildaFileAttachmentsBlank2022(QStringLiteral("TSildaFileAttachmentsBlank2021")) {}
};
