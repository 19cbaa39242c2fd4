#pragma once

#include "kinds/tax/silda/TSildaFileAttachmentsBlank2022.h"

// The general file attachments of the road-tax return's period of 2015.
class TSildaFileAttachmentsBlank2015 : public TSildaFileAttachmentsBlank2022
{
    PURE_CLASS(TSildaFileAttachmentsBlank2015, TSildaFileAttachmentsBlank2022)
public:
    TSildaFileAttachmentsBlank2015() : TSildaFileAttachmentsBlank2022(QStringLiteral("TSildaFileAttachmentsBlank2015")) {}
};
