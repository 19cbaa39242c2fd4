#pragma once

// The generated HTML pages of a filing (the data sentence, the instructions
// for filling, the authority's results, the receipt, the summary), made by a
// document's kind. The pages' module gives them their content; here they are
// only what the kinds make.
class TActivePage
{
public:
    virtual ~TActivePage() = default;
};

class TSentencePage : public TActivePage
{
};

class TManualPage : public TActivePage
{
};

class TOutcomePage : public TActivePage
{
};

class TReceiptPage : public TActivePage
{
};

class TSummaryPage : public TActivePage
{
};
