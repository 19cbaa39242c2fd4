#pragma once

#include <vector>

class TMessageDocumentFrame;
class YMessageTab;

// The pages a message frame has created so far, in order of creation. The
// list owns them: a page removed from it is freed.
class TMessageDocumentFrameList
{
public:
    TMessageDocumentFrameList() = default;
    ~TMessageDocumentFrameList();
    TMessageDocumentFrameList(const TMessageDocumentFrameList&) = delete;
    TMessageDocumentFrameList& operator=(const TMessageDocumentFrameList&) = delete;

    int Count() const { return static_cast<int>(FFrames.size()); }
    TMessageDocumentFrame* GetFrame(int index) const { return FFrames.at(static_cast<std::size_t>(index)); }
    void Add(TMessageDocumentFrame* frame) { FFrames.push_back(frame); }
    // Frees the page.
    void Delete(int index);
    // The first page that shows the tab; nil when none does.
    TMessageDocumentFrame* FindShowing(YMessageTab* tab) const;
    void HideAllBut(TMessageDocumentFrame* frame) const;

private:
    std::vector<TMessageDocumentFrame*> FFrames;
};
