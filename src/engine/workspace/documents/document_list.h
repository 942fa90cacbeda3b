// The open pictures in the order of their opening, and the active one among them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pictarelle {

class CChangeNotifier;
class CDocument;

class CDocumentList {
public:
    explicit CDocumentList(CChangeNotifier& changes) : m_changes(changes) {}

    const std::vector<std::shared_ptr<CDocument>>& all() const { return m_documents; }
    bool contains(const CDocument* document) const;
    // By any path to its file; null when it is not open.
    CDocument* findByFile(const std::string& path) const;

    // For a document that is ready to be shown. It becomes the active one.
    CDocument& add(std::shared_ptr<CDocument> document);
    // Asks nothing. In place of the active one, the last of the others becomes active.
    void close(CDocument& document);

    CDocument* active() const { return m_active; }
    // Ignores a document that is not in the list.
    void setActive(CDocument* document);

    // The stem and the next of the numbers that all new pictures share.
    std::string untitledName(std::string_view stem = "Untitled");

private:
    CChangeNotifier& m_changes;
    std::vector<std::shared_ptr<CDocument>> m_documents;
    CDocument* m_active = nullptr;
    int m_untitledCount = 0;
};

} // namespace pictarelle
