/*
 * Keeps the open documents alive through shared pointers, with a raw pointer to the active one
 * that is either null or in the list. Opening and closing change the list first and then go
 * through setActive(), so a listener finds the list already up to date.
 */
#include "engine/workspace/documents/document_list.h"

#include "engine/io/files.h"
#include "engine/workspace/changes.h"
#include "engine/workspace/documents/document.h"

#include <algorithm>

namespace pictarelle {

bool CDocumentList::contains(const CDocument* document) const {
    return std::ranges::any_of(m_documents, [&](const auto& open) { return open.get() == document; });
}

CDocument* CDocumentList::findByFile(const std::string& path) const {
    for (const auto& document : m_documents)
        if (document->hasFileName() && isSamePath(document->fileName(), path)) return document.get();
    return nullptr;
}

CDocument& CDocumentList::add(std::shared_ptr<CDocument> document) {
    CDocument& added = *m_documents.emplace_back(std::move(document));
    added.post(eChange::DocumentOpened);
    setActive(&added);
    return added;
}

void CDocumentList::close(CDocument& document) {
    if (!contains(&document)) return;
    // Holds a reference past the erase, so that the document still exists while its address is
    // compared and posted below.
    const std::shared_ptr<CDocument> closing = document.shared_from_this();
    std::erase(m_documents, closing);
    if (m_active == &document) setActive(m_documents.empty() ? nullptr : m_documents.back().get());
    m_changes.post({eChange::DocumentClosed, &document});
}

void CDocumentList::setActive(CDocument* document) {
    // Membership is checked here, which is why add() appends before it activates.
    if (document == m_active || (document && !contains(document))) return;
    m_active = document;
    m_changes.post({eChange::ActiveDocument, document});
}

std::string CDocumentList::untitledName(std::string_view stem) {
    return std::string(stem) + std::to_string(++m_untitledCount);
}

} // namespace pictarelle
