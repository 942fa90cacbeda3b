/*
 * Builds the Chinese titles, progress messages and failure texts for reading and saving by joining
 * fixed words around a kind, an item, a file name or a status number. The functions keep no state,
 * and each returns a new string.
 */
#include "engine/record/files/file_texts.h"

#include "engine/io/paths.h"

namespace pictarelle {

std::string readingTitle(std::string_view kind, std::string_view path) {
    return std::string(kind) + "读取中 (" + fileNameOf(path) + ")";
}

std::string savingTitle(std::string_view kind, std::string_view path) {
    return std::string(kind) + "储存中 (" + fileNameOf(path) + ")";
}

std::string readingMessage(std::string_view item) {
    return "读取" + std::string(item) + "中...";
}

std::string savingMessage(std::string_view item) {
    return "储存" + std::string(item) + "中...";
}

// Begins with its own line break, so it can be appended straight to a message, as wrongSizeText
// does.
std::string pathLine(std::string_view path) {
    return "\r    path = " + std::string(path);
}

std::string readFailedText(std::string_view item, eStatus status) {
    return std::string(item) + "的读取失败了! (错误=" + std::to_string(statusCode(status)) + ")";
}

std::string wrongSizeText(std::string_view kind, std::string_view path) {
    return readFailedText(kind, eStatus::WrongFileSize) + pathLine(path);
}

} // namespace pictarelle
