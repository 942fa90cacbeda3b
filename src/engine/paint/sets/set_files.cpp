/*
 * Joins the in-memory set functions to files on disk. Two templates do the work, and the type of
 * the list picks the matching overloads of readSet, writeSet and setFileBounds. Reading takes its
 * size limit from the header, and writing has the whole content in memory before it turns to the
 * file.
 */
#include "engine/paint/sets/set_files.h"

#include "engine/io/files.h"

namespace pictarelle {
namespace {

template <class List> SSetReadResult readSetFile(const std::string& path, List& list, eSetLoad mode) {
    // The list is passed to setFileBounds only to choose the overload.
    const CResult<Bytes> data =
        loadCheckedFile(path, kSetHeaderSize, [&](ByteSpan header) { return setFileBounds(header, list); });
    // When loading fails the list keeps its items even under Replace, because emptying it is left
    // to readSet.
    return data ? readSet(*data, list, mode) : SSetReadResult{data.status()};
}

template <class List> eStatus writeSetFile(const std::string& path, const List& list) {
    const CResult<Bytes> data = writeSet(list);
    return data ? saveToFile(path, *data) : data.status();
}

} // namespace

SSetReadResult readToneSetFile(const std::string& path, CToneMngr& list, eSetLoad mode) {
    return readSetFile(path, list, mode);
}

SSetReadResult readGradSetFile(const std::string& path, CGradMngr& list, eSetLoad mode) {
    return readSetFile(path, list, mode);
}

SSetReadResult readPenMethodSetFile(const std::string& path, CPenMethodMngr& list, eSetLoad mode) {
    return readSetFile(path, list, mode);
}

SSetReadResult readPenShapeSetFile(const std::string& path, CPenShapeMngr& list, eSetLoad mode) {
    return readSetFile(path, list, mode);
}

eStatus writeToneSetFile(const std::string& path, const CToneMngr& list) {
    return writeSetFile(path, list);
}

eStatus writeGradSetFile(const std::string& path, const CGradMngr& list) {
    return writeSetFile(path, list);
}

eStatus writePenMethodSetFile(const std::string& path, const CPenMethodMngr& list) {
    return writeSetFile(path, list);
}

eStatus writePenShapeSetFile(const std::string& path, const CPenShapeMngr& list) {
    return writeSetFile(path, list);
}

} // namespace pictarelle
